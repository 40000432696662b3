/*
 * Pure rules for the splitter double-click and the middle-button drag gesture.
 */
#include "panes/core/panerules.h"

namespace panes {

// Toggles the pane: a nonzero position is remembered and collapsed to 0, and a position of 0 is
// restored from the remembered one.
int splitterDoubleClick(int primaryPosition, int& restorePosition) {
    if (primaryPosition != 0) {
        restorePosition = primaryPosition;
        return 0;
    }
    return restorePosition;
}

Gesture middleButtonGesture(int pressX, int releaseX) {
    // The threshold is 5 pixels. Example: a press at 100 and a release at 95 give Back, while a
    // release anywhere from 96 to 104 gives None.
    if (releaseX <= pressX - 5) return Gesture::Back;
    if (releaseX >= pressX + 5) return Gesture::Forward;
    return Gesture::None;
}

}  // namespace panes
