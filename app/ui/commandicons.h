#pragma once
// Icons for the commands on toolbar buttons: the desktop's icon theme by its
// standard names, with Qt's own standard icons where the theme has none.
#include "base/commands.h"

#include <QIcon>

class QStyle;

namespace app::ui {

// Picks the freedesktop theme "Adwaita" when the session names no theme (as
// outside a desktop session), so that the standard names resolve.
void chooseIconTheme();

// A null icon when neither the theme nor the style has one for the command.
QIcon commandIcon(base::Command id, const QStyle* style);

}  // namespace app::ui
