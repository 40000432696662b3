#pragma once
// Creating the child folder a "New Folder" command names.
#include <string>
#include <string_view>

namespace tools {

inline constexpr const char* kNewFolderName = "New Folder";

struct NewFolder {
    std::string path;
    bool created = false;  // false: a folder of that name was already there
};

// Creates parent/name with one mkdir (never a chain of folders). An existing
// folder of that name is returned as it is. Throws base::IoError when the
// folder cannot be made (a file has the name, no permission, no parent ...).
NewFolder makeNewFolder(const std::string& parent, std::string_view name = kNewFolderName);

}  // namespace tools
