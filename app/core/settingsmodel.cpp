#include "app/core/settingsmodel.h"

#include "base/inifile.h"

namespace app {

const char* const kEmptyFavoriteHint = "Empty|Favorite Folder - Drag-n-drop a folder to set.";
const char* const kPageIndexKeys[kPositionedPageCount] = {
    "QuickLaunchTabIndex", "TextEditorTabIndex", "FMExtraTabIndex", "FindFileTabIndex", "HexViewTabIndex"};

namespace {

constexpr const char* kMain = "Orvo";
constexpr const char* kFM = "OrvoFM";
constexpr const char* kTE = "OrvoTE";
constexpr const char* kFolders = "Folders";
constexpr const char* kBrowse = "BrowseFolder";

// Small readers that keep the current value as the default.
struct Reader {
    const base::IniFile& ini;
    void get(const char* s, const char* k, int& v) const { v = int(ini.readInteger(s, k, v)); }
    void get(const char* s, const char* k, bool& v) const { v = ini.readBool(s, k, v); }
    void get(const char* s, const char* k, std::string& v) const { v = ini.readString(s, k, v); }
    void style(const char* s, const char* k, FontStyle& v) const {
        if (auto st = parseFontStyle(ini.readString(s, k, ""))) v = *st;
    }
    void placement(const char* s, Placement& p) const {
        get(s, "WinTop", p.top);
        get(s, "WinLeft", p.left);
        get(s, "WinHeight", p.height);
        get(s, "WinWidth", p.width);
    }
};

void writePlacement(base::IniFile& ini, const char* s, const Placement& p) {
    ini.writeInteger(s, "WinTop", p.top);
    ini.writeInteger(s, "WinLeft", p.left);
    ini.writeInteger(s, "WinHeight", p.height);
    ini.writeInteger(s, "WinWidth", p.width);
}

}  // namespace

std::optional<FontStyle> parseFontStyle(const std::string& text) {
    if (text == "None") return FontStyle::None;
    if (text == "Bold") return FontStyle::Bold;
    if (text == "Italic") return FontStyle::Italic;
    if (text == "BoldItalic") return FontStyle::BoldItalic;
    return std::nullopt;
}

const char* fontStyleText(FontStyle style) {
    switch (style) {
    case FontStyle::Bold: return "Bold";
    case FontStyle::Italic: return "Italic";
    case FontStyle::BoldItalic: return "BoldItalic";
    case FontStyle::None: break;
    }
    return "None";
}

void SettingsModel::restore(const base::IniFile& ini) {
    const Reader r{ini};
    // 1. Window state, placement and the splitter width for that state.
    r.get(kMain, "WinState", winState);
    r.placement(kMain, window);
    r.get(kFM, "TreeWidth", treeWidth);
    r.get(kFM, "MaxTreeWidth", maxTreeWidth);
    // 2. View options.
    r.get(kFM, "RowSelect", rowSelect);
    r.get(kFolders, "Icons", foldersIcons);
    r.get(kTE, "Lines", lines);
    r.get(kFM, "LargeIcon", largeIcon);
    r.get(kFM, "GridLines", gridLines);
    r.get(kFM, "StatusBar", statusBar);
    r.get(kFM, "Expand", expand);
    r.get(kFM, "HideSplitter", hideSplitter);
    r.get(kFM, "UseTray", useTray);
    // 3. File manager colours and font.
    r.get(kFM, "RowColor", rowColor);
    r.get(kFM, "Color", color);
    r.get(kFM, "FontColor", fontColor);
    r.get(kFM, "FontName", fontName);
    r.get(kFM, "FontSize", fontSize);
    r.style(kFM, "FontStyle", fontStyle);
    // 4. Favourites.
    for (int i = 0; i < 5; ++i) r.get(kFM, ("Fav" + std::to_string(i + 1)).c_str(), fav[size_t(i)]);
    // 5. Archive options.
    r.get(kFM, "Overwrite", overwrite);
    r.get(kFM, "PromptPass", promptPass);
    r.get(kFM, "RelativePath", relativePath);
    r.get(kFM, "HiddenSystem", hiddenSystem);
    // 6. Pane options.
    r.get(kFM, "ShowDrives", showDrives);
    r.get(kFM, "SplitterOpen", splitterOpen);
    r.get(kFM, "ShowFileInfo", showFileInfo);
    r.get(kFM, "ShowFolderSize", showFolderSize);
    r.get(kFM, "ShowSelectedSize", showSelectedSize);
    r.get(kFM, "ShowRealSize", showRealSize);
    r.get(kFM, "ShowHidden", showHidden);
    r.get(kFM, "UseSingleClickLink", useSingleClickLink);
    r.get(kFM, "SplitterRestorePos", splitterRestorePos);
    // 7. Editor colours and font.
    r.get(kTE, "GutterColor", gutterColor);
    r.get(kTE, "GutterFontColor", gutterFontColor);
    r.get(kTE, "EditorColor", editorColor);
    r.get(kTE, "EditorFontColor", editorFontColor);
    r.get(kTE, "EditorFontName", editorFontName);
    r.get(kTE, "EditorFontSize", editorFontSize);
    r.style(kTE, "EditorFontStyle", editorFontStyle);
    // 8. Launch splitter height.
    r.get(kFM, "LSplitPos", lSplitPos);
    // 10-11. View style and compression level.
    if (listView) {
        int v = *listView;
        r.get(kFM, "ListView", v);
        if (v >= 0 && v <= 3) listView = v;  // out-of-range changes nothing
    }
    r.get(kFM, "Thumbnails", thumbnails);
    r.get(kFM, "CompIndex", compIndex);
    // 12. Folders of the panes.
    r.get(kFM, "LastFolder", lastFolder);
    r.get(kFM, "ExtraLastFolder", extraLastFolder);
    // 13-15. Columns and sorting.
    for (size_t n = 0; n < columnWidths.size(); ++n) r.get(kFM, ("Col" + std::to_string(n)).c_str(), columnWidths[n]);
    r.get(kFM, "Column", column);
    r.get(kFM, "ColumnExtra", columnExtra);
    r.get(kFM, "SortOrder", sortOrder);
    r.get(kFM, "SortOrderExtra", sortOrderExtra);
    for (size_t n = 0; n < findColumnWidths.size(); ++n)
        r.get(kFM, ("FindCol" + std::to_string(n)).c_str(), findColumnWidths[n]);
    // 17. Page positions and the last page.
    for (int i = 0; i < kPositionedPageCount; ++i) r.get(kMain, kPageIndexKeys[i], pageIndex[size_t(i)]);
    r.get(kMain, "LastTab", lastTab);
    // The browse dialog's own section.
    r.placement(kBrowse, browse);
    r.get(kBrowse, "TreeHeight", browseTreeHeight);
    r.get(kBrowse, "FollowUnzip", followUnzip);
    r.get(kBrowse, "UseArchiveName", useArchiveName);
}

void SettingsModel::save(base::IniFile& ini, const SaveContext& ctx) const {
    // 1. Placement for the window's state.
    if (ctx.state == WindowState::Normal) {
        writePlacement(ini, kMain, window);
        ini.writeInteger(kMain, "WinState", 0);
        ini.writeInteger(kFM, "TreeWidth", treeWidth);
    } else if (ctx.state == WindowState::Maximized) {
        ini.writeInteger(kMain, "WinState", 1);
        ini.writeInteger(kFM, "MaxTreeWidth", treeWidth);
    }
    if (!ctx.active) ini.writeInteger(kMain, "WinState", 2);
    // 2. Pages.
    ini.writeInteger(kMain, "LastTab", lastTab);
    for (int i = 0; i < kPositionedPageCount; ++i) ini.writeInteger(kMain, kPageIndexKeys[i], pageIndex[size_t(i)]);
    // 3. Browse dialog.
    writePlacement(ini, kBrowse, browse);
    ini.writeInteger(kBrowse, "TreeHeight", browseTreeHeight);
    ini.writeBool(kBrowse, "FollowUnzip", followUnzip);
    // 4. Folders page.
    ini.writeBool(kFolders, "Icons", foldersIcons);
    // 5. File manager view options and sorting.
    ini.writeInteger(kFM, "TreeWidth", treeWidth);
    ini.writeBool(kFM, "RowSelect", rowSelect);
    ini.writeBool(kFM, "GridLines", gridLines);
    ini.writeBool(kFM, "StatusBar", statusBar);
    ini.writeBool(kFM, "Expand", expand);
    ini.writeBool(kFM, "HideSplitter", hideSplitter);
    ini.writeBool(kFM, "UseTray", useTray);
    ini.writeInteger(kFM, "Column", column);
    ini.writeInteger(kFM, "ColumnExtra", columnExtra);
    ini.writeBool(kFM, "SortOrder", sortOrder);
    ini.writeBool(kFM, "SortOrderExtra", sortOrderExtra);
    // 6.
    ini.writeBool(kTE, "Lines", lines);
    ini.writeInteger(kFM, "RowColor", rowColor);
    ini.writeInteger(kFM, "Color", color);
    ini.writeInteger(kFM, "FontColor", fontColor);
    ini.writeString(kFM, "FontName", fontName);
    ini.writeInteger(kFM, "FontSize", fontSize);
    for (int i = 0; i < 5; ++i) ini.writeString(kFM, "Fav" + std::to_string(i + 1), fav[size_t(i)]);
    ini.writeBool(kFM, "LargeIcon", largeIcon);
    ini.writeString(kFM, "LastFolder", lastFolder);
    ini.writeString(kFM, "ExtraLastFolder", extraLastFolder);
    ini.writeBool(kFM, "Overwrite", overwrite);
    ini.writeBool(kFM, "PromptPass", promptPass);
    ini.writeBool(kFM, "RelativePath", relativePath);
    ini.writeBool(kFM, "HiddenSystem", hiddenSystem);
    ini.writeBool(kFM, "ShowHidden", showHidden);
    ini.writeBool(kFM, "ShowFileInfo", showFileInfo);
    ini.writeBool(kFM, "ShowFolderSize", showFolderSize);
    ini.writeBool(kFM, "ShowSelectedSize", showSelectedSize);
    ini.writeBool(kFM, "ShowRealSize", showRealSize);
    ini.writeInteger(kFM, "SplitterRestorePos", splitterRestorePos);
    // 7. Launch splitter, unless maximised.
    if (ctx.launchSplitter != LaunchSplitterState::Maximized)
        ini.writeBool(kFM, "SplitterOpen", ctx.launchSplitter != LaunchSplitterState::Collapsed);
    // 8.
    ini.writeBool(kFM, "UseSingleClickLink", useSingleClickLink);
    ini.writeInteger(kTE, "GutterColor", gutterColor);
    ini.writeInteger(kTE, "GutterFontColor", gutterFontColor);
    ini.writeInteger(kTE, "EditorColor", editorColor);
    ini.writeInteger(kTE, "HighLightColor", highlightColor);
    ini.writeInteger(kTE, "EditorFontColor", editorFontColor);
    ini.writeString(kTE, "EditorFontName", editorFontName);
    ini.writeInteger(kTE, "EditorFontSize", editorFontSize);
    ini.writeInteger(kFM, "LSplitPos", lSplitPos);
    ini.writeBool(kFM, "ShowDrives", showDrives);
    // 9. Font styles (always one of the four written forms here).
    ini.writeString(kFM, "FontStyle", fontStyleText(fontStyle));
    ini.writeString(kTE, "EditorFontStyle", fontStyleText(editorFontStyle));
    // 10.
    if (listView) ini.writeInteger(kFM, "ListView", *listView);
    ini.writeBool(kFM, "Thumbnails", thumbnails);
    ini.writeInteger(kFM, "CompIndex", compIndex);
    // 11. Column widths.
    for (size_t n = 0; n < columnWidths.size(); ++n) ini.writeInteger(kFM, "Col" + std::to_string(n), columnWidths[n]);
    for (size_t n = 0; n < findColumnWidths.size(); ++n)
        ini.writeInteger(kFM, "FindCol" + std::to_string(n), findColumnWidths[n]);
}

}  // namespace app
