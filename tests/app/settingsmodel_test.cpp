/*
 * Tests SettingsModel against base::IniFile: restoring from an empty file, how stored text is read
 * for single keys, and the sections and key order that save writes into a fresh file. It also
 * covers which keys depend on the context passed to save, and a save-and-reload round trip. The
 * last test checks restorePageOrder from app/core/pageorder.h.
 */
#include "app/core/settingsmodel.h"
#include "base/inifile.h"

#include <gtest/gtest.h>

using app::SettingsModel;

// With no keys at all every field takes its default. The other tests rely on these values, such as
// ListView 3 and Color -16777211.
TEST(SettingsModel, MissingFileGivesEveryDefault) {
    base::IniFile empty;
    SettingsModel m;
    m.restore(empty);
    EXPECT_EQ(m.window.placement.left, 302);
    EXPECT_EQ(m.window.placement.top, 67);
    EXPECT_EQ(m.window.placement.width, 948);
    EXPECT_EQ(m.window.placement.height, 633);
    EXPECT_TRUE(m.filePanes.statusBar);
    EXPECT_TRUE(m.filePanes.showHidden);
    EXPECT_EQ(m.filePanes.color, -16777211);
    EXPECT_EQ(m.filePanes.fontColor, -16777208);
    EXPECT_EQ(m.filePanes.rowColor, 16315631);
    EXPECT_EQ(m.textEditor.editorColor, 13150352);
    EXPECT_EQ(m.textEditor.editorFontName, "Terminal");
    EXPECT_EQ(m.filePanes.fav[4], "Empty|Favorite Folder - Drag-n-drop a folder to set.");
    EXPECT_EQ(m.window.lSplitPos, 178);
    EXPECT_EQ(m.filePanes.listView, 3);
    EXPECT_EQ(m.zipOptions.compIndex, 1);
}

// Each case writes one key into [OrvoFM] of a fresh file, restores a fresh model and checks one
// field, so every other key stays at its default.
TEST(SettingsModel, ValueRules) {
    struct Case { const char* key; const char* stored; std::function<bool(const SettingsModel&)> check; };
    // "bold" gives FontStyle::None, while "BoldItalic" is read as written. "2" counts as true for
    // ShowHidden, and "yes" leaves StatusBar at its default true. Both "0x" and "$" mark hex, so
    // 0x20 reads as 32. ListView 7 falls back to 3, while 1 is kept.
    const Case cases[] = {
        {"FontStyle", "bold", [](auto& m) { return m.filePanes.fontStyle == app::FontStyle::None; }},
        {"FontStyle", "BoldItalic", [](auto& m) { return m.filePanes.fontStyle == app::FontStyle::BoldItalic; }},
        {"ShowHidden", "2", [](auto& m) { return m.filePanes.showHidden; }},
        {"ShowHidden", "0", [](auto& m) { return !m.filePanes.showHidden; }},
        {"StatusBar", "yes", [](auto& m) { return m.filePanes.statusBar; }},  // not a number: default
        {"LSplitPos", "0x20", [](auto& m) { return m.window.lSplitPos == 32; }},
        {"LSplitPos", "$20", [](auto& m) { return m.window.lSplitPos == 32; }},
        {"ListView", "7", [](auto& m) { return m.filePanes.listView == 3; }},
        {"ListView", "1", [](auto& m) { return m.filePanes.listView == 1; }},
        {"Color", "0xFF000005", [](auto& m) { return m.filePanes.color == -16777211; }},
        {"LSPlitPos", "150", [](auto& m) { return m.window.lSplitPos == 150; }},  // case of the key does not matter
    };
    // The stored Color 0xFF000005 is 4278190085, and read as a signed 32-bit value that is
    // 4278190085 - 4294967296 = -16777211. The failure message names the key and stored text.
    for (const auto& c : cases) {
        base::IniFile ini;
        ini.writeString("OrvoFM", c.key, c.stored);
        SettingsModel m;
        m.restore(ini);
        EXPECT_TRUE(c.check(m)) << c.key << "=" << c.stored;
    }
}

// Saving a default model with an empty context into an empty file creates the five sections in
// this order, with each section's keys in the listed order. MaxTreeWidth is not among the OrvoFM
// keys here.
TEST(SettingsModel, SaveWritesKeysInOrderIntoAFreshFile) {
    SettingsModel m;
    base::IniFile ini;
    m.save(ini, {});
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Orvo", "OrvoFM", "BrowseFolder", "Folders", "OrvoTE"}));
    EXPECT_EQ(ini.keys("Orvo"), (std::vector<std::string>{
        "WinTop", "WinLeft", "WinHeight", "WinWidth", "WinState", "LastTab", "QuickLaunchTabIndex",
        "TextEditorTabIndex", "FMExtraTabIndex", "FindFileTabIndex", "HexViewTabIndex"}));
    EXPECT_EQ(ini.keys("OrvoFM"), (std::vector<std::string>{
        "TreeWidth", "RowSelect", "GridLines", "StatusBar", "Expand", "HideSplitter", "UseTray", "Column",
        "ColumnExtra", "SortOrder", "SortOrderExtra", "RowColor", "Color", "FontColor", "FontName", "FontSize",
        "Fav1", "Fav2", "Fav3", "Fav4", "Fav5", "LargeIcon", "LastFolder", "ExtraLastFolder", "Overwrite",
        "PromptPass", "RelativePath", "HiddenSystem", "ShowHidden", "ShowFileInfo", "ShowFolderSize",
        "ShowSelectedSize", "ShowRealSize", "SplitterRestorePos", "SplitterOpen", "UseSingleClickLink",
        "LSplitPos", "ShowDrives", "FontStyle", "ListView", "Thumbnails", "CompIndex", "Col0", "Col1", "Col2",
        "Col3", "FindCol0", "FindCol1"}));
    EXPECT_EQ(ini.keys("OrvoTE"), (std::vector<std::string>{
        "Lines", "GutterColor", "GutterFontColor", "EditorColor", "HighLightColor", "EditorFontColor",
        "EditorFontName", "EditorFontSize", "EditorFontStyle"}));
    // Color is written as a signed decimal, the same form its default takes.
    EXPECT_EQ(ini.readString("OrvoFM", "Color", ""), "-16777211");
}

// The context holds a window state, a flag and a launch-splitter state. The file starts with
// WinTop=11, so a skipped placement write shows as 11 left over. A maximised window keeps the old
// placement and writes MaxTreeWidth, and a false flag gives WinState 2.
TEST(SettingsModel, WindowStatesOnSave) {
    struct Case {
        const char* name;
        SettingsModel::SaveContext ctx;
        const char* winState;
        bool placementWritten, maxTreeWritten;
    };
    const Case cases[] = {
        {"normal", {app::WindowState::Normal, true, {}}, "0", true, false},
        {"maximised", {app::WindowState::Maximized, true, {}}, "1", false, true},
        {"inactive", {app::WindowState::Normal, false, {}}, "2", true, false},
    };
    for (const auto& c : cases) {
        base::IniFile ini;
        ini.parse("[Orvo]\nWinTop=11\n");
        SettingsModel m;
        m.window.placement.top = 99;
        m.filePanes.treeWidth = 300;
        m.save(ini, c.ctx);
        EXPECT_EQ(ini.readString("Orvo", "WinState", ""), c.winState) << c.name;
        EXPECT_EQ(ini.readInteger("Orvo", "WinTop", 0), c.placementWritten ? 99 : 11) << c.name;
        EXPECT_EQ(ini.valueExists("OrvoFM", "MaxTreeWidth"), c.maxTreeWritten) << c.name;
        EXPECT_EQ(ini.readInteger("OrvoFM", "TreeWidth", 0), 300) << c.name;  // whatever the state
    }
}

TEST(SettingsModel, LaunchSplitterOpenIsNotWrittenWhenMaximised) {
    using LS = app::LaunchSplitterState;
    struct Case { LS state; const char* expect; };
    // SplitterOpen is seeded with "untouched". Collapsed writes 0 and Restored writes 1, while
    // Maximized leaves the seeded value in place.
    for (auto c : {Case{LS::Collapsed, "0"}, Case{LS::Restored, "1"}, Case{LS::Maximized, "untouched"}}) {
        base::IniFile ini;
        ini.writeString("OrvoFM", "SplitterOpen", "untouched");
        SettingsModel m;
        m.save(ini, {app::WindowState::Normal, true, c.state});
        EXPECT_EQ(ini.readString("OrvoFM", "SplitterOpen", ""), c.expect);
    }
}

// The file is saved, serialized and parsed again before restoring, so the test covers the text
// form. Keys the model does not know, in its own section or another one, must survive the save.
TEST(SettingsModel, RoundTripKeepsValuesAndUnknownKeys) {
    base::IniFile ini;
    ini.parse("[OrvoFM]\nFutureKey=kept\n[SomeToolbar]\nRev=2000\n");
    SettingsModel m;
    m.filePanes.lastFolder = "/home/u/Documents";
    m.filePanes.fav[1] = "/srv";
    m.filePanes.fontStyle = app::FontStyle::Italic;
    m.filePanes.columnWidths = {120, 60, 90, 140};
    m.window.winState = 1;
    m.save(ini, {app::WindowState::Maximized, true, {}});

    base::IniFile reread;
    reread.parse(ini.serialize());
    SettingsModel r;
    r.restore(reread);
    EXPECT_EQ(r.filePanes.lastFolder, "/home/u/Documents");
    EXPECT_EQ(r.filePanes.fav[1], "/srv");
    EXPECT_EQ(r.filePanes.fontStyle, app::FontStyle::Italic);
    EXPECT_EQ(r.filePanes.columnWidths, (std::vector<int>{120, 60, 90, 140}));
    EXPECT_EQ(r.window.winState, 1);
    EXPECT_EQ(reread.readString("OrvoFM", "FutureKey", ""), "kept");
    EXPECT_EQ(reread.readString("SomeToolbar", "Rev", ""), "2000");
}

#include "app/core/pageorder.h"

// Positions are taken from each saved arrangement for five of the six pages, leaving out Folders.
// restorePageOrder must still rebuild the whole saved order from the designed one, including where
// Folders ends up.
TEST(PageOrder, SavedPositionsRestoreTheSavedArrangement) {
    const std::vector<std::string> designed{"QL", "TE", "FMExtra", "FindFile", "Folders", "HexView"};
    const std::vector<std::vector<std::string>> arrangements{
        {"HexView", "QL", "TE", "FMExtra", "FindFile", "Folders"},
        {"Folders", "FindFile", "HexView", "FMExtra", "TE", "QL"},
        designed,
    };
    const char* positioned[] = {"QL", "TE", "FMExtra", "FindFile", "HexView"};
    for (const auto& saved : arrangements) {
        std::vector<std::pair<std::string, int>> positions;
        for (const char* p : positioned) positions.emplace_back(p, app::indexOfPage(saved, p));
        auto order = designed;
        app::restorePageOrder(order, positions);
        EXPECT_EQ(order, saved);
    }
    auto order = designed;
    app::restorePageOrder(order, {{"QL", 9}, {"TE", -1}});  // out of range: ignored
    EXPECT_EQ(order, designed);
}
