/*
 * Tests two pure pane rules. splitterDoubleClick toggles a splitter between hidden and the size
 * saved in its in/out argument. middleButtonGesture maps the travel between the press and release
 * positions of the middle button to back, forward or nothing.
 */
#include "panes/core/panerules.h"

#include <gtest/gtest.h>

using namespace panes;

TEST(PaneRules, SplitterDoubleClickHidesThenRestores) {
    int restore = 226;
    // The current 180 replaces 226 in restore and 0 is returned; called again at 0, it returns the
    // saved 180.
    const int hidden = splitterDoubleClick(180, restore);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(restore, 180);
    EXPECT_EQ(splitterDoubleClick(hidden, restore), 180);
}

TEST(PaneRules, MiddleButtonGesture) {
    struct Case { int press; int release; Gesture g; };
    // From 100, a release at 95 or lower is Back and at 105 or higher is Forward; anything from 96
    // to 104 is None.
    const Case cases[] = {
        {100, 50, Gesture::Back}, {100, 95, Gesture::Back},     {100, 96, Gesture::None},
        {100, 100, Gesture::None}, {100, 104, Gesture::None},   {100, 105, Gesture::Forward},
        {100, 400, Gesture::Forward},
    };
    for (const auto& c : cases) EXPECT_EQ(middleButtonGesture(c.press, c.release), c.g) << c.press << "->" << c.release;
}
