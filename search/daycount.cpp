#include "search/daycount.h"

#include <ctime>

namespace search::daycount {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

}  // namespace

long localOffsetNow() {
    const time_t now = time(nullptr);
    struct tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_gmtoff;
}

int64_t localSeconds(int64_t utcUnix, long offset) {
    return utcUnix + offset + kUnixEpochDay * kSecondsPerDay;
}

double fromLocalSeconds(int64_t seconds) { return double(seconds) / double(kSecondsPerDay); }

double fromUtc(int64_t utcUnix) { return fromLocalSeconds(localSeconds(utcUnix, localOffsetNow())); }

double make(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDay;
    return double(days) + double(hour * 3600 + minute * 60 + second) / double(kSecondsPerDay);
}

}  // namespace search::daycount
