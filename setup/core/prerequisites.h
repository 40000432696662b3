#pragma once
// Which versions of the products a package may need are installed, read from
// the registry store where Windows keeps them (so nothing is found unless the
// store holds it), and the script's own prerequisite conditions.
#include "setup/core/scriptentries.h"

#include <string>

namespace setup {

class RegistryStore;

// Levels: -1 when not installed, else an index into the display names below.
int dotNetLevel(const RegistryStore& store);
int sqlCompactLevel(const RegistryStore& store);
int sqlExpressLevel(const RegistryStore& store);
// "" for a level that has no name.
std::string dotNetLevelName(long long level);
std::string sqlCompactLevelName(long long level);
std::string sqlExpressLevelName(long long level);

// "" when Internet Explorer is not recorded.
std::string internetExplorerVersion(const RegistryStore& store);
// "5.0" when Acrobat Reader is not recorded, "0.0" when no version is.
std::string acrobatReaderVersion(const RegistryStore& store);
// "1.0" when no Java runtime is recorded, "0.0" when no version is.
std::string javaVersion(const RegistryStore& store);

// installed >= required, each cut after the first character behind its first
// "."; a required "X (10.0)" means "10.0". False when either is no number.
bool versionAtLeast(const std::string& installed, const std::string& required);

// Whether a [Prerequisites] entry's condition counts the prerequisite as
// missing; path and text are expanded already. Unknown conditions never do.
bool prerequisiteMissing(const std::string& condition, const std::string& path, const std::string& text,
                         const RegistryStore& store);

}  // namespace setup
