#pragma once
// Every persisted setting of the main window, typed, with its default, and the
// one place that knows the order keys are read and written in. Widgets fill
// the model before a save and apply it after a restore; keys of toolbars and
// anything the program does not know stay untouched in the INI object.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace base { class IniFile; }

namespace app {

// Colours as stored: 0x00BBGGRR, or 0xFF000000 + a system colour index.
using StoredColor = int32_t;
constexpr StoredColor kColorWindow = int32_t(0xFF000005);      // -16777211
constexpr StoredColor kColorWindowText = int32_t(0xFF000008);  // -16777208
constexpr StoredColor kColorHighlight = int32_t(0xFF00000D);

enum class FontStyle { None, Bold, Italic, BoldItalic };
// Exactly the four written spellings, case-sensitive; anything else is no style.
std::optional<FontStyle> parseFontStyle(const std::string& text);
const char* fontStyleText(FontStyle style);

extern const char* const kEmptyFavoriteHint;

// Page keys in the order their positions are read and written.
constexpr int kPositionedPageCount = 5;
extern const char* const kPageIndexKeys[kPositionedPageCount];

enum class WindowState { Normal = 0, Maximized = 1, Minimized = 2 };
enum class LaunchSplitterState { Collapsed, Restored, Maximized };

struct Placement {
    int left, top, width, height;
};

struct SettingsModel {
    // [Orvo]
    Placement window{302, 67, 948, 633};
    int winState = 0;  // as stored; other values restore like 0 without the placement
    int lastTab = 0;
    std::array<int, kPositionedPageCount> pageIndex{0, 1, 2, 3, 5};

    // [OrvoFM]
    int treeWidth = 226;     // designed position of the primary splitter
    int maxTreeWidth = 226;
    bool rowSelect = false, gridLines = false, statusBar = true, expand = false;
    bool hideSplitter = false, useTray = false;
    int column = 0, columnExtra = 0;
    bool sortOrder = false, sortOrderExtra = false;
    StoredColor rowColor = 16315631, color = kColorWindow, fontColor = kColorWindowText;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    FontStyle fontStyle = FontStyle::None;
    std::array<std::string, 5> fav{kEmptyFavoriteHint, kEmptyFavoriteHint, kEmptyFavoriteHint,
                                   kEmptyFavoriteHint, kEmptyFavoriteHint};
    bool largeIcon = true;
    std::string lastFolder, extraLastFolder;
    bool overwrite = false, promptPass = false, relativePath = false, hiddenSystem = false;
    bool showHidden = true, showFileInfo = false, showFolderSize = false, showSelectedSize = true;
    bool showRealSize = false;
    int splitterRestorePos = 226;
    bool splitterOpen = false;
    bool useSingleClickLink = false;
    int lSplitPos = 178;
    bool showDrives = false;
    std::optional<int> listView = 3;  // none when no view button is checked
    bool thumbnails = false;
    int compIndex = 1;
    std::vector<int> columnWidths = std::vector<int>(4, 80);       // one per primary list column
    std::vector<int> findColumnWidths = std::vector<int>(2, 100);  // one per Find File column

    // [OrvoTE]
    bool lines = true;
    StoredColor gutterColor = 16777215, gutterFontColor = 8421504, editorColor = 13150352;
    StoredColor highlightColor = kColorHighlight;  // written, never read back
    StoredColor editorFontColor = 16777215;
    std::string editorFontName = "Terminal";
    int editorFontSize = 9;
    FontStyle editorFontStyle = FontStyle::None;

    // [Folders]
    bool foldersIcons = true;

    // [BrowseFolder]
    Placement browse{480, 226, 384, 386};
    int browseTreeHeight = 130;
    bool followUnzip = false;
    bool useArchiveName = false;  // read only

    // Reads every key; a missing or non-numeric value keeps the field's current
    // value, so callers set "current" defaults (splitter positions, page indexes)
    // first. Column widths are read for as many columns as the vectors hold.
    void restore(const base::IniFile& ini);

    // What the save needs to know about the window at that moment.
    struct SaveContext {
        WindowState state = WindowState::Normal;
        bool active = true;
        LaunchSplitterState launchSplitter = LaunchSplitterState::Collapsed;
    };
    // Writes every key of the main window in save order (recent lists and
    // toolbar sections are written by their owners right after).
    void save(base::IniFile& ini, const SaveContext& ctx) const;
};

}  // namespace app
