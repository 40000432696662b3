#pragma once
// The three panel texts of a pane's status bar: object count, selection count
// and size, and the free and total space of the shown folder's volume.
#include "panes/core/sizetext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace panes {

struct SelectionOptions {
    bool showSelectedSize = true;  // "Show Selected Size"
    bool realSize = false;         // "Real File Size": whole bytes instead of KB/MB/...
    bool folderSize = false;       // "Folder Size": selected folders count with their contents
};

struct SelectedItem {
    std::string path;
    bool isFolder = false;
    uint64_t size = 0;  // the file's size as listed; unused for folders
};

// Panel 0: " 12 object(s) " (with the trailing space).
std::string objectCountText(uint64_t count);
// Panel 1, reset form after a folder change.
std::string noSelectionText();
// After Invert Selection: the selected files' bytes, always in full.
std::string invertedSelectionText(uint64_t count, uint64_t fileBytes, const Separators& seps);
// Panel 1 for `count` selected items whose sizes add up to `total`.
std::string selectionText(uint64_t count, uint64_t total, const SelectionOptions& opts, const Separators& seps);
// The total of panel 1: files add their size; folders add their folder size
// (computed now) only when folderSize is on; anything else adds nothing.
uint64_t selectionTotal(const std::vector<SelectedItem>& items, const SelectionOptions& opts);
// Panel 2. `drive` is the volume's mount point; free and total in bytes. An
// unreadable volume (no values) or a folder without a path gives "".
std::string driveSpaceText(const std::string& drive, std::optional<int64_t> freeBytes,
                           std::optional<int64_t> totalBytes, const Separators& seps);

}  // namespace panes
