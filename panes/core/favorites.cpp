#include "panes/core/favorites.h"

#include "panes/core/foldersize.h"

namespace panes {

FavoriteOutcome FavoriteButtons::click(int i) const {
    const std::string& h = hint(i);
    // Only a hint that names an existing folder opens it; the empty hint, or a folder removed
    // since it was set, gives the message.
    if (isExistingFolder(h)) return {h, {}};
    return {std::nullopt, "\r\nFavorite " + std::to_string(i) + " not set. Drag-n-drop a folder to set."};
}

std::string FavoriteButtons::drop(const std::vector<std::string>& paths) {
    if (paths.empty() || !isExistingFolder(paths.front()))
        return "\r\nYou must drop a folder to set the Favorite buttons.";
    // Only the first path is kept, and it replaces any earlier pending folder.
    pending_ = paths.front();
    return {};
}

std::vector<std::string> FavoriteButtons::setEntryHints() const {
    std::vector<std::string> out;
    for (int i = 1; i <= kFavoriteCount; ++i) {
        const std::string& h = hint(i);
        // All five entries show the same pending folder next to each button's current one.
        if (isExistingFolder(h)) out.push_back("Currently: " + h + "    Set to: " + pending_);
        else out.push_back("Currently: Not Set    Set to: " + pending_);
    }
    return out;
}

void FavoriteButtons::assignPending(int i) {
    // With nothing pending, the button keeps its hint.
    if (!pending_.empty()) setHint(i, pending_);
}

}  // namespace panes
