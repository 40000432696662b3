#pragma once
// Colours as the settings file stores them: 0x00BBGGRR for a plain colour,
// 0xFF000000 + index for a system colour, which follows the current palette.
#include "app/core/settingsmodel.h"

#include <QColor>
#include <QFont>

class QPalette;

namespace app::ui {

QColor toQColor(StoredColor stored, const QPalette& palette);
StoredColor fromQColor(const QColor& color);

// Font from the stored name, size in points and style.
QFont toQFont(const std::string& name, int pointSize, FontStyle style);
// Designed font names that this system lacks stand in for its own families.
void installFontSubstitutions();

}  // namespace app::ui
