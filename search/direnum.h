#pragma once
// Reads one folder: the names with their kinds in one pass, then metadata of
// the names that are wanted (statx relative to the open folder).
#include "search/direntry.h"

#include <string>
#include <vector>

namespace search {

class DirEnum {
public:
    enum class Kind : unsigned char { Unknown, Folder, Link, Regular, Fifo, Socket, Device };
    struct Name {
        std::string name;
        Kind kind;
    };

    // A folder that cannot be opened or read yields no names.
    explicit DirEnum(const std::string& folder);
    // The folder `relative` below the open folder `atFd` (AT_FDCWD: the
    // current one), which reaches folders whose full path is too long to open.
    DirEnum(int atFd, const std::string& relative);
    ~DirEnum();
    DirEnum(const DirEnum&) = delete;
    DirEnum& operator=(const DirEnum&) = delete;

    // Every entry except "." and "..", in the order the file system returns them.
    const std::vector<Name>& names() const { return names_; }
    // Name, attribute word, size and UTC stamps; false when the entry has gone.
    bool read(const std::string& name, TDirEntry& out) const;
    // The same for `name` in the folder open as `folderFd`.
    static bool readAt(int folderFd, const std::string& name, TDirEntry& out);
    // Gives the folder's descriptor back before a walk goes deeper.
    void close();
    int fd() const { return fd_; }

    // The attribute bits that the kind and the name alone decide, without
    // asking for metadata. nullopt-like 0xFFFFFFFF for links and unknown kinds,
    // whose word depends on more than that.
    static constexpr uint32_t kUnknownWord = 0xFFFFFFFFu;
    static uint32_t wordFromKind(const Name& n);
    // The bits wordFromKind cannot know: read-only, sparse, compressed, encrypted.
    static constexpr uint32_t kMetadataBits = 0x01 | 0x200 | 0x800 | 0x4000;

private:
    int fd_ = -1;
    std::vector<Name> names_;
};

}  // namespace search
