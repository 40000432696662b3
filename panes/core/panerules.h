#pragma once
// Small decisions of the pane controls, kept apart from the widgets.
namespace panes {

// Double click on a tree/list splitter: an open tree is hidden (its width is
// remembered as the restore position); a hidden one comes back at that width.
// Returns the position both splitters move to.
int splitterDoubleClick(int primaryPosition, int& restorePosition);

enum class Gesture { None, Back, Forward };
// Middle-button drag in a list: leftwards by 5 pixels or more goes back,
// rightwards by 5 or more goes forward, shorter moves do nothing.
Gesture middleButtonGesture(int pressX, int releaseX);

}  // namespace panes
