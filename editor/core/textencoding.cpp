/*
 * Converts between file bytes and the editor's UTF-8 text for each Encoding. The mark is detected
 * or produced here, decodeText turns a payload into UTF-8 and encodeText does the reverse, and
 * both append to the caller's string. UTF-16 passes through the utf16 helpers and Windows-1252
 * through the code page table.
 */
#include "editor/core/textencoding.h"

#include "base/codepage.h"
#include "base/utf8.h"
#include "editor/core/utf16.h"

namespace editor {

// Only a mark at the very start counts; input shorter than a mark, the empty view included, gives
// Utf8.
Encoding encodingFromMark(std::string_view b) {
    if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") return Encoding::Utf8Bom;
    if (b.size() >= 2 && b.substr(0, 2) == "\xFF\xFE") return Encoding::Utf16LE;
    if (b.size() >= 2 && b.substr(0, 2) == "\xFE\xFF") return Encoding::Utf16BE;
    return Encoding::Utf8;
}

std::string_view byteOrderMark(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8Bom: return "\xEF\xBB\xBF";
    case Encoding::Utf16LE: return "\xFF\xFE";
    case Encoding::Utf16BE: return "\xFE\xFF";
    case Encoding::Utf8:
    case Encoding::Ansi: break;
    }
    // Utf8 and Ansi have no mark, so callers can skip size() bytes of the empty view without a
    // special case.
    return {};
}

const char* encodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return "UTF-8";
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: return "UTF-16";
    case Encoding::Ansi: return "Windows-1252";
    }
    return "";
}

void decodeText(Encoding encoding, std::string_view payload, std::string& out) {
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        // Valid input is appended unchanged; otherwise every code point is rebuilt, which is where
        // invalid sequences turn into U+FFFD.
        if (base::utf8::isValid(payload)) {
            out.append(payload);
        } else {
            for (char32_t ch : base::utf8::codePoints(payload)) base::utf8::append(out, ch);
        }
        return;
    case Encoding::Ansi: out += base::codepage::decode(base::codepage::CodePage::Cp1252, payload); return;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool big = encoding == Encoding::Utf16BE;
        // An odd trailing byte is left out of the unit count and is marked after the loop.
        const std::size_t units = payload.size() / 2;
        const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
        // Converted in slices so a large file needs no second full-size copy.
        constexpr std::size_t kSlice = 1 << 16;
        std::u16string slice;
        for (std::size_t start = 0; start < units; start += kSlice) {
            std::size_t n = std::min(kSlice, units - start);
            slice.resize(n);
            for (std::size_t k = 0; k < n; ++k) {
                const unsigned char a = p[2 * (start + k)], b = p[2 * (start + k) + 1];
                slice[k] = big ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
            }
            // A surrogate pair split between two slices stays together.
            if (start + n < units && slice[n - 1] >= 0xD800 && slice[n - 1] <= 0xDBFF) {
                const unsigned char a = p[2 * (start + n)], b = p[2 * (start + n) + 1];
                slice.push_back(big ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
                ++start;
            }
            out += utf16::toUtf8(slice);
        }
        if (payload.size() % 2) base::utf8::append(out, 0xFFFD);
        return;
    }
    }
}

void encodeText(Encoding encoding, std::string_view text, std::string& out, bool* lossless) {
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom: out.append(text); return;
    case Encoding::Ansi: {
        bool exact = true;
        out += base::codepage::encode(base::codepage::CodePage::Cp1252, text, &exact);
        // lossless is only ever cleared here, so a caller's initial true survives a run of exact
        // lines.
        if (!exact && lossless) *lossless = false;
        return;
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool big = encoding == Encoding::Utf16BE;
        const std::u16string units = utf16::toUtf16(text);
        const std::size_t at = out.size();
        // Each unit takes exactly two bytes, so the space is sized once and filled in place.
        out.resize(at + 2 * units.size());
        char* p = out.data() + at;
        for (char16_t u : units) {
            const char hi = char(u >> 8), lo = char(u & 0xFF);
            *p++ = big ? hi : lo;
            *p++ = big ? lo : hi;
        }
        return;
    }
    }
}

}  // namespace editor
