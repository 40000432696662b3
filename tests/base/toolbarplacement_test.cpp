/*
 * Checks that a toolbar placement is stored as an INI section that starts with Rev=2000 and then
 * lists every field in a fixed order. It also checks that the placement is read back only when the
 * section exists and its Rev is exactly 2000. A failed read reports false and leaves the target's
 * defaults alone, and keys that are missing or unparsable also keep their defaults.
 */
#include "base/inifile.h"
#include "base/toolbarplacement.h"

#include <gtest/gtest.h>

TEST(ToolbarPlacement, SectionRoundTripAndRevisionCheck) {
    base::IniFile ini;
    base::ToolbarPlacement p;
    p.visible = false;
    p.dockedTo = "FMBottomDock";
    p.lastDock = "FMBottomDock";
    p.dockRow = 1;
    p.dockPos = 120;
    base::writeToolbarPlacement(ini, "ViewToolbar", p);
    // The float fields were never set, yet they are still written, as 0.
    EXPECT_EQ(ini.serialize(),
              "[ViewToolbar]\nRev=2000\nVisible=0\nDockedTo=FMBottomDock\nLastDock=FMBottomDock\nDockRow=1\n"
              "DockPos=120\nFloatLeft=0\nFloatTop=0\nFloatRightX=0\n");
    base::ToolbarPlacement back;
    ASSERT_TRUE(base::readToolbarPlacement(ini, "ViewToolbar", back));
    EXPECT_FALSE(back.visible);
    EXPECT_EQ(back.dockedTo, "FMBottomDock");
    EXPECT_EQ(back.dockPos, 120);

    // With Rev changed to 1999 the read is refused, and the fresh placement keeps its default of
    // visible = true.
    ini.writeInteger("ViewToolbar", "Rev", 1999);
    base::ToolbarPlacement untouched;
    EXPECT_FALSE(base::readToolbarPlacement(ini, "ViewToolbar", untouched));
    EXPECT_TRUE(untouched.visible);
    EXPECT_FALSE(base::readToolbarPlacement(ini, "NoSuchToolbar", untouched));
}

namespace {
// Builds an IniFile in PrivateProfile mode from literal text, so each case below can describe its
// section as plain text.
base::IniFile profileOf(const char* text) {
    base::IniFile ini(base::IniFile::Mode::PrivateProfile);
    ini.parse(text);
    return ini;
}
}  // namespace

TEST(ToolbarPlacement, WritesEveryKeyInOrderAndReadsItBack) {
    base::ToolbarPlacement s;
    s.visible = false;
    s.dockedTo = "BrowseDock";
    s.lastDock = "BrowseDock";
    s.dockRow = 1;
    s.dockPos = 23;
    s.floatLeft = -5;
    s.floatTop = 40;
    s.floatRightX = 300;
    base::IniFile ini;
    base::writeToolbarPlacement(ini, "BrowseToolbar", s);
    EXPECT_EQ(ini.serialize(),
              "[BrowseToolbar]\nRev=2000\nVisible=0\nDockedTo=BrowseDock\nLastDock=BrowseDock\nDockRow=1\n"
              "DockPos=23\nFloatLeft=-5\nFloatTop=40\nFloatRightX=300\n");
    base::ToolbarPlacement back;
    // The section is asked for in lower case and is still found, so the lookup ignores case.
    // Comparing the whole struct also shows that the negative floatLeft survives the round trip.
    ASSERT_TRUE(base::readToolbarPlacement(ini, "browsetoolbar", back));
    EXPECT_EQ(back, s);
}

TEST(ToolbarPlacement, MissingSectionOrOtherRevisionIsIgnored) {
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
        base::ToolbarPlacement p;
        // Each case lacks either the section or a Rev equal to 2000; a Rev that is not a number
        // counts as not matching.
        EXPECT_FALSE(base::readToolbarPlacement(profileOf(c.text), "BrowseToolbar", p)) << c.name;
    }
}

TEST(ToolbarPlacement, MissingKeysKeepDefaults) {
    base::ToolbarPlacement s;
    // DockPos=x cannot be parsed, so it stays 0, and LastDock is absent, so it stays empty. With
    // DockedTo given as "+", floating() reports true.
    ASSERT_TRUE(base::readToolbarPlacement(profileOf("[BrowseToolbar]\nRev=2000\nDockedTo=+\nDockPos=x\n"),
                                          "BrowseToolbar", s));
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.floating());
    EXPECT_EQ(s.dockPos, 0);
    EXPECT_EQ(s.lastDock, "");
}
