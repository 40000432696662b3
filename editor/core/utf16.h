#pragma once
// UTF-8 <-> UTF-16 for the editor's text. A UTF-16 file may hold a lone
// surrogate, and the editor must write it back unchanged: inside the editor
// such a unit is kept as its three-byte UTF-8 form (as WTF-8 does), and both
// directions below carry it through. Everything else is plain UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace editor::utf16 {

// Number of UTF-16 units `text` becomes.
std::size_t length(std::string_view text);
// Writes length(text) units to out.
void toUtf16(std::string_view text, char16_t* out);
std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);

// Byte offset in `text` of UTF-16 unit `unit` (clamped to the end), and back.
// A unit inside a surrogate pair maps to the start of its character.
std::size_t byteOffset(std::string_view text, std::size_t unit);
std::size_t unitOffset(std::string_view text, std::size_t byte);

}  // namespace editor::utf16
