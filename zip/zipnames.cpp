/*
 * Converts entry names between stored bytes and the program's UTF-8 text. Both directions use a
 * CP437/Windows-1252 round trip, compared without case, to decide whether OEM bytes can stand in
 * for the name. Bytes that are not valid UTF-8 fall back to CP437, so every name yields some text.
 */
#include "zip/zipnames.h"

#include "base/codepage.h"
#include "base/utf8.h"

namespace orvo::zip {
namespace {

// Bytes that are not UTF-8 are read as CP437, where every byte is a
// character: replacing them by U+FFFD would give different entries one name.
std::string asUtf8(std::string_view bytes) {
    if (base::utf8::isValid(bytes)) return std::string(bytes);
    return base::codepage::decode(base::codepage::CodePage::Cp437, bytes);
}

}  // namespace

using base::codepage::CodePage;
namespace cp = base::codepage;

EncodedName encodeName(std::string_view name, TOEMConvert mode) {
    if (mode != TOEMConvert::oemFlexible) return {std::string(name), true};
    std::string ansi = cp::encode(CodePage::Cp1252, name);
    std::string ansiText = cp::decode(CodePage::Cp1252, ansi);
    // A name that Windows-1252 cannot hold is stored as UTF-8.
    if (!base::utf8::equalsNoCase(ansiText, name)) return {std::string(name), true};
    std::string oem = cp::encode(CodePage::Cp437, ansiText);
    std::string oemText = cp::decode(CodePage::Cp437, oem);
    if (!base::utf8::equalsNoCase(oemText, ansiText)) return {std::string(name), true};
    return {oem, false};
}

std::string decodeName(std::string_view bytes, uint16_t flags, uint16_t versionMadeBy, TOEMConvert mode) {
    // UTF-8 is chosen by flag bit 11, by any mode other than oemFlexible, or by the
    // version-made-by bits.
    if ((flags & 0x0800) || mode != TOEMConvert::oemFlexible || (versionMadeBy & 0x0B00) == 0x0B00)
        return asUtf8(bytes);
    std::string oemText = cp::decode(CodePage::Cp437, bytes);
    std::string ansi = cp::encode(CodePage::Cp1252, oemText);
    std::string ansiText = cp::decode(CodePage::Cp1252, ansi);
    std::string back = cp::encode(CodePage::Cp437, ansiText);
    // The ANSI text is used only when mapping it back to CP437 reproduces the OEM text; otherwise
    // the bytes are read as UTF-8 or CP437.
    if (base::utf8::equalsNoCase(cp::decode(CodePage::Cp437, back), oemText)) return ansiText;
    return asUtf8(bytes);
}

std::string withControlsReplaced(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char32_t ch : base::utf8::codePoints(name)) {
        // Covers C0 except NUL, DEL and C1.
        const bool control = (ch >= 0x01 && ch < 0x20) || (ch >= 0x7F && ch < 0xA0);
        base::utf8::append(out, control ? U'_' : ch);
    }
    return out;
}

SplitName splitEntryName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    size_t slash = s.rfind('/');
    // Example: "a\b.txt" gives "a/" and "b.txt", while "dir/" gives "dir/" and an empty file name,
    // which marks a folder.
    if (slash == std::string::npos) return {"", s};
    return {s.substr(0, slash + 1), s.substr(slash + 1)};
}

std::string storedNameOf(std::string_view directory, std::string_view fileName) {
    std::string s(directory);
    s += fileName;
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

}  // namespace orvo::zip
