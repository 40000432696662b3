#pragma once
// Line breaks of the editor's files. On reading, CR LF, LF, CR and LF CR each
// end a line (taken greedily from the left, so CR LF is one break, not two).
// A file is written back with the break it was read with, the first one
// found; a file without any break, and a new document, take LF, this
// platform's own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace editor {

enum class LineBreak { CrLf, Lf, Cr, LfCr };

constexpr LineBreak kNewDocumentBreak = LineBreak::Lf;

std::string_view breakText(LineBreak lineBreak);

// Calls onLine(std::string_view) for every line of `text`, in order; a text
// that ends with a break ends with an empty line, and an empty text is one
// empty line. Returns the first break found (kNewDocumentBreak when none).
namespace detail {
// The first CR or LF at or after p (end when none), eight bytes at a time.
inline const char* nextBreak(const char* p, const char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (p + 8 <= end) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t lf = w ^ (ones * '\n'), cr = w ^ (ones * '\r');
        if (((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs)) break;
        p += 8;
    }
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return p;
}
}  // namespace detail

template <class OnLine>
LineBreak splitLines(std::string_view text, OnLine&& onLine) {
    bool found = false;
    LineBreak first = kNewDocumentBreak;
    const char* p = text.data();
    const char* end = p + text.size();
    const char* lineStart = p;
    while ((p = detail::nextBreak(p, end)) < end) {
        LineBreak br;
        const char* after = p + 1;
        if (*p == '\r') {
            br = LineBreak::Cr;
            if (after < end && *after == '\n') { br = LineBreak::CrLf; ++after; }
        } else {
            br = LineBreak::Lf;
            if (after < end && *after == '\r') { br = LineBreak::LfCr; ++after; }
        }
        if (!found) { first = br; found = true; }
        onLine(std::string_view(lineStart, std::size_t(p - lineStart)));
        p = lineStart = after;
    }
    onLine(std::string_view(lineStart, std::size_t(end - lineStart)));
    return first;
}

}  // namespace editor
