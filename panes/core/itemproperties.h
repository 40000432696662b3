#pragma once
// What the Properties window shows of one file-system item, read without
// following a final link.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace panes {

struct ItemProperties {
    enum class Kind { File, Folder, Link, Other };
    std::string name;      // "/" for the root
    std::string location;  // the folder holding it ("" for the root)
    Kind kind = Kind::Other;
    std::uint64_t size = 0;  // regular files
    std::string linkTarget;
    std::time_t modified = 0, accessed = 0;
    std::optional<std::time_t> created;  // when the file system records it
    std::string owner, group;            // names, or the numbers when there are none
    std::string permissions;             // "rwxr-xr-x" followed by " (755)"
};

// Throws base::IoError when the item cannot be read.
ItemProperties readProperties(const std::string& path);

}  // namespace panes
