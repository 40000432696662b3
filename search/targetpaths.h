#pragma once
// The folders a search visits, derived from the name masks and the locations
// with their level markers ("2>", "2-3>", ">" and "<" before a folder).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace search {

struct TTargetPath {
    std::string Folder;  // absolute, with a trailing "/"
    std::vector<std::string> FileMasks;  // each mask once, compared without regard to case
    bool Subfolders = true;
    uint16_t MinLevel = 0;
    uint16_t MaxLevel = 0;

    void addMask(const std::string& mask);
};

// Ordered; each folder once. Folders are compared case-sensitively: on Linux
// two spellings that differ in case are two folders.
class TTargetPaths {
public:
    TTargetPath& findOrAdd(const std::string& folder);
    const TTargetPath* find(const std::string& folder) const;
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const TTargetPath& operator[](size_t i) const { return items_[i]; }
    std::vector<TTargetPath>::const_iterator begin() const { return items_.begin(); }
    std::vector<TTargetPath>::const_iterator end() const { return items_.end(); }

private:
    std::vector<TTargetPath> items_;
};

struct LevelMarker {
    std::string folder;  // absolute, with a trailing "/"
    bool subfolders;
    uint16_t minLevel;
    uint16_t maxLevel;
};

// Cuts at ";", trims blanks, drops empty parts and repeats (compared with or
// without regard to case); the order stays.
std::vector<std::string> splitList(std::string_view text, bool ignoreCase);
// Reads the level marker in front of a folder; the defaults come from the
// criteria, and a relative folder is taken from baseFolder.
LevelMarker readLevelMarker(std::string_view text, bool subfolders, uint16_t minLevel, uint16_t maxLevel,
                            std::string_view baseFolder);
// Absolute (a relative folder taken from baseFolder), lexically cleaned, trailing "/".
std::string expandFolder(std::string_view folder, std::string_view baseFolder);

}  // namespace search
