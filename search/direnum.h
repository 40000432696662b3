#pragma once
// Reads one folder: the names with their kinds in one pass, then metadata of
// the names that are wanted (statx relative to the open folder).
#include "search/direntry.h"

#include <string>
#include <vector>

namespace search {

class DirEnum {
public:
    enum class Kind : unsigned char { Unknown, Folder, Link, Other };
    struct Name {
        std::string name;
        Kind kind;
    };

    // A folder that cannot be opened or read yields no names.
    explicit DirEnum(const std::string& folder);
    ~DirEnum();
    DirEnum(const DirEnum&) = delete;
    DirEnum& operator=(const DirEnum&) = delete;

    // Every entry except "." and "..", in the order the file system returns them.
    const std::vector<Name>& names() const { return names_; }
    // Name, attribute word, size and UTC stamps; false when the entry has gone.
    bool read(const std::string& name, TDirEntry& out) const;
    // Gives the folder's descriptor back before a walk goes deeper.
    void close();

private:
    int fd_ = -1;
    std::vector<Name> names_;
};

}  // namespace search
