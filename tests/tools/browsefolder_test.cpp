/*
 * Tests how FolderSettings reads and writes its ini section and how the browse recent list is set
 * up. Reading is checked for the defaults kept when the section is missing, section and key names
 * in any letter case, $ and 0x numbers, and fallbacks for bad values; writing is checked for the
 * keys it emits and for leaving UseArchiveName as it was.
 */
#include "tools/core/browsefolder.h"

#include "base/inifile.h"

#include <gtest/gtest.h>

using tools::browse::FolderSettings;
using tools::browse::Placement;

namespace {
base::IniFile iniOf(const char* text) {
    base::IniFile ini(base::IniFile::Mode::PrivateProfile);
    ini.parse(text);
    return ini;
}
}  // namespace

TEST(BrowseFolderSettings, MissingSectionKeepsDesignedValues) {
    FolderSettings s;
    s.read(iniOf("[Orvo]\nWinTop=1\n"));
    EXPECT_EQ(s.placement, (Placement{480, 226, 384, 386}));
    EXPECT_EQ(s.treeHeight, 130);
    EXPECT_FALSE(s.followUnzip);
    EXPECT_FALSE(s.useArchiveName);
}

TEST(BrowseFolderSettings, ReadsEveryKeyWithTheIniNumberRules) {
    FolderSettings s;
    s.read(iniOf("[browsefolder]\nwintop=10\nWinLeft=$14\nWinHeight=0x190\nWinWidth=500\n"
                 "FollowUnzip=7\nUseArchiveName=1\nTreeHeight=222\n"));
    // WinLeft=$14 is hexadecimal 20 and WinHeight=0x190 is 400; placement lists left, top, width
    // and height.
    EXPECT_EQ(s.placement, (Placement{20, 10, 500, 400}));
    EXPECT_EQ(s.treeHeight, 222);
    EXPECT_TRUE(s.followUnzip);
    EXPECT_TRUE(s.useArchiveName);
}

TEST(BrowseFolderSettings, BadNumbersFallBackToCurrentValuesAndOptionsToFalse) {
    FolderSettings s;
    s.placement = {1, 2, 3, 4};
    s.treeHeight = 99;
    s.followUnzip = true;
    s.useArchiveName = true;
    // FollowUnzip=yes reads as false while FollowUnzip=7 in the test above reads as true: a
    // nonzero number turns an option on, and anything else turns it off.
    s.read(iniOf("[BrowseFolder]\nWinTop=high\nWinLeft=\nTreeHeight=12px\nFollowUnzip=yes\n"));
    EXPECT_EQ(s.placement, (Placement{1, 2, 3, 4}));
    EXPECT_EQ(s.treeHeight, 99);
    EXPECT_FALSE(s.followUnzip);
    EXPECT_FALSE(s.useArchiveName);
}

TEST(BrowseFolderSettings, WriteLeavesUseArchiveNameAlone) {
    base::IniFile ini = iniOf("[BrowseFolder]\nUseArchiveName=1\n");
    FolderSettings s;
    s.placement = {5, 6, 700, 800};
    s.treeHeight = 150;
    s.followUnzip = true;
    s.useArchiveName = false;
    s.write(ini);
    EXPECT_EQ(ini.serialize(),
              "[BrowseFolder]\nUseArchiveName=1\nWinTop=6\nWinLeft=5\nWinHeight=800\nWinWidth=700\n"
              "TreeHeight=150\nFollowUnzip=1\n");

    FolderSettings back;
    back.read(ini);
    EXPECT_EQ(back.placement, s.placement);
    EXPECT_EQ(back.treeHeight, 150);
    EXPECT_TRUE(back.followUnzip);
    EXPECT_TRUE(back.useArchiveName);
}

TEST(BrowseFolderSettings, RecentListIsTwelveFullPaths) {
    base::RecentList list = tools::browse::makeRecentList();
    EXPECT_EQ(list.section(), "BrowseMRUList");
    EXPECT_EQ(list.maximum(), 12);
    // The path is normalised on adding: ".." is resolved and the trailing slash dropped.
    list.add("/data/../data/x/");
    EXPECT_EQ(list.items(), std::vector<std::string>{"/data/x"});
}
