/*
 * Reads and writes every main-window setting between the INI object and the subsystems' settings
 * structs. restore reads through Reader, whose getters pass each field's current value as the
 * default, so a missing or unreadable key leaves the field as it was. save writes the same keys in
 * its own order, and a few keys depend on the window state that SaveContext describes. Keys this
 * file does not touch stay as they are in the INI object.
 */
#include "app/core/settingsmodel.h"

#include "base/inifile.h"

namespace app {

// The two arrays run in parallel: entry i of each, and window.pageIndex[i], all refer to the same
// page.
const char* const kPositionedPageNames[kPositionedPageCount] = {
    "TabSheetQL", "TabSheetTE", "TabSheetFMExtra", "TabSheetFindFile", "TabSheetHexView"};
const char* const kPageIndexKeys[kPositionedPageCount] = {
    "QuickLaunchTabIndex", "TextEditorTabIndex", "FMExtraTabIndex", "FindFileTabIndex", "HexViewTabIndex"};

namespace {

// Section names. Several structs share one section, such as the pane, quick launch and archive
// settings in the file manager's section.
constexpr const char* kMain = "Orvo";
constexpr const char* kFM = "OrvoFM";
constexpr const char* kTE = "OrvoTE";
constexpr const char* kFolders = "Folders";

// Small readers that keep the current value as the default.
struct Reader {
    const base::IniFile& ini;
    // readInteger's result is narrowed back to int, and v itself is the default, so a missing key
    // keeps the field's value.
    void get(const char* s, const char* k, int& v) const { v = int(ini.readInteger(s, k, v)); }
    void get(const char* s, const char* k, bool& v) const { v = ini.readBool(s, k, v); }
    void get(const char* s, const char* k, std::string& v) const { v = ini.readString(s, k, v); }
    void style(const char* s, const char* k, FontStyle& v) const {
        // The style is read with an empty default, and an empty or unparseable text leaves the
        // current style in place.
        if (auto st = base::parseFontStyle(ini.readString(s, k, ""))) v = *st;
    }
    // Each placement field is read on its own, so a file holding only WinTop changes only top.
    void placement(const char* s, Placement& p) const {
        get(s, "WinTop", p.top);
        get(s, "WinLeft", p.left);
        get(s, "WinHeight", p.height);
        get(s, "WinWidth", p.width);
    }
};

// Writes the same four keys that Reader::placement reads, always all four.
void writePlacement(base::IniFile& ini, const char* s, const Placement& p) {
    ini.writeInteger(s, "WinTop", p.top);
    ini.writeInteger(s, "WinLeft", p.left);
    ini.writeInteger(s, "WinHeight", p.height);
    ini.writeInteger(s, "WinWidth", p.width);
}

}  // namespace

void SettingsModel::restore(const base::IniFile& ini) {
    const Reader r{ini};
    // 1. Window state, placement and the splitter width for that state.
    r.get(kMain, "WinState", window.winState);
    r.placement(kMain, window.placement);
    // Both widths are read into separate fields; save writes each one only from
    // filePanes.treeWidth, depending on the window state.
    r.get(kFM, "TreeWidth", filePanes.treeWidth);
    r.get(kFM, "MaxTreeWidth", filePanes.maxTreeWidth);
    // 2. View options.
    r.get(kFM, "RowSelect", filePanes.rowSelect);
    r.get(kFolders, "Icons", foldersPage.icons);
    r.get(kTE, "Lines", textEditor.lines);
    r.get(kFM, "LargeIcon", quickLaunch.largeIcon);
    r.get(kFM, "GridLines", filePanes.gridLines);
    r.get(kFM, "StatusBar", filePanes.statusBar);
    r.get(kFM, "Expand", filePanes.expand);
    r.get(kFM, "HideSplitter", window.hideSplitter);
    r.get(kFM, "UseTray", window.useTray);
    // 3. File manager colours and font.
    r.get(kFM, "RowColor", filePanes.rowColor);
    r.get(kFM, "Color", filePanes.color);
    r.get(kFM, "FontColor", filePanes.fontColor);
    r.get(kFM, "FontName", filePanes.fontName);
    r.get(kFM, "FontSize", filePanes.fontSize);
    r.style(kFM, "FontStyle", filePanes.fontStyle);
    // 4. Favourites.
    for (int i = 0; i < 5; ++i) r.get(kFM, ("Fav" + std::to_string(i + 1)).c_str(), filePanes.fav[size_t(i)]);
    // 5. Archive options.
    r.get(kFM, "Overwrite", zipOptions.overwrite);
    r.get(kFM, "PromptPass", zipOptions.promptPass);
    r.get(kFM, "RelativePath", zipOptions.relativePath);
    r.get(kFM, "HiddenSystem", zipOptions.hiddenSystem);
    // 6. Pane options.
    r.get(kFM, "ShowDrives", filePanes.showDrives);
    r.get(kFM, "SplitterOpen", window.splitterOpen);
    r.get(kFM, "ShowFileInfo", filePanes.showFileInfo);
    r.get(kFM, "ShowFolderSize", filePanes.showFolderSize);
    r.get(kFM, "ShowSelectedSize", filePanes.showSelectedSize);
    r.get(kFM, "ShowRealSize", filePanes.showRealSize);
    r.get(kFM, "ShowHidden", filePanes.showHidden);
    r.get(kFM, "UseSingleClickLink", quickLaunch.useSingleClickLink);
    r.get(kFM, "SplitterRestorePos", filePanes.splitterRestorePos);
    // 7. Editor colours and font.
    r.get(kTE, "GutterColor", textEditor.gutterColor);
    r.get(kTE, "GutterFontColor", textEditor.gutterFontColor);
    r.get(kTE, "EditorColor", textEditor.editorColor);
    r.get(kTE, "EditorFontColor", textEditor.editorFontColor);
    r.get(kTE, "EditorFontName", textEditor.editorFontName);
    r.get(kTE, "EditorFontSize", textEditor.editorFontSize);
    r.style(kTE, "EditorFontStyle", textEditor.editorFontStyle);
    // 8. Launch splitter height.
    r.get(kFM, "LSplitPos", window.lSplitPos);
    // 10-11. View style and compression level.
    if (filePanes.listView) {
        int v = *filePanes.listView;
        r.get(kFM, "ListView", v);
        if (v >= 0 && v <= 3) filePanes.listView = v;  // out-of-range changes nothing
    }
    r.get(kFM, "Thumbnails", filePanes.thumbnails);
    r.get(kFM, "CompIndex", zipOptions.compIndex);
    // 12. Folders of the panes.
    r.get(kFM, "LastFolder", filePanes.lastFolder);
    r.get(kFM, "ExtraLastFolder", filePanes.extraLastFolder);
    // 13-15. Columns and sorting.
    for (size_t n = 0; n < filePanes.columnWidths.size(); ++n)
        r.get(kFM, ("Col" + std::to_string(n)).c_str(), filePanes.columnWidths[n]);
    r.get(kFM, "Column", filePanes.column);
    r.get(kFM, "ColumnExtra", filePanes.columnExtra);
    r.get(kFM, "SortOrder", filePanes.sortOrder);
    r.get(kFM, "SortOrderExtra", filePanes.sortOrderExtra);
    for (size_t n = 0; n < findFile.columnWidths.size(); ++n)
        r.get(kFM, ("FindCol" + std::to_string(n)).c_str(), findFile.columnWidths[n]);
    // 17. Page positions and the last page.
    for (int i = 0; i < kPositionedPageCount; ++i) r.get(kMain, kPageIndexKeys[i], window.pageIndex[size_t(i)]);
    r.get(kMain, "LastTab", window.lastTab);
    // The browse dialog's own section.
    browseDialog.read(ini);
}

void SettingsModel::save(base::IniFile& ini, const SaveContext& ctx) const {
    // 1. Placement for the window's state.
    if (ctx.state == WindowState::Normal) {
        writePlacement(ini, kMain, window.placement);
        ini.writeInteger(kMain, "WinState", 0);
        ini.writeInteger(kFM, "TreeWidth", filePanes.treeWidth);
    } else if (ctx.state == WindowState::Maximized) {
        ini.writeInteger(kMain, "WinState", 1);
        ini.writeInteger(kFM, "MaxTreeWidth", filePanes.treeWidth);
    }
    // An inactive window always ends up stored as state 2, overwriting the 0 or 1 written just
    // before.
    if (!ctx.active) ini.writeInteger(kMain, "WinState", 2);
    // 2. Pages.
    ini.writeInteger(kMain, "LastTab", window.lastTab);
    for (int i = 0; i < kPositionedPageCount; ++i)
        ini.writeInteger(kMain, kPageIndexKeys[i], window.pageIndex[size_t(i)]);
    // 3. Browse dialog.
    browseDialog.write(ini);
    // 4. Folders page.
    ini.writeBool(kFolders, "Icons", foldersPage.icons);
    // 5. File manager view options and sorting.
    ini.writeInteger(kFM, "TreeWidth", filePanes.treeWidth);
    ini.writeBool(kFM, "RowSelect", filePanes.rowSelect);
    ini.writeBool(kFM, "GridLines", filePanes.gridLines);
    ini.writeBool(kFM, "StatusBar", filePanes.statusBar);
    ini.writeBool(kFM, "Expand", filePanes.expand);
    ini.writeBool(kFM, "HideSplitter", window.hideSplitter);
    ini.writeBool(kFM, "UseTray", window.useTray);
    ini.writeInteger(kFM, "Column", filePanes.column);
    ini.writeInteger(kFM, "ColumnExtra", filePanes.columnExtra);
    ini.writeBool(kFM, "SortOrder", filePanes.sortOrder);
    ini.writeBool(kFM, "SortOrderExtra", filePanes.sortOrderExtra);
    // 6.
    ini.writeBool(kTE, "Lines", textEditor.lines);
    ini.writeInteger(kFM, "RowColor", filePanes.rowColor);
    ini.writeInteger(kFM, "Color", filePanes.color);
    ini.writeInteger(kFM, "FontColor", filePanes.fontColor);
    ini.writeString(kFM, "FontName", filePanes.fontName);
    ini.writeInteger(kFM, "FontSize", filePanes.fontSize);
    for (int i = 0; i < 5; ++i) ini.writeString(kFM, "Fav" + std::to_string(i + 1), filePanes.fav[size_t(i)]);
    ini.writeBool(kFM, "LargeIcon", quickLaunch.largeIcon);
    ini.writeString(kFM, "LastFolder", filePanes.lastFolder);
    ini.writeString(kFM, "ExtraLastFolder", filePanes.extraLastFolder);
    ini.writeBool(kFM, "Overwrite", zipOptions.overwrite);
    ini.writeBool(kFM, "PromptPass", zipOptions.promptPass);
    ini.writeBool(kFM, "RelativePath", zipOptions.relativePath);
    ini.writeBool(kFM, "HiddenSystem", zipOptions.hiddenSystem);
    ini.writeBool(kFM, "ShowHidden", filePanes.showHidden);
    ini.writeBool(kFM, "ShowFileInfo", filePanes.showFileInfo);
    ini.writeBool(kFM, "ShowFolderSize", filePanes.showFolderSize);
    ini.writeBool(kFM, "ShowSelectedSize", filePanes.showSelectedSize);
    ini.writeBool(kFM, "ShowRealSize", filePanes.showRealSize);
    ini.writeInteger(kFM, "SplitterRestorePos", filePanes.splitterRestorePos);
    // 7. Launch splitter, unless maximised.
    if (ctx.launchSplitter != LaunchSplitterState::Maximized)
        ini.writeBool(kFM, "SplitterOpen", ctx.launchSplitter != LaunchSplitterState::Collapsed);
    // 8.
    ini.writeBool(kFM, "UseSingleClickLink", quickLaunch.useSingleClickLink);
    ini.writeInteger(kTE, "GutterColor", textEditor.gutterColor);
    ini.writeInteger(kTE, "GutterFontColor", textEditor.gutterFontColor);
    ini.writeInteger(kTE, "EditorColor", textEditor.editorColor);
    ini.writeInteger(kTE, "HighLightColor", textEditor.highlightColor);
    ini.writeInteger(kTE, "EditorFontColor", textEditor.editorFontColor);
    ini.writeString(kTE, "EditorFontName", textEditor.editorFontName);
    ini.writeInteger(kTE, "EditorFontSize", textEditor.editorFontSize);
    ini.writeInteger(kFM, "LSplitPos", window.lSplitPos);
    ini.writeBool(kFM, "ShowDrives", filePanes.showDrives);
    // 9. Font styles (always one of the four written forms here).
    ini.writeString(kFM, "FontStyle", base::fontStyleText(filePanes.fontStyle));
    ini.writeString(kTE, "EditorFontStyle", base::fontStyleText(textEditor.editorFontStyle));
    // 10.
    if (filePanes.listView) ini.writeInteger(kFM, "ListView", *filePanes.listView);
    ini.writeBool(kFM, "Thumbnails", filePanes.thumbnails);
    ini.writeInteger(kFM, "CompIndex", zipOptions.compIndex);
    // 11. Column widths.
    for (size_t n = 0; n < filePanes.columnWidths.size(); ++n)
        ini.writeInteger(kFM, "Col" + std::to_string(n), filePanes.columnWidths[n]);
    for (size_t n = 0; n < findFile.columnWidths.size(); ++n)
        ini.writeInteger(kFM, "FindCol" + std::to_string(n), findFile.columnWidths[n]);
}

}  // namespace app
