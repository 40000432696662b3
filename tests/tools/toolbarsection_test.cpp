/*
 * Tests that ToolbarSection writes itself to an INI section and reads itself back. write puts
 * Rev=2000 first and then every key in a fixed order. read finds the section without regard to the
 * case of its name. It returns an empty result when the section is missing or Rev is absent, not a
 * number or 1999. Keys that are missing or cannot be parsed keep their defaults.
 */
#include "tools/core/toolbarsection.h"

#include "base/inifile.h"

#include <gtest/gtest.h>

using tools::ToolbarSection;

namespace {
base::IniFile iniOf(const char* text) {
    // Test INI text is parsed in PrivateProfile mode.
    base::IniFile ini(base::IniFile::Mode::PrivateProfile);
    ini.parse(text);
    return ini;
}
}  // namespace

TEST(ToolbarSection, WritesEveryKeyInOrder) {
    ToolbarSection s;
    s.visible = false;
    s.dockedTo = "BrowseDock";
    s.lastDock = "BrowseDock";
    s.dockRow = 1;
    s.dockPos = 23;
    s.floatLeft = -5;
    s.floatTop = 40;
    s.floatRightX = 300;
    base::IniFile ini;
    s.write(ini, "BrowseToolbar");
    EXPECT_EQ(ini.serialize(),
              "[BrowseToolbar]\nRev=2000\nVisible=0\nDockedTo=BrowseDock\nLastDock=BrowseDock\nDockRow=1\n"
              "DockPos=23\nFloatLeft=-5\nFloatTop=40\nFloatRightX=300\n");
    // Asking for the lowercase name finds "[BrowseToolbar]", and the read gives back every field
    // as written.
    EXPECT_EQ(ToolbarSection::read(ini, "browsetoolbar"), s);
}

TEST(ToolbarSection, MissingSectionOrOtherRevisionIsIgnored) {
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
    for (const Case& c : cases) EXPECT_FALSE(ToolbarSection::read(iniOf(c.text), "BrowseToolbar")) << c.name;
}

TEST(ToolbarSection, MissingKeysKeepDefaults) {
    // "+" in DockedTo makes floating() true, and a DockPos that is not a number falls back to 0.
    auto s = ToolbarSection::read(iniOf("[BrowseToolbar]\nRev=2000\nDockedTo=+\nDockPos=x\n"), "BrowseToolbar");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->visible);
    EXPECT_TRUE(s->floating());
    EXPECT_EQ(s->dockPos, 0);
    EXPECT_EQ(s->lastDock, "");
}
