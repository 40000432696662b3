#pragma once
// The steps of RunInstallation, one file each; shared only by installer.cpp.
#include "setup/core/installer.h"

#include <functional>
#include <optional>
#include <string>

namespace setup {

// Creates the missing folders on the way to a file or folder path, outermost
// first, reporting each one created. Returns the folder that could not be
// created, if any. As root, folders get 0755 whatever the umask.
std::optional<std::string> createMissingFolders(const std::string& path, bool lastIsFolder, bool asRoot,
                                                const std::function<void(const std::string&)>& created);

// The file phase: every [Files] entry from its cabinet.
void installFiles(InstallRun& run);
// Every [Shortcuts] entry, as a launcher file.
void createShortcuts(InstallRun& run);
// The uninstall entry in the registry store.
void writeUninstallEntry(InstallRun& run);

}  // namespace setup
