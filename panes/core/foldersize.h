#pragma once
// The recursive size of a folder, hidden entries included.
#include <cstdint>
#include <string>

namespace panes {

// Sum of the sizes of every regular file below `folder` at any depth; -1 when
// the path is not an existing folder. Symbolic links count nothing and are not
// entered (a link to a parent would loop); unreadable folders count 0.
int64_t folderSize(const std::string& folder);

// True when the path names an existing folder (following a final link).
bool isExistingFolder(const std::string& path);

}  // namespace panes
