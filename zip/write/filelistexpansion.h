#pragma once
// Turns the caller's list of files and patterns into the files to add, before
// anything is written: plain items first in their order, then the files each
// pattern finds (folders walked depth first in the order the file system
// lists them).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvo::zip {

// Bits of the search attribute mask (the Windows attribute word).
inline constexpr uint32_t kMaskReadOnly = 0x01;
inline constexpr uint32_t kMaskHidden = 0x02;
inline constexpr uint32_t kMaskSystem = 0x04;
inline constexpr uint32_t kMaskArchive = 0x20;

struct ExpansionOptions {
    bool recurse = false;
    std::string rootDir;  // with a trailing "/", or empty
    std::vector<std::string> excludeList;
    uint32_t attributeMask = 0x1F9;
    bool maskNamedItems = true;  // false: a file named on its own passes whatever its attributes
    bool addDirEntriesOnRecurse = false;
    std::string archivePath;  // never added to itself (compared as a path and as a file)
};

struct ExpansionHooks {
    std::function<void(const std::string& path)> excluded;   // srExcludeList
    std::function<void(const std::string& path)> noSuchFile;
    // Under zaFreshen: false drops the file (srNoFileToFreshen).
    std::function<bool(const std::string& path)> admit;
    std::function<void(const std::string& path)> notFresh;
    // A folder, or an entry in one, that a walk cannot read (its path too
    // long to open, say): reported instead of passed over in silence.
    std::function<void(const std::string& path)> unreadable;
    // Runs for every file found by a pattern (message pumping, cancel check).
    std::function<void(const std::string& path)> fileFound;
};

struct ExpandedList {
    // Absolute paths; a folder entry ends with "/".
    std::vector<std::string> files;
    uint64_t totalBytes = 0;
};

ExpandedList expandFileList(const std::vector<std::string>& items, const ExpansionOptions& o,
                            const ExpansionHooks& hooks);

// True when an exclude pattern matches the path or (for a pattern without a
// "/") the file name.
bool matchesList(const std::vector<std::string>& patterns, const std::string& path);

}  // namespace orvo::zip
