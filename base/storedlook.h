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

enum class FontStyle { None, Bold, Italic, BoldItalic };
// Exactly the four written spellings, case-sensitive; anything else is no style.
std::optional<FontStyle> parseFontStyle(const std::string& text);
const char* fontStyleText(FontStyle style);

}  // namespace base
