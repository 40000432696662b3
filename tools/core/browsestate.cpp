/*
 * Updates the dialog's selected and shown paths, and edits the shared recent list by path.
 */
#include "tools/core/browsestate.h"

namespace tools::browse {

// Both fields change here; pickRecent later changes only the shown path.
void BrowseState::selectFolder(const std::string& path) {
    selected_ = path;
    shown_ = path;
}

std::string BrowseState::pickRecent(size_t row) {
    // An out-of-range row leaves the shown path unchanged.
    if (row >= recent_.items().size()) return {};
    shown_ = recent_.items()[row];
    return shown_;
}

// The shown path is added, which may be a picked recent folder rather than the tree's selection.
void BrowseState::confirm() {
    if (addToRecent) recent_.add(shown_);
}

size_t BrowseState::dropMissing(const std::function<bool(const std::string&)>& isFolder) {
    size_t dropped = 0;
    // Rows run from last to first; "row-- > 0" stops at row 0 without wrapping the unsigned index.
    for (size_t row = recent_.items().size(); row-- > 0;) {
        // Removing an entry also removes any duplicate of it further up.
        if (row >= recent_.items().size()) continue;
        const std::string path = recent_.items()[row];
        if (isFolder(path)) continue;
        recent_.remove(path);
        ++dropped;
    }
    return dropped;
}

void BrowseState::removeRecent(size_t row) {
    if (row >= recent_.items().size()) return;
    const std::string path = recent_.items()[row];
    recent_.remove(path);
}

}  // namespace tools::browse
