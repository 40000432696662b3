#pragma once
// Day-count time values (days since 30 December 1899, fraction = time of
// day) and the UTC-to-local conversion the search uses: the offset in force
// now is applied to every stamp, whatever its own date.
#include <cstdint>

namespace search::daycount {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1899-12-30 to 1970-01-01.
constexpr int64_t kUnixEpochDay = 25569;

// Seconds east of UTC in force at this moment.
long localOffsetNow();
// A UTC Unix time as local seconds counted from 1899-12-30 00:00.
int64_t localSeconds(int64_t utcUnix, long offset);
double fromLocalSeconds(int64_t seconds);
// A UTC Unix time as a local day count, with the offset in force now.
double fromUtc(int64_t utcUnix);
// Builds a day count from calendar fields (no time zone involved).
double make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace search::daycount
