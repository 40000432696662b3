#include "panes/core/sizetext.h"

#include "base/numbertext.h"

#include <cmath>
#include <cstdio>

namespace panes {

namespace {

constexpr uint64_t KB = 1024;
constexpr uint64_t MB = KB * 1024;
constexpr uint64_t GB = MB * 1024;
constexpr uint64_t TB = GB * 1024;

// Up to two decimals, trailing zeros and a bare separator dropped; halves are
// rounded away from zero, as the picture formatter the texts come from does.
std::string upToTwoDecimals(double value, const Separators& seps) {
    const auto cents = static_cast<uint64_t>(std::llround(value * 100.0));
    std::string out = std::to_string(cents / 100);
    unsigned frac = unsigned(cents % 100);
    if (frac != 0) {
        char digits[3] = {char('0' + frac / 10), char('0' + frac % 10), 0};
        if (digits[1] == '0') digits[1] = 0;
        out += seps.decimal;
        out += digits;
    }
    return out;
}

std::string fixedTwo(double value, const Separators& seps) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string out(buf);
    if (auto dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, seps.decimal);
    return out;
}

}  // namespace

std::string formatSize(uint64_t s, const Separators& seps) {
    if (s == 0) return "0";
    if (s > TB) return upToTwoDecimals(double(s) / double(TB), seps) + " TB";
    if (s > GB) return upToTwoDecimals(double(s) / double(GB), seps) + " GB";
    if (s > MB) return upToTwoDecimals(double(s) / double(MB), seps) + " MB";
    if (s > KB) return upToTwoDecimals(double(s) / double(KB), seps) + " KB";
    return std::to_string(s) + " bytes";
}

std::string groupedNumber(uint64_t value, const Separators& seps) { return base::groupDigits(value, seps.group); }

std::string spaceText(int64_t x, const Separators& seps) {
    // 0x9FFFFC, a few bytes short of 10 MB, is where the texts switch to MB.
    if (x < 10485756) return fixedTwo(double(x) / double(KB), seps) + " KB";
    if (x < int64_t(GB)) return fixedTwo(double(x) / double(MB), seps) + " MB";
    if (x >= int64_t(TB)) return fixedTwo(double(x) / double(TB), seps) + " TB";
    return fixedTwo(double(x) / double(GB), seps) + " GB";
}

}  // namespace panes
