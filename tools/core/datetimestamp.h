#pragma once
// Date/time stamping: one local date and time written as the last-modified
// stamp of each chosen item, cut to whole seconds and then to the two-second
// steps of a DOS stamp, converted to UTC with the offset in force when the
// command runs. Access and creation times are left alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct LocalDateTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;  // dropped: stamps keep whole seconds
};

// The UTC time (seconds since the epoch) the value is stored as: seconds
// rounded down to even, `utcOffsetSeconds` (local minus UTC) subtracted.
// nullopt for a year outside 1980-2107 or fields that name no real date.
std::optional<int64_t> stampTime(const LocalDateTime& value, long utcOffsetSeconds);

// Sets the last-modified time of the item itself (a link is not followed).
// False, with the item unchanged, for a read-only item (decided from the mode
// bits, so root is refused too) or one that cannot be stamped.
bool applyStamp(const std::string& path, int64_t utcSeconds);

// Stamps every path in order; items that cannot be stamped are skipped
// silently. Returns how many were stamped (none for a value out of range).
int stampAll(const std::vector<std::string>& paths, const LocalDateTime& value, long utcOffsetSeconds);

}  // namespace tools
