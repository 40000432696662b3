#include "app/core/docklayout.h"
#include "app/core/languagefile.h"
#include "base/inifile.h"

#include <gtest/gtest.h>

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

TEST(DockLayout, SectionRoundTripAndRevisionCheck) {
    base::IniFile ini;
    app::ToolbarPlacement p;
    p.visible = false;
    p.dockedTo = "FMBottomDock";
    p.lastDock = "FMBottomDock";
    p.dockRow = 1;
    p.dockPos = 120;
    app::writeToolbarPlacement(ini, "ViewToolbar", p);
    EXPECT_EQ(ini.serialize(),
              "[ViewToolbar]\nRev=2000\nVisible=0\nDockedTo=FMBottomDock\nLastDock=FMBottomDock\nDockRow=1\n"
              "DockPos=120\nFloatLeft=0\nFloatTop=0\nFloatRightX=0\n");
    app::ToolbarPlacement back;
    ASSERT_TRUE(app::readToolbarPlacement(ini, "ViewToolbar", back));
    EXPECT_FALSE(back.visible);
    EXPECT_EQ(back.dockedTo, "FMBottomDock");
    EXPECT_EQ(back.dockPos, 120);

    ini.writeInteger("ViewToolbar", "Rev", 1999);
    app::ToolbarPlacement untouched;
    EXPECT_FALSE(app::readToolbarPlacement(ini, "ViewToolbar", untouched));
    EXPECT_TRUE(untouched.visible);
    EXPECT_FALSE(app::readToolbarPlacement(ini, "NoSuchToolbar", untouched));
}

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

namespace {
base::IniFile profileOf(const char* text) {
    base::IniFile ini(base::IniFile::Mode::PrivateProfile);
    ini.parse(text);
    return ini;
}
}  // namespace

TEST(DockLayout, WritesEveryKeyInOrderAndReadsItBack) {
    app::ToolbarPlacement s;
    s.visible = false;
    s.dockedTo = "BrowseDock";
    s.lastDock = "BrowseDock";
    s.dockRow = 1;
    s.dockPos = 23;
    s.floatLeft = -5;
    s.floatTop = 40;
    s.floatRightX = 300;
    base::IniFile ini;
    app::writeToolbarPlacement(ini, "BrowseToolbar", s);
    EXPECT_EQ(ini.serialize(),
              "[BrowseToolbar]\nRev=2000\nVisible=0\nDockedTo=BrowseDock\nLastDock=BrowseDock\nDockRow=1\n"
              "DockPos=23\nFloatLeft=-5\nFloatTop=40\nFloatRightX=300\n");
    app::ToolbarPlacement back;
    ASSERT_TRUE(app::readToolbarPlacement(ini, "browsetoolbar", back));
    EXPECT_EQ(back, s);
}

TEST(DockLayout, MissingSectionOrOtherRevisionIsIgnored) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"no section", "[Other]\nRev=2000\n"},
        {"no revision", "[BrowseToolbar]\nVisible=0\n"},
        {"older revision", "[BrowseToolbar]\nRev=1999\nVisible=0\n"},
        {"revision not a number", "[BrowseToolbar]\nRev=two\nVisible=0\n"},
    };
    for (const Case& c : cases) {
        app::ToolbarPlacement p;
        EXPECT_FALSE(app::readToolbarPlacement(profileOf(c.text), "BrowseToolbar", p)) << c.name;
    }
}

TEST(DockLayout, MissingKeysKeepDefaults) {
    app::ToolbarPlacement s;
    ASSERT_TRUE(app::readToolbarPlacement(profileOf("[BrowseToolbar]\nRev=2000\nDockedTo=+\nDockPos=x\n"),
                                          "BrowseToolbar", s));
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.floating());
    EXPECT_EQ(s.dockPos, 0);
    EXPECT_EQ(s.lastDock, "");
}
