#pragma once
// Colours and font styles as Orvo's settings file stores them.
#include <cstdint>
#include <optional>
#include <string>

namespace base {

// 0x00BBGGRR for a plain colour, or 0xFF000000 + a system colour index.
using StoredColor = std::int32_t;
constexpr StoredColor kColorWindow = std::int32_t(0xFF000005);      // -16777211
constexpr StoredColor kColorWindowText = std::int32_t(0xFF000008);  // -16777208
constexpr StoredColor kColorHighlight = std::int32_t(0xFF00000D);

// The stored form of a plain colour.
constexpr StoredColor plainColor(int red, int green, int blue) {
    return StoredColor((std::uint32_t(blue & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) | std::uint32_t(red & 0xFF));
}

enum class FontStyle { None, Bold, Italic, BoldItalic };
constexpr FontStyle fontStyleOf(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::None);
}
// Exactly the four written spellings, case-sensitive; anything else is no style.
std::optional<FontStyle> parseFontStyle(const std::string& text);
const char* fontStyleText(FontStyle style);

}  // namespace base
