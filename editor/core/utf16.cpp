#include "editor/core/utf16.h"

#include "base/utf8.h"

namespace editor::utf16 {
namespace {

// Length of the UTF-8 sequence starting with `lead`, and the UTF-16 units it
// stands for. The text inside the editor is always well formed (decoded on
// load, converted from UTF-16 on input), so only the lead byte is looked at.
inline std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

inline std::size_t unitsOf(std::size_t seqLen) { return seqLen == 4 ? 2 : 1; }

}  // namespace

std::size_t length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        units += unitsOf(n);
        i += n;
    }
    return units;
}

void toUtf16(std::string_view text, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *out++ = c;
            ++i;
            continue;
        }
        const std::size_t n = sequenceLength(c);
        if (i + n > size) {  // cut short: cannot happen in editor text, but never read past the end
            *out++ = 0xFFFD;
            break;
        }
        char32_t ch;
        if (n == 2) ch = (char32_t(c & 0x1F) << 6) | (p[i + 1] & 0x3F);
        else if (n == 3) ch = (char32_t(c & 0x0F) << 12) | (char32_t(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
        else
            ch = (char32_t(c & 0x07) << 18) | (char32_t(p[i + 1] & 0x3F) << 12) | (char32_t(p[i + 2] & 0x3F) << 6) |
                 (p[i + 3] & 0x3F);
        if (ch >= 0x10000) {
            ch -= 0x10000;
            *out++ = char16_t(0xD800 + (ch >> 10));
            *out++ = char16_t(0xDC00 + (ch & 0x3FF));
        } else {
            *out++ = char16_t(ch);  // a lone surrogate comes back as itself
        }
        i += n;
    }
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out(length(text), u'\0');
    toUtf16(text, out.data());
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        base::utf8::append(out, ch);  // a lone surrogate takes the three-byte form
    }
    return out;
}

std::size_t byteOffset(std::string_view text, std::size_t unit) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        units += unitsOf(n);
        if (units > unit) return i;
        i += n;
    }
    return text.size();
}

std::size_t unitOffset(std::string_view text, std::size_t byte) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size() && i < byte;) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        units += unitsOf(n);
        i += n;
    }
    return units;
}

}  // namespace editor::utf16
