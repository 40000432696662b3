#pragma once
// Hints ("short|long") are set through the tools' helper, shared by every
// window; this adds what only the main window needs.
#include "tools/ui/hints.h"

class QWidget;

namespace app::ui {

using tools::ui::setHint;

// Tooltips of the widget and all its children stay visible this long.
void setToolTipDurationRecursive(QWidget* root, int milliseconds);

}  // namespace app::ui
