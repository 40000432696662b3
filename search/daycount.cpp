/*
 * Converts UTC Unix seconds into local day counts from 1899-12-30, using the current UTC offset,
 * and builds day counts from calendar fields.
 */
#include "search/daycount.h"

#include "base/civiltime.h"

namespace search::daycount {

long localOffsetNow() { return base::civiltime::utcOffsetNow(); }

int64_t localSeconds(int64_t utcUnix, long offset) {
    // For example, utcUnix 0 with offset 3600 gives 3600 + 25569 * 86400 local seconds.
    return utcUnix + offset + kUnixEpochDay * kSecondsPerDay;
}

double fromLocalSeconds(int64_t seconds) { return double(seconds) / double(kSecondsPerDay); }

double fromUtc(int64_t utcUnix) { return fromLocalSeconds(localSeconds(utcUnix, localOffsetNow())); }

double make(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = base::civiltime::daysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDay;
    return double(days) + double(hour * 3600 + minute * 60 + second) / double(kSecondsPerDay);
}

}  // namespace search::daycount
