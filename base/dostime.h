#pragma once
// DOS date/time words (zip and cabinet stamps) and the day-count time value.
// Conversions are per instant in local time, the same way in both directions.
#include <cstdint>
#include <ctime>

namespace base::dostime {

struct DosDateTime {
    uint16_t date = 0;  // bits 15-9 year-1980, 8-5 month, 4-0 day
    uint16_t time = 0;  // bits 15-11 hour, 10-5 minute, 4-0 seconds/2
    uint32_t packed() const { return (uint32_t(date) << 16) | time; }
    static DosDateTime fromPacked(uint32_t v) { return {uint16_t(v >> 16), uint16_t(v & 0xFFFF)}; }
};

// Local broken-down fields, clamped to what a DOS stamp can hold: years
// 1980-2107, seconds rounded down to even.
DosDateTime pack(int year, int month, int day, int hour, int minute, int second);
// A Unix time in local time (localtime_r).
DosDateTime fromUnix(time_t t);

// The clamp every stored stamp passes before use: hour <= 23, minute <= 59,
// two-second count <= 29, day 0 -> 1, month 0 -> 1 and > 12 -> 12, year field
// >= 120 (2100 onwards) -> 119. A valid stamp passes unchanged.
DosDateTime clamp(DosDateTime dt);

struct Fields {
    int year, month, day, hour, minute, second;
};
Fields unpack(DosDateTime dt);  // after the clamp
// Local fields to a Unix time (mktime with tm_isdst = -1).
time_t toUnix(DosDateTime dt);

}  // namespace base::dostime
