/*
 * Writes a whole number with a separator before each group of three digits counted from the right.
 * The signed form prints the magnitude through the unsigned one.
 */
#include "base/numbertext.h"

namespace base {

std::string groupDigits(uint64_t value, const std::string& separator) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1234567", separators go before i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string groupDigits(int64_t value, const std::string& separator) {
    if (value >= 0) return groupDigits(uint64_t(value), separator);
    // Adding 1 after negating value + 1 avoids negating INT64_MIN.
    return "-" + groupDigits(uint64_t(-(value + 1)) + 1, separator);
}

}  // namespace base
