/*
 * Converts between DOS stamp words, broken-down local fields and Unix times. fromUnix goes through
 * localtime_r and toUnix through mktime, so both directions work in local time. In pack, a year
 * before or after the representable range becomes the first or last possible stamp. unpack and
 * toUnix run the stored words through clamp before reading them.
 */
#include "base/dostime.h"

#include <algorithm>

namespace base::dostime {
DosDateTime pack(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980) return pack(1980, 1, 1, 0, 0, 0);
    if (year > 2107) return pack(2107, 12, 31, 23, 59, 58);
    DosDateTime dt;
    // Example: 2024-03-05 packs as (44 << 9) | (3 << 5) | 5 = 22629.
    dt.date = uint16_t(((year - 1980) << 9) | (month << 5) | day);
    // Seconds are halved, so 13:07:59 stores 29 two-second units and reads back as 13:07:58.
    dt.time = uint16_t((hour << 11) | (minute << 5) | (second / 2));
    return dt;
}

DosDateTime fromUnix(time_t t) {
    struct tm tm{};
    localtime_r(&t, &tm);
    return pack(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

DosDateTime clamp(DosDateTime dt) {
    int year = std::min(dt.date >> 9, 119);
    int month = std::clamp((dt.date >> 5) & 0x0F, 1, 12);
    int day = std::max(dt.date & 0x1F, 1);
    int hour = std::min(dt.time >> 11, 23);
    int minute = std::min((dt.time >> 5) & 0x3F, 59);
    int twoSeconds = std::min(dt.time & 0x1F, 29);
    return {uint16_t((year << 9) | (month << 5) | day), uint16_t((hour << 11) | (minute << 5) | twoSeconds)};
}

Fields unpack(DosDateTime dt) {
    dt = clamp(dt);
    return {1980 + (dt.date >> 9), (dt.date >> 5) & 0x0F, dt.date & 0x1F,
            dt.time >> 11, (dt.time >> 5) & 0x3F, (dt.time & 0x1F) * 2};
}

time_t toUnix(DosDateTime dt) {
    Fields f = unpack(dt);
    struct tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    // A value of -1 lets mktime decide whether daylight time applied at that instant.
    tm.tm_isdst = -1;
    return mktime(&tm);
}

}  // namespace base::dostime
