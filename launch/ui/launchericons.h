#pragma once
// The icon of a shortcut file: the one its launcher names (a theme name or an
// image file), else the icon of what it leads to; a built-in icon when the
// theme has none (there may be no theme at all).
#include <QIcon>
#include <QStyle>

class QString;

namespace launch::ui {

QIcon launcherIcon(const QString& shortcutPath);
// A toolbar or menu icon from the theme, else the style's own.
QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback);

}  // namespace launch::ui
