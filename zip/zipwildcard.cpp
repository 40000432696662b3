#include "zip/zipwildcard.h"

#include "base/utf8.h"

#include <vector>

namespace orvo::zip {
namespace {

using Text = std::vector<char32_t>;

// Matches one character against the set that starts after "<" at p[i]; `end`
// is the index of the closing ">".
bool inSet(const Text& p, size_t i, size_t end, char32_t c) {
    bool negate = false;
    if (i < end && (p[i] == U'!' || p[i] == U'^')) {
        negate = true;
        ++i;
    }
    bool found = false;
    while (i < end) {
        char32_t lo = base::utf8::foldCase(p[i]);
        char32_t hi = lo;
        if (i + 2 < end && p[i + 1] == U'-') {
            hi = base::utf8::foldCase(p[i + 2]);
            i += 3;
        } else {
            ++i;
        }
        if (c >= lo && c <= hi) found = true;
    }
    return found != negate;
}

// Recursive with memo-free backtracking limited to the star positions; names
// are short, so the simple form is fast enough.
bool matchFrom(const Text& p, size_t pi, const Text& n, size_t ni) {
    while (pi < p.size()) {
        const char32_t pc = p[pi];
        if (pc == U'*') {
            while (pi < p.size() && p[pi] == U'*') ++pi;
            if (pi == p.size()) return true;
            for (size_t k = ni; k <= n.size(); ++k)
                if (matchFrom(p, pi, n, k)) return true;
            return false;
        }
        if (ni >= n.size()) return false;
        const char32_t nc = base::utf8::foldCase(n[ni]);
        if (pc == U'?') {
            ++pi;
        } else if (pc == U'<') {
            size_t end = pi + 1;
            while (end < p.size() && p[end] != U'>') ++end;
            if (end < p.size()) {
                if (!inSet(p, pi + 1, end, nc)) return false;
                pi = end + 1;
            } else {
                if (nc != U'<') return false;
                ++pi;
            }
        } else {
            if (base::utf8::foldCase(pc) != nc) return false;
            ++pi;
        }
        ++ni;
    }
    return ni == n.size();
}

}  // namespace

bool zipWildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*") return true;
    return matchFrom(base::utf8::codePoints(pattern), 0, base::utf8::codePoints(name), 0);
}

}  // namespace orvo::zip
