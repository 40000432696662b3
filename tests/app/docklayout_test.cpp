/*
 * Tests that dockAccepts keeps the file-manager toolbars and the page toolbars apart. Also tests
 * that LanguageFile reads window captions, control captions, hints and list items by window and
 * control name.
 */
#include "app/core/docklayout.h"
#include "app/core/languagefile.h"

#include <gtest/gtest.h>

// Every file-manager dock accepts every file-manager bar and none of the three page bars. No page
// dock accepts a file-manager bar. The last checks pair page docks with page bars, one accepted
// and one refused each for QLTopDock and TETopDock.
TEST(DockLayout, AcceptRules) {
    const char* fmDocks[] = {"FMTopDock", "FMBottomDock", "FMTreeLeftDock", "FMListLeftDock", "FMListRightDock"};
    const char* fmBars[] = {"FMMenubar", "FavoritesToolBar", "ListViewToolBar", "DropToolbar", "ActionsToolbar",
                            "NavigationToolbar", "ViewToolbar", "FileMaskToolbar", "DrivesToolbar",
                            "ZipOptionsToolbar"};
    const char* pageBars[] = {"EditorToolbar", "QLToolbar", "TEMenubar"};
    for (const char* dock : fmDocks) {
        for (const char* bar : fmBars) EXPECT_TRUE(app::dockAccepts(dock, bar)) << dock << " " << bar;
        for (const char* bar : pageBars) EXPECT_FALSE(app::dockAccepts(dock, bar)) << dock << " " << bar;
    }
    for (const char* bar : fmBars) {
        for (const char* dock : {"QLTopDock", "TETopDock", "TEBottomDock"})
            EXPECT_FALSE(app::dockAccepts(dock, bar)) << dock << " " << bar;
    }
    EXPECT_TRUE(app::dockAccepts("QLTopDock", "QLToolbar"));
    EXPECT_FALSE(app::dockAccepts("QLTopDock", "EditorToolbar"));
    EXPECT_TRUE(app::dockAccepts("TEBottomDock", "EditorToolbar"));
    EXPECT_TRUE(app::dockAccepts("TETopDock", "TEMenubar"));
    EXPECT_FALSE(app::dockAccepts("TETopDock", "QLToolbar"));
}

// A key is window.control.property, with items[n] for list entries. A list index that has no line,
// or a window with no lines at all, gives nullopt.
TEST(LanguageFile, KeysAndEmptyValues) {
    app::LanguageFile lang;
    lang.parse("[frmMain]\nfrmMain.Caption=Orvo FR\nfrmMain.menuZip.Caption=Compresser...\n"
               "frmMain.menuZip.Hint=\nfrmMain.CompComboBox.items[1]=Normale\n");
    EXPECT_EQ(lang.windowCaption("frmMain"), "Orvo FR");
    EXPECT_EQ(lang.caption("frmMain", "menuZip"), "Compresser...");
    EXPECT_EQ(lang.hint("frmMain", "menuZip"), std::nullopt);  // empty keeps the built-in text
    EXPECT_EQ(lang.item("frmMain", "CompComboBox", 1), "Normale");
    EXPECT_EQ(lang.item("frmMain", "CompComboBox", 7), std::nullopt);
    EXPECT_EQ(lang.caption("frmOther", "menuZip"), std::nullopt);
}
