#include "launch/core/tabstripmodel.h"

#include "base/utf8.h"

#include <gtest/gtest.h>

using launch::TabExtent;
using launch::TabStripModel;

namespace {

// Six pixels per character; margins 5 and 5, edges 9: the first caption
// starts at 14 and each next one 9 pixels after the previous caption ends.
struct Strip {
    TabStripModel model{[](std::string_view s) { return int(base::utf8::length(s)) * 6; }};
    std::vector<int> changes;  // indexes asked for
    int clicks = 0;
    bool allow = true;

    Strip(std::vector<std::string> captions, int width) {
        model.onChange = [this](int v) {
            changes.push_back(v);
            return allow;
        };
        model.onClick = [this] { ++clicks; };
        model.setScrollerWidth(30);
        model.setTabHeight(20);
        model.setSize(width, 21);
        model.addStrings(captions);
    }
    std::vector<int> visible() const {
        std::vector<int> out;
        for (const TabExtent& t : model.visibleExtents()) out.push_back(t.index);
        return out;
    }
};

// Captions of 4 characters (24 px): tab i starts at 14 + 33 i and ends 24 later.
const std::vector<std::string> kSix = {"Main", "Tool", "Game", "Docs", "Misc", "Work"};

}  // namespace

TEST(TabStripModel, TabsTakeTheirCaptionWidthAndFitBeforeTheRightLimit) {
    // All six end (edge included) at 14 + 6*33 = 212: with end margin 5 they need 217.
    Strip fits(kSix, 217);
    EXPECT_FALSE(fits.model.scrollerVisible());
    EXPECT_EQ(fits.visible(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const auto ext = fits.model.visibleExtents();
    EXPECT_EQ(ext[0].start, 14);
    EXPECT_EQ(ext[1].start, 14 + 24 + 9);
    EXPECT_EQ(ext[5].end(), 14 + 5 * 33 + 24);

    // One pixel less: the scroller appears and takes its width from the limit.
    Strip narrow(kSix, 216);
    EXPECT_TRUE(narrow.model.scrollerVisible());
    // Limit 216 - 5 - 30 = 181: tabs end at 47, 80, 113, 146, 179.
    EXPECT_EQ(narrow.visible(), (std::vector<int>{0, 1, 2, 3, 4}));

    narrow.model.setAutoScroll(false);
    EXPECT_FALSE(narrow.model.scrollerVisible());
    EXPECT_EQ(narrow.model.visibleTabs(), 5);  // 14 + 5*33 = 179 <= 211, the sixth would end at 212

    Strip tooNarrow({"A long caption"}, 40);
    EXPECT_EQ(tooNarrow.model.visibleTabs(), 0);
}

TEST(TabStripModel, TabIndexBoundsAndClearing) {
    Strip s(kSix, 400);
    try {
        s.model.setTabIndex(6);
        FAIL() << "no error";
    } catch (const launch::TabIndexOutOfBounds& e) {
        EXPECT_STREQ(e.what(), "Tab index out of bounds");
    }
    EXPECT_THROW(s.model.setTabIndex(-2), launch::TabIndexOutOfBounds);
    EXPECT_TRUE(s.changes.empty());

    s.model.setTabIndex(2);
    EXPECT_EQ(s.model.tabIndex(), 2);
    s.model.setTabIndex(2);  // the same index: not asked again
    EXPECT_EQ(s.changes, (std::vector<int>{2}));
    s.model.setTabIndex(-1);
    EXPECT_EQ(s.model.tabIndex(), -1);
    EXPECT_EQ(s.clicks, 2);
}

TEST(TabStripModel, RefusedChangeLeavesEverythingAsItWas) {
    Strip s(kSix, 150);  // limit 115: three tabs visible
    s.model.setTabIndex(1);
    s.allow = false;
    s.clicks = 0;
    s.model.setTabIndex(5);
    EXPECT_EQ(s.model.tabIndex(), 1);
    EXPECT_EQ(s.model.firstIndex(), 0);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.changes, (std::vector<int>{1, 5}));
}

TEST(TabStripModel, SelectingAHiddenTabScrollsJustEnoughToShowIt) {
    Strip s(kSix, 150);
    ASSERT_EQ(s.visible(), (std::vector<int>{0, 1, 2}));
    s.model.setTabIndex(4);  // after the last visible tab: it becomes the last visible one
    EXPECT_EQ(s.model.firstIndex(), 2);
    EXPECT_EQ(s.visible(), (std::vector<int>{2, 3, 4}));
    s.model.setTabIndex(3);  // already visible: no scrolling
    EXPECT_EQ(s.model.firstIndex(), 2);
    s.model.setTabIndex(0);  // before FirstIndex: becomes the first
    EXPECT_EQ(s.model.firstIndex(), 0);
}

TEST(TabStripModel, DeletingTabsKeepsTheCurrentTabOrMovesToTheOneBefore) {
    Strip s(kSix, 400);
    s.model.setTabIndex(5);
    s.clicks = 0;
    s.model.remove(5);  // the last caption while current
    EXPECT_EQ(s.model.tabIndex(), 4);
    EXPECT_EQ(s.clicks, 1);

    s.model.remove(0);  // before the current tab: the same caption stays current
    EXPECT_EQ(s.model.tabIndex(), 3);
    EXPECT_EQ(s.model.caption(3), "Misc");
    EXPECT_EQ(s.clicks, 1);

    s.model.setTabIndex(1);
    s.clicks = 0;
    s.model.remove(1);  // the current one in the middle: the next takes its place
    EXPECT_EQ(s.model.tabIndex(), 1);
    EXPECT_EQ(s.clicks, 1);

    s.model.insert(0, "New");  // before the current tab: the same caption stays current
    EXPECT_EQ(s.model.caption(s.model.tabIndex()), "Docs");

    s.model.clear();
    EXPECT_EQ(s.model.tabIndex(), -1);
    EXPECT_EQ(s.model.count(), 0);
}

TEST(TabStripModel, PointsAndPressesMapToTabsCountedFromTheFirstCaption) {
    Strip s(kSix, 150);
    s.model.setFirstIndex(3);  // the fourth caption is the first visible one
    const auto first = s.model.visibleExtents().front();
    ASSERT_EQ(first.start, 14);
    EXPECT_EQ(s.model.tabAtPoint(first.start + 1, 5), 3);
    EXPECT_EQ(s.model.tabAtPoint(first.end() + 3, 5), -1);  // between two captions
    EXPECT_EQ(s.model.tabAtPoint(20, -1), -1);
    EXPECT_EQ(s.model.tabAtPoint(20, 22), -1);  // below the client height
    EXPECT_EQ(s.model.tabAtPoint(20, 21), 3);

    // A press is widened by 3 pixels in the upper half of the row, 4 in the lower
    // (where the widened extents of neighbours meet).
    struct Press {
        int x, y, tab;
    };
    const Press presses[] = {
        {first.start - 3, 2, 3},  {first.start - 4, 2, -1}, {first.end() + 3, 9, 3},
        {first.end() + 4, 9, -1}, {first.start - 4, 10, 3}, {first.end() + 4, 20, 3},
        {first.end() + 5, 15, 4},  {first.end() + 5, 5, -1}, {first.start, 21, -1},  {first.start, -1, -1},
    };
    for (const Press& p : presses) EXPECT_EQ(s.model.tabForPress(p.x, p.y), p.tab) << p.x << "," << p.y;
}

TEST(TabStripModel, TheScrollerMovesOneTabAtATimeWithinTheCaptions) {
    Strip s(kSix, 150);
    EXPECT_FALSE(s.model.canScrollLeft());
    EXPECT_TRUE(s.model.canScrollRight());
    for (int i = 0; i < 10; ++i) s.model.scrollRight();
    EXPECT_EQ(s.model.firstIndex(), 3);  // 3, 4, 5 visible: the last caption is shown
    EXPECT_FALSE(s.model.canScrollRight());
    s.model.scrollLeft();
    EXPECT_EQ(s.model.firstIndex(), 2);

    s.model.setFirstIndex(6);  // out of range: ignored
    s.model.setFirstIndex(-1);
    EXPECT_EQ(s.model.firstIndex(), 2);

    s.model.setSize(400, 21);  // everything fits now: no tab stays hidden
    EXPECT_EQ(s.model.firstIndex(), 0);
    EXPECT_FALSE(s.model.canScrollRight());
}

TEST(TabStripModel, AcceleratorsAndShownCaptions) {
    EXPECT_EQ(TabStripModel::shownText("&Tools"), "Tools");
    EXPECT_EQ(TabStripModel::shownText("R&&D"), "R&D");
    EXPECT_EQ(TabStripModel::shownText("end&"), "end&");
    EXPECT_EQ(TabStripModel::accelerator("R&&D"), std::nullopt);
    EXPECT_EQ(TabStripModel::accelerator("Ga&mes"), U'm');
    EXPECT_EQ(TabStripModel::accelerator("&Übung"), U'ü');

    Strip s({"Main", "&Tools", "Ga&mes", "&Texts", "&Übung"}, 400);
    EXPECT_EQ(s.model.tabForAccelerator(U'T'), 1);  // the first of two
    EXPECT_EQ(s.model.tabForAccelerator(U'm'), 2);
    EXPECT_EQ(s.model.tabForAccelerator(U'Ü'), 4);
    EXPECT_EQ(s.model.tabForAccelerator(U'x'), -1);
}
