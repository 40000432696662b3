/*
 * UTF-8 decoding, encoding and case helpers built on one decoder, decodeOne, which rejects
 * overlong forms, surrogates, values above U+10FFFF and cut-off sequences. Callers treat a
 * rejected byte differently: isValid fails, codePoints emits U+FFFD and advances one byte, and
 * left counts the byte as one character. Non-ASCII printability and case mapping use a locale
 * created once, C.UTF-8 or, where that is missing, C.
 */
#include "base/utf8.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace base::utf8 {
namespace {

// Decodes one sequence at text[i]; returns its length, 0 when invalid.
size_t decodeOne(std::string_view text, size_t i, char32_t& ch) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ch = c;
        return 1;
    }
    size_t len;
    char32_t min;
    // The lead byte gives the length and the payload bits, and min is the smallest value that
    // needs this length. So C0 80 decodes to 0, which is below 0x80, and is rejected as overlong.
    if ((c & 0xE0) == 0xC0) { len = 2; ch = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; ch = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; ch = c & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is invalid, and nothing past the end is read.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        ch = (ch << 6) | (b(i + k) & 0x3F);
    }
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
    return len;
}

locale_t utf8Locale() {
    // Built once, thread-safely, on first use and kept for the life of the process.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return loc;
}

}  // namespace

size_t decodeAt(std::string_view text, size_t i, char32_t& ch) { return decodeOne(text, i, ch); }

bool isPrintable(char32_t ch) { return iswprint_l(wint_t(ch), utf8Locale()) != 0; }

// Encodes without checking the value. For example, U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 =
// A9.
void append(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(char(ch));
    } else if (ch < 0x800) {
        out.push_back(char(0xC0 | (ch >> 6)));
        out.push_back(char(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(char(0xE0 | (ch >> 12)));
        out.push_back(char(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(char(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (ch >> 18)));
        out.push_back(char(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(char(0x80 | (ch & 0x3F)));
    }
}

bool isValid(std::string_view bytes) {
    char32_t ch;
    for (size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, the usual case, are checked eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // Any byte with the top bit set leaves the word loop, and the full decoder takes over
            // from that word's first byte.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        // The text ended inside ASCII words.
        if (i >= bytes.size()) break;
        size_t n = decodeOne(bytes, i, ch);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    // Each byte yields at most one code point, so the byte count is an upper bound.
    out.reserve(text.size());
    char32_t ch;
    for (size_t i = 0; i < text.size();) {
        size_t n = decodeOne(text, i, ch);
        if (n == 0) {
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(ch);
            i += n;
        }
    }
    return out;
}

std::string fromCodePoints(const std::u32string& cps) {
    std::string out;
    for (char32_t c : cps) append(out, c);
    return out;
}

size_t length(std::string_view text) { return codePoints(text).size(); }

std::string left(std::string_view text, size_t count) {
    char32_t ch;
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) {
        size_t len = decodeOne(text, i, ch);
        // An invalid byte counts as one character, and a valid sequence is never split.
        i += len ? len : 1;
    }
    return std::string(text.substr(0, i));
}

char32_t foldCase(char32_t ch) {
    // ASCII is folded directly, without the locale.
    if (ch < 0x80) return (ch >= 'A' && ch <= 'Z') ? ch + 32 : ch;
    return char32_t(towlower_l(wint_t(ch), utf8Locale()));
}

std::string toLower(std::string_view text) {
    std::string out;
    for (char32_t c : codePoints(text)) append(out, foldCase(c));
    return out;
}

std::string toUpper(std::string_view text) {
    std::string out;
    for (char32_t c : codePoints(text)) {
        if (c < 0x80) append(out, (c >= 'a' && c <= 'z') ? c - 32 : c);
        else append(out, char32_t(towupper_l(wint_t(c), utf8Locale())));
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Fast path for the common pure-ASCII case.
    if (a.size() == b.size()) {
        bool ascii = true;
        for (size_t i = 0; i < a.size(); ++i) {
            unsigned char x = a[i], y = b[i];
            if (x >= 0x80 || y >= 0x80) { ascii = false; break; }
            if (foldCase(x) != foldCase(y)) return false;
        }
        if (ascii) return true;
    }
    auto ca = codePoints(a), cb = codePoints(b);
    if (ca.size() != cb.size()) return false;
    for (size_t i = 0; i < ca.size(); ++i)
        if (foldCase(ca[i]) != foldCase(cb[i])) return false;
    return true;
}

}  // namespace base::utf8
