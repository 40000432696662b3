#pragma once
// Whole numbers as text with the digits grouped by three ("#,0"); the
// separator is passed in so the text follows the user's locale.
#include <cstdint>
#include <string>

namespace base {

// 1234567 -> "1,234,567"; -1234 -> "-1,234".
std::string groupDigits(int64_t value, const std::string& separator);
std::string groupDigits(uint64_t value, const std::string& separator);

}  // namespace base
