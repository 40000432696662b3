/*
 * Tests RecentList, a most-recent-first list with a maximum size that is stored in an IniFile
 * section as keys MRU1, MRU2 and so on. Path lists expand each entry to its full form and compare
 * with case. Text lists keep entries as typed and compare without case. Adding an entry already
 * present moves it to the top, and choosing an entry reports it through onChoose and also moves it
 * up.
 */
#include "base/recentlist.h"
#include "base/inifile.h"

#include <gtest/gtest.h>

using base::RecentList;

namespace {
std::vector<std::string> v(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
}

TEST(RecentList, AddMovesExistingToTopAndDropsBeyondMaximum) {
    RecentList list("FMMRUList", 3, RecentList::Kind::Paths);
    for (const char* p : {"/a", "/b", "/c"}) list.add(p);
    EXPECT_EQ(list.items(), v({"/c", "/b", "/a"}));
    list.add("/a");
    // Adding /a again moves it to the top instead of adding a copy.
    EXPECT_EQ(list.items(), v({"/a", "/c", "/b"}));
    list.add("/d");
    // The fourth entry pushes out /b, the oldest of the three places.
    EXPECT_EQ(list.items(), v({"/d", "/a", "/c"}));
    list.add("/d/../a/");  // expanded to its full form first
    EXPECT_EQ(list.items(), v({"/a", "/d", "/c"}));
}

TEST(RecentList, PathsCompareByCaseTextsIgnoreIt) {
    // Two spellings of a path name two folders on this system; masks are just text.
    RecentList paths("FMMRUList", 9, RecentList::Kind::Paths);
    paths.add("/tmp/x");
    paths.add("/tmp/X");
    EXPECT_EQ(paths.items().size(), 2u);

    RecentList masks("EXTMRUList", 9, RecentList::Kind::Text);
    for (const char* m : {"*.txt", "*.doc", "*.cpp"}) masks.add(m);
    masks.add("*.TXT");  // third place, other case: moves to the top with the new spelling
    EXPECT_EQ(masks.items(), v({"*.TXT", "*.cpp", "*.doc"}));
    masks.add("rel");  // text lists keep entries as typed
    EXPECT_EQ(masks.items().front(), "rel");
}

TEST(RecentList, SaveDeletesKeysBeyondTheCurrentCount) {
    base::IniFile ini;
    RecentList list("FAVMRUList", 9, RecentList::Kind::Paths);
    for (int i = 9; i >= 1; --i) list.add("/f" + std::to_string(i));
    list.save(ini);
    EXPECT_EQ(ini.keys("FAVMRUList").size(), 9u);
    RecentList shorter("FAVMRUList", 9, RecentList::Kind::Paths);
    for (const char* p : {"/z", "/y", "/x"}) shorter.add(p);
    shorter.save(ini);
    // Keys MRU4 to MRU9 left by the longer save are deleted, and MRU1 holds the most recent entry.
    EXPECT_EQ(ini.keys("FAVMRUList"), v({"MRU1", "MRU2", "MRU3"}));
    EXPECT_EQ(ini.readString("FAVMRUList", "MRU1", ""), "/x");
}

TEST(RecentList, LoadSkipsEmptyValuesAndStopsAtTheMaximum) {
    base::IniFile ini;
    ini.parse("[TEMRUList]\nMRU1=/a\nMRU2=\nMRU3=/c\nMRU6=/beyond\n");
    RecentList list("TEMRUList", 5, RecentList::Kind::Paths);
    list.add("/old");
    list.load(ini);
    // load replaces what the list held before; the empty MRU2 is skipped, and MRU6 lies beyond the
    // maximum of 5.
    EXPECT_EQ(list.items(), v({"/a", "/c"}));
}

TEST(RecentList, MenuCaptionsAndChoose) {
    RecentList list("BrowseMRUList", 12, RecentList::Kind::Paths);
    for (int i = 11; i >= 1; --i) list.add("/f" + std::to_string(i));
    list.add("/R&D");
    auto captions = list.menuCaptions();
    ASSERT_EQ(captions.size(), 12u);
    // The ampersand in the entry is doubled so that it shows as text, and the accelerator follows
    // the position: 1 to 9, then letters from A.
    EXPECT_EQ(captions[0], "&1 /R&&D");
    EXPECT_EQ(captions[8], "&9 /f8");
    EXPECT_EQ(captions[9], "&A /f9");
    EXPECT_EQ(captions[11], "&C /f11");

    std::string chosen;
    list.onChoose = [&](const std::string& e) { chosen = e; };
    // choose takes a zero-based index, so 3 is /f3 here; the entry is reported and moved to the
    // top.
    list.choose(3);
    EXPECT_EQ(chosen, "/f3");
    EXPECT_EQ(list.items().front(), "/f3");
    list.choose(99);  // out of range: nothing
    EXPECT_EQ(chosen, "/f3");
}
