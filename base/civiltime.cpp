/*
 * Converts a Gregorian date to a day count from 1970-01-01 and reads the local UTC offset in force
 * now.
 */
#include "base/civiltime.h"

#include <ctime>

namespace base::civiltime {

int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Moves January and February into the previous year, so each counted year starts in March.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

long utcOffsetNow() {
    const time_t now = ::time(nullptr);
    struct tm local{};
    ::localtime_r(&now, &local);
    return local.tm_gmtoff;
}

}  // namespace base::civiltime
