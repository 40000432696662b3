/*
 * Matches file names against "*" and "?" masks without regard to case, and splits ";"-separated
 * mask lists. When both strings are ASCII, match() runs one matcher template over the raw bytes
 * with ASCII folding; otherwise it runs over decoded code points with utf8::foldCase. Either way,
 * "?" stands for one character, not one byte.
 */
#include "base/wildcard.h"

#include "base/utf8.h"

#include <type_traits>

namespace base::wildcard {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Iterative matcher with one backtrack point for the last "*", over any
// sequence of characters and a case-folding function for them.
template <typename Seq, typename Fold>
bool matchSequence(const Seq& p, const Seq& n, Fold fold) {
    using Ch = std::decay_t<decltype(p[0])>;
    const Ch star = Ch('*'), any = Ch('?');
    // starP equal to size_t(-1) means no star has been seen yet. starN is where the last star
    // began absorbing the name.
    size_t pi = 0, ni = 0, starP = size_t(-1), starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == any || (p[pi] != star && fold(p[pi]) == fold(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == star) {
            starP = pi++;
            starN = ni;
        } else if (starP != size_t(-1)) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == star) ++pi;
    return pi == p.size();
}

}  // namespace

bool match(std::string_view pattern, std::string_view name) {
    // The shortcut lets "*.*" match a name without a dot, which the matcher would reject because
    // it needs the ".".
    if (pattern == "*.*" || pattern == "*") return true;
    // Names are nearly always ASCII: match the bytes directly, without decoding.
    if (isAscii(pattern) && isAscii(name))
        return matchSequence(pattern, name, [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
    return matchSequence(utf8::codePoints(pattern), utf8::codePoints(name), utf8::foldCase);
}

std::vector<std::string> splitMasks(std::string_view masks) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= takes in the last piece after the final ";". For example, "*.c; *.h;" gives "*.c" and
    // "*.h".
    while (start <= masks.size()) {
        size_t end = masks.find(';', start);
        if (end == std::string_view::npos) end = masks.size();
        std::string_view part = masks.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        if (!part.empty()) out.emplace_back(part);
        start = end + 1;
    }
    return out;
}

bool matchAny(const std::vector<std::string>& masks, std::string_view name) {
    for (const auto& m : masks)
        if (match(m, name)) return true;
    return false;
}

}  // namespace base::wildcard
