#pragma once
// Minimal UTF-8 helpers for the Qt-free cores.
#include <string>
#include <string_view>
#include <vector>

namespace base::utf8 {

void append(std::string& out, char32_t ch);
// Decodes the sequence that starts at text[i]: its length in bytes, or 0
// when the bytes there are not valid UTF-8.
size_t decodeAt(std::string_view text, size_t i, char32_t& ch);
// What a UTF-8 terminal shows as a character (iswprint in C.UTF-8): false
// for control characters, line and paragraph separators, unassigned ones.
bool isPrintable(char32_t ch);
bool isValid(std::string_view bytes);
// Decodes; an invalid sequence yields U+FFFD per byte.
std::vector<char32_t> codePoints(std::string_view text);
std::string fromCodePoints(const std::u32string& cps);
// Number of code points.
size_t length(std::string_view text);
// The first `count` code points of text.
std::string left(std::string_view text, size_t count);

// Simple case folding for comparisons (ASCII and Latin-1/Latin Extended via towlower in C.UTF-8).
char32_t foldCase(char32_t ch);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace base::utf8
