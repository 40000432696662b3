#pragma once
// The small name dialog of the tab commands: a caption, a label and one name
// box whose text is selected. It answers with OK or not and the box's text
// either way (the tab commands select a tab by that text even after Cancel).
#include "launch/core/quicklaunchtabs.h"

class QWidget;

namespace launch::ui {

NameAnswer askTabName(QWidget* parent, const NameRequest& request);

}  // namespace launch::ui
