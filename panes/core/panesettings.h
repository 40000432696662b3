#pragma once
// What the file panes keep in the settings file: view options, look,
// favourites, folders, columns and sorting of both panes.
#include "base/storedlook.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace panes {

// The hint of a favourite button that holds no folder.
inline constexpr const char* kEmptyFavoriteSetting = "Empty|Favorite Folder - Drag-n-drop a folder to set.";

struct PaneSettings {
    int treeWidth = 226;  // designed position of the primary splitter
    int maxTreeWidth = 226;
    bool rowSelect = false, gridLines = false, statusBar = true, expand = false;
    int column = 0, columnExtra = 0;
    bool sortOrder = false, sortOrderExtra = false;
    // Look of both lists (and of the other lists that share it).
    base::StoredColor rowColor = 16315631, color = base::kColorWindow, fontColor = base::kColorWindowText;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    base::FontStyle fontStyle = base::FontStyle::None;
    std::array<std::string, 5> fav{kEmptyFavoriteSetting, kEmptyFavoriteSetting, kEmptyFavoriteSetting,
                                   kEmptyFavoriteSetting, kEmptyFavoriteSetting};
    std::string lastFolder, extraLastFolder;
    bool showHidden = true, showFileInfo = false, showFolderSize = false, showSelectedSize = true;
    bool showRealSize = false;
    int splitterRestorePos = 226;
    bool showDrives = false;           // the path bars
    std::optional<int> listView = 3;   // none when no view button is checked
    bool thumbnails = false;
    std::vector<int> columnWidths = std::vector<int>(4, 0);  // one per primary list column; 0 = not stored yet
};

}  // namespace panes
