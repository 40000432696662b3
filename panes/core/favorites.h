#pragma once
// The five favourite buttons. Each button's hint is its favourite: a folder's
// full path once set, the empty-favourite hint before. A drop of a folder on
// the favourites bar becomes the pending favourite, which the "Set Favorite"
// pop-up then assigns to one button.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace panes {

inline constexpr int kFavoriteCount = 5;
// The designed hint of an empty button (the settings default spells "Drag-n-drop").
inline const std::string kEmptyFavoriteHint = "Empty|Favorite Folder - Drag-n-Drop a folder to set.";

struct FavoriteOutcome {
    std::optional<std::string> folder;  // the folder to show
    std::string message;                // else an information text (after a beep)
};

class FavoriteButtons {
public:
    FavoriteButtons() { hints_.fill(kEmptyFavoriteHint); }

    // i is 1..5.
    const std::string& hint(int i) const { return hints_.at(size_t(i - 1)); }
    void setHint(int i, const std::string& hint) { hints_.at(size_t(i - 1)) = hint; }
    // Click on button i, or Ctrl+i.
    FavoriteOutcome click(int i) const;

    // A drop of paths on the bar: only the first counts and it must be a folder.
    // Returns "" when accepted (the pop-up opens next) or the refusal text.
    std::string drop(const std::vector<std::string>& paths);
    const std::string& pending() const { return pending_; }
    // The hints of the pop-up entries "Set Favorite 1" ... "Set Favorite 5".
    std::vector<std::string> setEntryHints() const;
    // "Set Favorite i": button i takes the pending favourite.
    void assignPending(int i);

private:
    std::array<std::string, kFavoriteCount> hints_;
    std::string pending_;
};

}  // namespace panes
