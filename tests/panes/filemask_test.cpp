/*
 * Checks the file mask filter, each test with a fresh recent list. enter applies the typed text
 * and remembers it, blank text falls back to the star, and recent entries can be chosen again or
 * cleared.
 */
#include "panes/core/filemask.h"

#include <gtest/gtest.h>

using panes::FileMask;

namespace {
// Each test builds its own list, so masks remembered in one test never show up in another.
base::RecentList maskList() { return base::RecentList("EXTMRUList", 9, base::RecentList::Kind::Text); }
}  // namespace

TEST(FileMask, EnterAppliesAndRemembersTheMask) {
    auto recent = maskList();
    FileMask mask(recent);
    EXPECT_EQ(mask.filter(), "*");
    EXPECT_EQ(mask.enter("*.jpg;*.bmp;*.gif"), "*.jpg;*.bmp;*.gif");
    EXPECT_EQ(mask.filter(), "*.jpg;*.bmp;*.gif");
    // Matching ignores case, so *.jpg accepts photo.JPG.
    EXPECT_TRUE(mask.accepts("photo.JPG"));
    EXPECT_TRUE(mask.accepts("x.gif"));
    EXPECT_FALSE(mask.accepts("notes.txt"));
    ASSERT_EQ(recent.items().size(), 1u);
    EXPECT_EQ(recent.items()[0], "*.jpg;*.bmp;*.gif");
}

TEST(FileMask, EmptyOrBlankBoxRestoresStar) {
    for (const char* box : {"", "   "}) {
        auto recent = maskList();
        FileMask mask(recent);
        mask.enter("*.txt");
        EXPECT_EQ(mask.enter(box), "*") << "[" << box << "]";
        EXPECT_EQ(mask.filter(), "*");
        EXPECT_TRUE(mask.accepts("anything"));
        // Only *.txt is in the list; the restored star is not added.
        EXPECT_EQ(recent.items().size(), 1u) << "the star is not remembered";
    }
}

TEST(FileMask, AllFilesAndRecentEntries) {
    auto recent = maskList();
    FileMask mask(recent);
    mask.enter("*.a");
    mask.enter("*.b");
    mask.enter("*.A");  // masks compare without regard to case: moves to the top as typed
    ASSERT_EQ(recent.items(), (std::vector<std::string>{"*.A", "*.b"}));
    EXPECT_EQ(mask.allFiles(), "*");
    EXPECT_TRUE(mask.accepts("x.zzz"));
    // Choosing an entry applies it and moves it to the front of the list.
    EXPECT_EQ(mask.chooseRecent(1), "*.b");
    EXPECT_EQ(mask.filter(), "*.b");
    EXPECT_EQ(recent.items().front(), "*.b");
    // The returned filter is the unchanged current one.
    EXPECT_EQ(mask.chooseRecent(7), "*.b") << "an index beyond the list changes nothing";
    mask.clearList();
    EXPECT_TRUE(recent.items().empty());
    EXPECT_EQ(mask.filter(), "*.b") << "clearing the list keeps the filter";
}

TEST(FileMask, StarDotStarMatchesNamesWithoutDot) {
    auto recent = maskList();
    FileMask mask(recent);
    mask.enter("*.*");
    // *.* also accepts a name that has no dot at all.
    EXPECT_TRUE(mask.accepts("README"));
    mask.enter(" ; ");
    EXPECT_TRUE(mask.accepts("README")) << "a mask of only separators shows everything";
}
