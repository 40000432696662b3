/*
 * Converts colours and fonts between the form the settings file keeps and Qt's types. toQColor
 * checks the top byte: when it is 0xFF, the low byte selects a palette role, so the colour follows
 * the current theme; otherwise the value is unpacked as blue, green and red bytes. fromQColor
 * packs in the same byte order and never produces the system-colour form.
 */
#include "app/ui/storedcolor.h"

#include <QPalette>

namespace app::ui {

QColor toQColor(StoredColor stored, const QPalette& palette) {
    const uint32_t v = uint32_t(stored);
    if ((v & 0xFF000000u) == 0xFF000000u) {
        // Indexes not listed here fall back to the palette's Window colour.
        switch (v & 0xFFu) {
        case 5: return palette.color(QPalette::Base);         // window background
        case 8: return palette.color(QPalette::Text);         // window text
        case 15: return palette.color(QPalette::Button);      // button face
        case 2:                                               // active caption
        case 13: return palette.color(QPalette::Highlight);   // highlight
        default: return palette.color(QPalette::Window);
        }
    }
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

StoredColor fromQColor(const QColor& c) {
    return StoredColor((uint32_t(c.blue()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.red()));
}

QFont toQFont(const std::string& name, int pointSize, FontStyle style) {
    QFont f(QString::fromStdString(name));
    // A size of zero or below keeps the default size of the QFont.
    if (pointSize > 0) f.setPointSize(pointSize);
    f.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    f.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    return f;
}

void installFontSubstitutions() {
    // Substitutions are process-wide and only matter if installed before the fonts are used.
    QFont::insertSubstitution("MS Sans Serif", "Sans Serif");
    QFont::insertSubstitution("Tahoma", "Sans Serif");
    QFont::insertSubstitution("Segoe UI", "Sans Serif");
    QFont::insertSubstitution("Terminal", "Monospace");
    QFont::insertSubstitution("Courier New", "Monospace");
}

}  // namespace app::ui
