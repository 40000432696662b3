#include "search/maskmatch.h"

#include "base/wildcard.h"

#include <algorithm>

namespace search {
namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x80; });
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Iterative matcher with one backtrack point for the last "*"; the mask is
// already folded.
bool matchAscii(std::string_view p, std::string_view n) {
    size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && p[pi] == fold(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

MaskMatcher::MaskMatcher(std::string mask) : mask_(std::move(mask)) {
    all_ = mask_ == "*" || mask_ == "*.*";
    ascii_ = isAscii(mask_);
    if (ascii_) std::transform(mask_.begin(), mask_.end(), mask_.begin(), fold);
}

bool MaskMatcher::operator()(std::string_view name) const {
    if (all_) return true;
    if (ascii_ && isAscii(name)) return matchAscii(mask_, name);
    return base::wildcard::match(mask_, name);
}

}  // namespace search
