#pragma once
// Calendar arithmetic without time zones, and the one reading of the local
// offset in force now (the rule the search and stamping apply to every value).
#include <cstdint>

namespace base::civiltime {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day);

// Seconds east of UTC in force at this moment (tm_gmtoff of now).
long utcOffsetNow();

}  // namespace base::civiltime
