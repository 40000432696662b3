#pragma once
// The recursive size of a folder, hidden entries included.
#include <atomic>
#include <cstdint>
#include <string>

namespace panes {

// Sum of the sizes of every regular file below `folder` at any depth; -1 when
// the path is not an existing folder. Symbolic links count nothing and are not
// entered (a link to a parent would loop); unreadable folders count 0. The
// walk stays on the folder's own file system (as du -x does) and never enters
// /proc, /sys or /dev, whose sizes mean nothing.
int64_t folderSize(const std::string& folder);

struct FolderSizeLimits {
    uint64_t maxEntries = 0;                    // 0: no limit
    const std::atomic<bool>* cancel = nullptr;  // set: the walk stops early
};
struct FolderSizeResult {
    int64_t bytes = -1;   // -1: not an existing folder
    bool capped = false;  // stopped by the entry limit or the cancel flag: a lower bound
};
// The same walk, stopping after `maxEntries` entries or when asked.
FolderSizeResult folderSize(const std::string& folder, const FolderSizeLimits& limits);

// True when the path names an existing folder (following a final link).
bool isExistingFolder(const std::string& path);

}  // namespace panes
