/*
 * Implements case mapping, word boundaries and find. Folded gives each line, and each part of the
 * needle, a comparable byte view; with case folding on, the view can differ in length from the
 * line. Matches are found in that view and mapped back through toOriginal. findText searches one
 * line at a time for a single-line needle; otherwise matchLinesAt compares a suffix, whole middle
 * lines and a prefix.
 */
#include "editor/core/textops.h"

#include "base/utf8.h"

#include <algorithm>
#include <vector>

namespace editor {
namespace {

std::string mapAscii(std::string_view text, char from, char to, int delta) {
    std::string out(text);
    for (char& c : out)
        if (c >= from && c <= to) c = char(c + delta);
    return out;
}

bool isBoundaryByte(unsigned char c) {
    switch (c) {
    case '\t': case '\n': case '\r': case ' ': case '$': case '%': case '&': case ',': case '.':
    case '/': case ':': case ';': case '<': case '=': case '>':
        return true;
    default:
        return false;
    }
}

// A line as the search sees it: folded when case does not matter, with the
// way back from folded bytes to the line's own bytes.
class Folded {
public:
    // With matchCase the line is used as it is; origin_ stays empty, so positions map one to one.
    Folded(std::string_view text, bool matchCase) {
        if (matchCase) {
            view_ = text;
            return;
        }
        // ASCII folding keeps the length, so the lowercased copy needs no position table either.
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
        if (ascii) {
            own_ = mapAscii(text, 'A', 'Z', 'a' - 'A');
            view_ = own_;
            return;
        }
        own_.reserve(text.size());
        origin_.reserve(text.size() + 1);
        std::string one;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t n = 1;
            const unsigned char lead = (unsigned char)text[i];
            // The length comes from the lead byte alone; a stray continuation byte is taken as a
            // one-byte piece.
            if (lead >= 0xF0) n = 4;
            else if (lead >= 0xE0) n = 3;
            else if (lead >= 0xC0) n = 2;
            n = std::min(n, text.size() - i);
            const auto cps = base::utf8::codePoints(text.substr(i, n));
            one.clear();
            // A piece that is one valid character is folded; anything else, such as a broken
            // sequence, is copied byte for byte.
            if (cps.size() == 1 && cps[0] != 0xFFFD) base::utf8::append(one, base::utf8::foldCase(cps[0]));
            else one.assign(text.substr(i, n));
            own_ += one;
            // Each folded byte records the line offset where its character starts: if a character
            // at bytes 0-2 folds to one byte, origin_ begins [0, 3, ...].
            origin_.insert(origin_.end(), one.size(), i);
            i += n;
        }
        // The sentinel maps a folded end position to the line's end, so toOriginal(k + n) works
        // for a match at the end.
        origin_.push_back(text.size());
        view_ = own_;
    }

    std::string_view view() const { return view_; }
    std::size_t toOriginal(std::size_t k) const { return origin_.empty() ? k : origin_[k]; }
    std::size_t toFolded(std::size_t col) const {
        if (origin_.empty()) return std::min(col, view_.size());
        // The first folded byte whose source is at or after col; a col inside a character moves to
        // the next character.
        return std::size_t(std::lower_bound(origin_.begin(), origin_.end(), col) - origin_.begin());
    }

private:
    std::string_view view_;
    std::string own_;
    std::vector<std::size_t> origin_;  // empty: folded bytes are the line's bytes
};

bool boundaryBefore(std::string_view line, std::size_t pos) {
    return pos == 0 || isBoundaryByte((unsigned char)line[pos - 1]);
}

bool boundaryAfter(std::string_view line, std::size_t pos) {
    return pos >= line.size() || isBoundaryByte((unsigned char)line[pos]);
}

std::vector<std::string> splitParts(std::string_view needle, bool matchCase) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = needle.find('\n', start);
        // The whole needle is folded one part at a time, exactly as lines are, so folded lines and
        // parts compare byte for byte.
        parts.emplace_back(Folded(needle.substr(start, nl - start), matchCase).view());
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return parts;
}

std::optional<TextRange> findInLine(const TextDocument& doc, std::size_t i, const std::string& needle, TextPos from,
                                    const FindOptions& o) {
    const std::string_view line = doc.line(i);
    const Folded f(line, o.matchCase);
    const std::string_view hay = f.view();
    const std::size_t n = needle.size();
    auto accept = [&](std::size_t k) -> std::optional<TextRange> {
        const std::size_t b = f.toOriginal(k), e = f.toOriginal(k + n);
        // Whole-word tests use the line's own bytes at the mapped positions, not the folded view.
        if (o.wholeWord && !(boundaryBefore(line, b) && boundaryAfter(line, e))) return std::nullopt;
        return TextRange{{i, b}, {i, e}};
    };
    if (o.down) {
        // Only on the line of `from` does the search start at its column; later lines are searched
        // from the start.
        std::size_t start = i == from.line ? f.toFolded(from.col) : 0;
        // A rejected candidate resumes one byte later, so overlapping matches are still tried.
        for (std::size_t k; (k = hay.find(needle, start)) != std::string_view::npos; start = k + 1)
            if (auto r = accept(k)) return r;
        return std::nullopt;
    }
    // Upward, a match must end at or before the column of `from` on its line, or anywhere on
    // earlier lines.
    const std::size_t limit = i == from.line ? f.toFolded(from.col) : hay.size();
    if (limit < n) return std::nullopt;
    // Starting at limit - n keeps the end inside the limit: limit 10 and a needle of 3 try starts
    // at 7 and below.
    for (std::size_t pos = limit - n;;) {
        const std::size_t k = hay.rfind(needle, pos);
        if (k == std::string_view::npos) break;
        if (auto r = accept(k)) return r;
        // Stops at 0 because pos = k - 1 would wrap around.
        if (k == 0) break;
        pos = k - 1;
    }
    return std::nullopt;
}

// A match over several lines starting in line i: the end of line i, whole
// middle lines, the start of the last line.
std::optional<TextRange> matchLinesAt(const TextDocument& doc, std::size_t i, const std::vector<std::string>& parts,
                                      const FindOptions& o) {
    const std::size_t k = parts.size() - 1;
    const std::string_view first = doc.line(i);
    const Folded f0(first, o.matchCase);
    // The first part must end line i, middle parts must equal whole lines, and the last part must
    // start line i + k.
    if (!f0.view().ends_with(parts[0])) return std::nullopt;
    for (std::size_t j = 1; j < k; ++j)
        if (Folded(doc.line(i + j), o.matchCase).view() != parts[j]) return std::nullopt;
    const std::string_view last = doc.line(i + k);
    const Folded fk(last, o.matchCase);
    if (!fk.view().starts_with(parts[k])) return std::nullopt;
    // The match starts where the first part begins in the folded view and ends after the last
    // part, both mapped back to line bytes.
    const std::size_t b = f0.toOriginal(f0.view().size() - parts[0].size());
    const std::size_t e = fk.toOriginal(parts[k].size());
    if (o.wholeWord && !(boundaryBefore(first, b) && boundaryAfter(last, e))) return std::nullopt;
    return TextRange{{i, b}, {i + k, e}};
}

}  // namespace

std::string asciiUpper(std::string_view text) { return mapAscii(text, 'a', 'z', 'A' - 'a'); }
std::string asciiLower(std::string_view text) { return mapAscii(text, 'A', 'Z', 'a' - 'A'); }

// Without the ch < 0x80 test the cast would cut U+012C down to 0x2C, a comma.
bool isWordBoundary(char32_t ch) { return ch < 0x80 && isBoundaryByte((unsigned char)ch); }

TextRange wordAt(const TextDocument& doc, TextPos caret) {
    caret = doc.clamp(caret);
    const std::string_view line = doc.line(caret.line);
    std::size_t b = caret.col, e = caret.col;
    while (b > 0 && !isBoundaryByte((unsigned char)line[b - 1])) --b;
    while (e < line.size() && !isBoundaryByte((unsigned char)line[e])) ++e;
    return {{caret.line, b}, {caret.line, e}};
}

std::string proposedFindText(const TextDocument& doc, TextRange selection, TextPos caret, const std::string& previous) {
    if (selection.empty()) {
        const TextRange w = wordAt(doc, caret);
        return doc.text(w.from, w.to);
    }
    std::string selected = doc.text(selection.from, selection.to);
    // The limit counts characters, not bytes.
    return base::utf8::length(selected) < 64 ? selected : previous;
}

std::optional<TextRange> findText(const TextDocument& doc, std::string_view needle, TextPos from,
                                  const FindOptions& o) {
    if (needle.empty()) return std::nullopt;
    from = doc.clamp(from);
    const std::vector<std::string> parts = splitParts(needle, o.matchCase);
    const std::size_t count = doc.lineCount();
    if (parts.size() == 1) {
        if (o.down) {
            for (std::size_t i = from.line; i < count; ++i)
                if (auto r = findInLine(doc, i, parts[0], from, o)) return r;
        } else {
            // Counts from from.line down to 0; the test i-- > 0 stops before the index wraps.
            for (std::size_t i = from.line + 1; i-- > 0;)
                if (auto r = findInLine(doc, i, parts[0], from, o)) return r;
        }
        return std::nullopt;
    }
    const std::size_t k = parts.size() - 1;
    if (o.down) {
        for (std::size_t i = from.line; i + k < count; ++i)
            if (auto r = matchLinesAt(doc, i, parts, o); r && r->from >= from) return r;
    } else if (from.line >= k) {
        for (std::size_t i = from.line - k + 1; i-- > 0;)
            if (auto r = matchLinesAt(doc, i, parts, o); r && r->to <= from) return r;
    }
    return std::nullopt;
}

std::string dateTimeText(DateTimeKind kind, const std::string& date, const std::string& time) {
    switch (kind) {
    case DateTimeKind::Date: return date;
    case DateTimeKind::Time: return time;
    case DateTimeKind::DateTime: return date + "  " + time;
    }
    return {};
}

}  // namespace editor
