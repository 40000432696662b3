#pragma once
// Line breaks of the editor's files. On reading, CR LF, LF, CR and LF CR each
// end a line (taken greedily from the left, so CR LF is one break, not two).
// A file is written back with the break it was read with, the first one
// found; a file without any break, and a new document, take LF, this
// platform's own.
#include <cstddef>
#include <string_view>

namespace editor {

enum class LineBreak { CrLf, Lf, Cr, LfCr };

constexpr LineBreak kNewDocumentBreak = LineBreak::Lf;

std::string_view breakText(LineBreak lineBreak);

// Calls onLine(std::string_view) for every line of `text`, in order; a text
// that ends with a break ends with an empty line, and an empty text is one
// empty line. Returns the first break found (kNewDocumentBreak when none).
template <class OnLine>
LineBreak splitLines(std::string_view text, OnLine&& onLine) {
    bool found = false;
    LineBreak first = kNewDocumentBreak;
    const char* p = text.data();
    const char* end = p + text.size();
    const char* lineStart = p;
    while (p < end) {
        const char c = *p;
        if (c != '\n' && c != '\r') {
            ++p;
            continue;
        }
        LineBreak br;
        const char* next = p + 1;
        if (c == '\r') {
            br = LineBreak::Cr;
            if (next < end && *next == '\n') { br = LineBreak::CrLf; ++next; }
        } else {
            br = LineBreak::Lf;
            if (next < end && *next == '\r') { br = LineBreak::LfCr; ++next; }
        }
        if (!found) { first = br; found = true; }
        onLine(std::string_view(lineStart, std::size_t(p - lineStart)));
        p = lineStart = next;
    }
    onLine(std::string_view(lineStart, std::size_t(end - lineStart)));
    return first;
}

}  // namespace editor
