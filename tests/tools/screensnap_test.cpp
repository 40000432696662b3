/*
 * Tests snapToEdges, which moves a window rectangle onto an edge of the work area when that edge
 * is within the given distance. The window's size never changes. Both windows just inside and
 * windows partly outside the area count. When the left and right edges both qualify, the left one
 * wins.
 */
#include "tools/core/screensnap.h"

#include <gtest/gtest.h>

using tools::SnapRect;

TEST(ScreenSnap, EdgesWithinFifteenPixels) {
    const SnapRect area{0, 0, 1280, 800};
    struct Case {
        const char* name;
        SnapRect window;
        int left, top;
    };
    const Case cases[] = {
        {"far from every edge", {100, 100, 400, 300}, 100, 100},
        {"near left", {12, 100, 400, 300}, 0, 100},
        {"left just outside", {-15, 100, 400, 300}, 0, 100},
        {"sixteen from left", {16, 100, 400, 300}, 16, 100},
        {"near top", {100, 15, 400, 300}, 100, 0},
        {"near right", {1280 - 400 - 9, 100, 400, 300}, 880, 100},
        {"past right", {1280 - 400 + 10, 100, 400, 300}, 880, 100},
        {"near bottom", {100, 800 - 300 - 15, 400, 300}, 100, 500},
        {"corner", {1275 - 400, 3, 400, 300}, 880, 0},
        {"as wide as the area: left wins", {5, 100, 1275, 300}, 0, 100},
    };
    for (const Case& c : cases) {
        const SnapRect r = tools::snapToEdges(c.window, area, 15);
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.top) << c.name;
        EXPECT_EQ(r.width, c.window.width) << c.name;
    }
}

TEST(ScreenSnap, AreaNotAtOrigin) {
    // Left 1290 is 10 from the area's left at 1280, and top 40 is 10 from its top at 30, so both
    // snap to the area's own origin.
    const SnapRect r = tools::snapToEdges({1290, 40, 300, 200}, {1280, 30, 1024, 768}, 15);
    EXPECT_EQ(r, (SnapRect{1280, 30, 300, 200}));
}
