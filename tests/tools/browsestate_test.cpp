/*
 * Tests BrowseState against a real recent list of twelve entries: the selected folder versus the
 * shown path, adding to the list on confirm, newest-first order with the oldest dropped, and
 * removing entries by index or by an existence check.
 */
#include "tools/core/browsestate.h"

#include "base/inifile.h"
#include "tools/core/browsefolder.h"

#include <gtest/gtest.h>

#include <set>

using tools::browse::BrowseState;
using Paths = std::vector<std::string>;

class BrowseStateTest : public ::testing::Test {
protected:
    base::RecentList recent = tools::browse::makeRecentList();
    BrowseState state{recent};

    // Selects and confirms in one step; confirm adds the shown path to recent only while
    // addToRecent is set.
    void choose(const std::string& folder) {
        state.selectFolder(folder);
        state.confirm();
    }
};

TEST_F(BrowseStateTest, NodeWithoutPathCannotBeChosen) {
    state.selectFolder("/data");
    EXPECT_TRUE(state.canChoose());
    state.selectFolder("");
    EXPECT_FALSE(state.canChoose());
    EXPECT_EQ(state.shownPath(), "");
}

TEST_F(BrowseStateTest, ConfirmAddsTheShownPathOnlyWhenAsked) {
    choose("/a");
    EXPECT_EQ(recent.items(), Paths{"/a"});
    state.addToRecent = false;
    choose("/b");
    EXPECT_EQ(recent.items(), Paths{"/a"});
}

TEST_F(BrowseStateTest, ChosenAgainMovesToTopAndThirteenthDropsOldest) {
    for (int i = 1; i <= 12; ++i) choose("/f" + std::to_string(i));
    // After twelve adds, /f12 is first and /f1 last; choosing /f1 again moves it to the front
    // without growing the list.
    choose("/f1");
    EXPECT_EQ(recent.items().front(), "/f1");
    EXPECT_EQ(recent.items().size(), 12u);
    choose("/f13");
    EXPECT_EQ(recent.items().size(), 12u);
    EXPECT_EQ(recent.items().front(), "/f13");
    EXPECT_EQ(recent.items().back(), "/f3");  // "/f2" was the oldest after "/f1" moved up
}

// Folder names differ by letter case on this system: two spellings are two folders.
TEST_F(BrowseStateTest, OtherLetterCaseIsAnotherFolder) {
    choose("/Temp");
    choose("/temp");
    EXPECT_EQ(recent.items(), (Paths{"/temp", "/Temp"}));
}

TEST_F(BrowseStateTest, PickedRecentFolderIsShownWithoutChangingSelection) {
    recent.add("/old");
    recent.add("/new");
    state.selectFolder("/tree");
    // Indexes start at zero in newest-first order, so 1 is /old; 2 is past the end, gives an empty
    // string and leaves the shown path as it was.
    EXPECT_EQ(state.pickRecent(1), "/old");
    EXPECT_EQ(state.shownPath(), "/old");
    EXPECT_EQ(state.selectedFolder(), "/tree");
    EXPECT_EQ(state.pickRecent(2), "");
    EXPECT_EQ(state.shownPath(), "/old");
    state.confirm();
    EXPECT_EQ(recent.items(), (Paths{"/old", "/new"}));
}

TEST_F(BrowseStateTest, DropMissingKeepsOrderOfTheRest) {
    for (const char* p : {"/gone1", "/keep1", "/gone2", "/keep2", "/gone3"}) recent.add(p);
    const std::set<std::string> existing{"/keep1", "/keep2"};
    // The count is of entries removed; the list is newest first, so /keep2 comes before /keep1.
    EXPECT_EQ(state.dropMissing([&](const std::string& p) { return existing.count(p) > 0; }), 3u);
    EXPECT_EQ(recent.items(), (Paths{"/keep2", "/keep1"}));
}

TEST_F(BrowseStateTest, DropMissingCopesWithDuplicatesLoadedFromFile) {
    base::IniFile ini;
    ini.parse("[BrowseMRUList]\nMRU1=/gone\nMRU2=/keep\nMRU3=/gone\n");
    recent.load(ini);
    EXPECT_EQ(state.dropMissing([](const std::string& p) { return p == "/keep"; }), 1u);
    EXPECT_EQ(recent.items(), Paths{"/keep"});
}

TEST_F(BrowseStateTest, RemoveAndClear) {
    for (const char* p : {"/a", "/b", "/c"}) recent.add(p);
    // Index 1 of the newest-first list /c, /b, /a is /b; index 5 is out of range and removes
    // nothing.
    state.removeRecent(1);
    EXPECT_EQ(recent.items(), (Paths{"/c", "/a"}));
    state.removeRecent(5);
    EXPECT_EQ(recent.items().size(), 2u);
    state.clearRecent();
    EXPECT_TRUE(recent.items().empty());
}
