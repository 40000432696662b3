/*
 * Maps FontStyle to and from its four stored spellings. Parsing returns nullopt for any other
 * text, such as "bold".
 */
#include "base/storedlook.h"

namespace base {

std::optional<FontStyle> parseFontStyle(const std::string& text) {
    if (text == "None") return FontStyle::None;
    if (text == "Bold") return FontStyle::Bold;
    if (text == "Italic") return FontStyle::Italic;
    if (text == "BoldItalic") return FontStyle::BoldItalic;
    return std::nullopt;
}

const char* fontStyleText(FontStyle style) {
    switch (style) {
    case FontStyle::Bold: return "Bold";
    case FontStyle::Italic: return "Italic";
    case FontStyle::BoldItalic: return "BoldItalic";
    // None shares the final return, which also serves any value outside the four enumerators.
    case FontStyle::None: break;
    }
    return "None";
}

}  // namespace base
