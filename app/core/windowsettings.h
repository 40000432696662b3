#pragma once
// What the main window keeps for itself: placement and state, the pages'
// order and the last page, the tray option and the launch splitter.
#include <array>

namespace app {

// Pages whose position is stored.
constexpr int kPositionedPageCount = 5;

struct Placement {
    int left, top, width, height;
};

struct WindowSettings {
    Placement placement{302, 67, 948, 633};
    int winState = 0;  // as stored; other values restore like 0 without the placement
    int lastTab = 0;
    std::array<int, kPositionedPageCount> pageIndex{0, 1, 2, 3, 5};
    bool useTray = false;
    // The launch splitter.
    bool hideSplitter = false;
    bool splitterOpen = false;
    int lSplitPos = 178;
};

}  // namespace app
