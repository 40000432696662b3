#pragma once
// The two 8-bit code pages the program speaks: Windows-1252 ("ANSI") and
// CP437 ("OEM"). Fixed tables, no locale dependence. Text inside the program
// is UTF-8; these convert at the edges (zip names, authored INI files, ...).
#include <string>
#include <string_view>

namespace base::codepage {

enum class CodePage { Cp1252, Cp437 };

char32_t toUnicode(CodePage cp, unsigned char byte);
// The byte for a character, or -1 when the code page has none.
int fromUnicode(CodePage cp, char32_t ch);

std::string decode(CodePage cp, std::string_view bytes);
// Unmappable characters become '?'; *lossless tells whether any did.
std::string encode(CodePage cp, std::string_view utf8Text, bool* lossless = nullptr);
bool representable(CodePage cp, std::string_view utf8Text);

// Files authored elsewhere: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
std::string decodeTextFile(std::string_view bytes);

}  // namespace base::codepage
