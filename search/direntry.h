#pragma once
// One directory entry as the folder walk hands it to the criteria.
#include <cstdint>
#include <string>

namespace search {

struct TDirEntry {
    std::string Name;
    uint32_t Attributes = 0;  // attribute word (base/fileattr.h)
    int64_t Size = 0;         // 0 for folders
    // UTC, seconds since the Unix epoch.
    int64_t CreationTime = 0;
    int64_t LastAccessTime = 0;
    int64_t LastWriteTime = 0;
    // The open folder the walk read the entry from (-1 = none): lets the
    // content test open the file relative to it instead of by full path.
    // Valid only while the walk is in that folder.
    int FolderFd = -1;
};

}  // namespace search
