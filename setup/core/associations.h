#pragma once
// File types on this desktop: the shared MIME database's type for an
// extension, the names Setup gives a type and its handler, and the default
// applications of a mimeapps.list.
#include "setup/core/environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The type the database in `dataFolders` (each holding mime/globs2) gives
// "*.<extension>", the heaviest pattern winning; nullopt when none does.
std::optional<std::string> mimeTypeForExtension(std::string_view extension, const std::vector<std::string>& dataFolders);
// $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
std::vector<std::string> systemDataFolders();
// Where Setup adds types and launchers: the user's data folder, /usr/local/share as root.
std::string desktopDataFolder(const SetupEnvironment& env);

// "<extension>file", lower-cased, with anything but letters, digits, "+", "."
// and "-" made "-": the name of the handler's launcher and of a new type
// ("application/x-<extension>file").
std::string fileTypeId(std::string_view extension);

// The default application of a type in a mimeapps.list, and setting or
// clearing it (an empty id removes the line; a group left empty goes).
// The text keeps its other lines as they are.
std::optional<std::string> defaultApplication(std::string_view mimeappsText, std::string_view type);
std::string withDefaultApplication(std::string_view mimeappsText, std::string_view type, std::string_view desktopId);

}  // namespace setup
