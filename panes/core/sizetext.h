#pragma once
// The size texts of the status bars and file tips: the shared formatter
// (bytes, KB, MB, GB, TB with up to two decimals), whole byte counts with digit
// grouping, and the fixed two-decimal form used for drive space. Separators are
// passed in so the texts follow the user's locale without this code knowing Qt.
#include <cstdint>
#include <string>

namespace panes {

struct Separators {
    std::string decimal = ".";
    std::string group = ",";
};

// "1.5 KB", "2 MB", "512 bytes"; "0" for zero. Thresholds are strict: 1024 bytes
// stays "1024 bytes".
std::string formatSize(uint64_t bytes, const Separators& seps);
// 1536 -> "1,536": every digit, grouped by threes.
std::string groupedNumber(uint64_t value, const Separators& seps);
// Drive space: "4882.81 KB", "10.00 MB", "465.76 GB"; always two decimals.
std::string spaceText(int64_t bytes, const Separators& seps);

}  // namespace panes
