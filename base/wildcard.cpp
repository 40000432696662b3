#include "base/wildcard.h"

#include "base/utf8.h"

namespace base::wildcard {

bool match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    const auto p = utf8::codePoints(pattern);
    const auto n = utf8::codePoints(name);
    // Iterative matcher with one backtrack point for the last "*".
    size_t pi = 0, ni = 0, starP = std::string::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == U'?' || (p[pi] != U'*' && utf8::foldCase(p[pi]) == utf8::foldCase(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == U'*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

std::vector<std::string> splitMasks(std::string_view masks) {
    std::vector<std::string> out;
    size_t start = 0;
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
