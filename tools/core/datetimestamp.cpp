/*
 * Turns a local date and time into a DOS-range UTC stamp and writes it as the modification time of
 * each path. stampAll validates and converts the value once, then calls applyStamp for every path
 * and counts the successes.
 */
#include "tools/core/datetimestamp.h"

#include "base/civiltime.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tools {

namespace {

// Gregorian rule: 2000 is a leap year, 2100 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month is 1-based; the caller checks its range before calling, so the index stays within the
    // array.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<int64_t> stampTime(const LocalDateTime& v, long utcOffsetSeconds) {
    // 1980 to 2107 is the span a DOS date's seven-bit year can hold.
    if (v.year < 1980 || v.year > 2107) return std::nullopt;
    if (v.month < 1 || v.month > 12 || v.day < 1 || v.day > daysInMonth(v.year, v.month)) return std::nullopt;
    if (v.hour < 0 || v.hour > 23 || v.minute < 0 || v.minute > 59 || v.second < 0 || v.second > 59)
        return std::nullopt;
    // Odd seconds are rounded down: 59 becomes 58, 3 becomes 2.
    const int second = v.second - v.second % 2;
    const int64_t day = base::civiltime::daysFromCivil(v.year, unsigned(v.month), unsigned(v.day));
    // For 13:33:03, the time of day is 46800 + 1980 + 2 = 48782 seconds; an offset of 7200 then
    // subtracts two hours.
    const int64_t local = day * 86400 + v.hour * 3600 + v.minute * 60 + second;
    return local - utcOffsetSeconds;
}

bool applyStamp(const std::string& path, int64_t utcSeconds) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return false;
    // A link keeps its own mode bits (all set): it is stamped itself, never its target.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0) return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(utcSeconds), 0}};
    // AT_SYMLINK_NOFOLLOW stamps the link itself; the access time is kept by UTIME_OMIT.
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

int stampAll(const std::vector<std::string>& paths, const LocalDateTime& value, long utcOffsetSeconds) {
    const std::optional<int64_t> t = stampTime(value, utcOffsetSeconds);
    // An invalid value stamps nothing and touches no file.
    if (!t) return 0;
    int stamped = 0;
    for (const std::string& p : paths)
        if (applyStamp(p, *t)) ++stamped;
    return stamped;
}

}  // namespace tools
