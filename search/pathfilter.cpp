/*
 * Path filters: pattern and text are both decoded from UTF-8 and lower-cased per code point
 * through a table, then matched by a recursive wildcard matcher. passesFilters builds the folder +
 * name text and lets the first matching filter decide.
 */
#include "search/pathfilter.h"

#include "search/chartables.h"

#include "base/pathrules.h"
#include "base/utf8.h"

namespace search {
namespace {

char32_t lower(char32_t c) {
    // The table is consulted only up to U+FFFF; higher code points are kept unchanged.
    if (c > 0xFFFF) return c;
    return CharTables::get().wideLower[c];
}

bool isWild(char32_t c) { return c == U'*' || c == U'?'; }

bool matchFrom(const std::u32string& p, size_t pi, const std::u32string& t, size_t ti) {
    while (pi < p.size()) {
        // Once the text is used up, the match holds only if the rest of the pattern is all
        // wildcards, so "a*?" matches "a".
        if (ti == t.size()) {
            for (; pi < p.size(); ++pi)
                if (!isWild(p[pi])) return false;
            return true;
        }
        const char32_t c = p[pi];
        if (c == U'*') {
            while (pi < p.size() && isWild(p[pi])) ++pi;
            if (pi == p.size()) return true;
            const char32_t literal = p[pi];
            for (size_t q = ti; q < t.size(); ++q)
                if (t[q] == literal && matchFrom(p, pi + 1, t, q + 1)) return true;
            return false;
        }
        if (c != U'?' && c != t[ti]) return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
}

std::u32string folded(std::string_view text) {
    std::u32string out;
    for (char32_t c : base::utf8::codePoints(text)) out.push_back(lower(c));
    return out;
}

}  // namespace

bool filterWildcardMatch(std::string_view pattern, std::string_view text) {
    return matchFrom(folded(pattern), 0, folded(text), 0);
}

bool passesFilters(const std::vector<std::string>& filters, std::string_view folder, std::string_view name) {
    if (filters.empty()) return true;
    std::string text(folder);
    text += name;
    // Appending "." lets the pattern "*." select names without an extension: "foo." matches it,
    // "foo.txt" does not.
    if (base::pathrules::extensionOf(name).empty()) text += '.';
    for (const std::string& f : filters) {
        std::string_view pattern = f;
        bool include = false;
        if (!pattern.empty() && pattern.front() == '>') {
            include = true;
            pattern.remove_prefix(1);
        } else if (!pattern.empty() && pattern.front() == '<') {
            pattern.remove_prefix(1);
        }
        if (filterWildcardMatch(pattern, text)) return include;
    }
    return true;
}

}  // namespace search
