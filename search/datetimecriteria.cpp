/*
 * Tests an entry's three UTC stamps against the before/after bounds of TDateTimeCriteria. Each
 * stamp becomes local seconds since the day-count origin, using a single offset. Each bound is
 * sorted by its form, and the stamp is compared in that bound's own unit: days for a date,
 * milliseconds of the day for a time, and milliseconds overall for a moment.
 */
#include "search/datetimecriteria.h"

#include "search/daycount.h"

#include <cmath>

namespace search {
namespace {

using daycount::kSecondsPerDay;

// Rounds toward minus infinity, unlike C++ division: floorDiv(-1, 86400) is 0 - 1 = -1, so a
// second before the origin falls on day -1 and its time of day stays non-negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

enum class Kind { None, Date, Time, Moment };

// Sorts a bound by its form: 45000 is a Date, 0.5 a Time, 45000.5 a Moment, and 0 marks an unused
// bound.
Kind kindOf(double bound) {
    if (bound == 0) return Kind::None;
    double whole;
    const double frac = std::modf(bound, &whole);
    if (frac == 0) return Kind::Date;
    if (whole == 0) return Kind::Time;
    return Kind::Moment;
}

// Compares in whole milliseconds so that a bound typed as 12:00 is exactly noon.
int64_t boundMillis(double days) { return std::llround(days * double(kSecondsPerDay) * 1000.0); }

// -1, 0, 1 for stamp below, at, above the bound, in the bound's own terms.
int compareStamp(int64_t stampSeconds, double bound, Kind kind) {
    int64_t stamp;
    int64_t limit;
    switch (kind) {
    case Kind::Date:
        stamp = floorDiv(stampSeconds, kSecondsPerDay);
        limit = std::llround(bound);
        break;
    case Kind::Time:
        // Milliseconds since local midnight: a stamp at 13:00 gives 46800000, above the 43200000
        // of a 0.5 bound, so it fails a before-noon bound on any date.
        stamp = (stampSeconds - floorDiv(stampSeconds, kSecondsPerDay) * kSecondsPerDay) * 1000;
        limit = boundMillis(bound);
        break;
    default:
        stamp = stampSeconds * 1000;
        limit = boundMillis(bound);
        break;
    }
    return stamp < limit ? -1 : (stamp > limit ? 1 : 0);
}

bool passes(int64_t utcStamp, double before, double after, long offset) {
    // With neither bound set, the stamp is not converted at all.
    if (before == 0 && after == 0) return true;
    const int64_t local = daycount::localSeconds(utcStamp, offset);
    const Kind b = kindOf(before);
    if (b != Kind::None && compareStamp(local, before, b) > 0) return false;
    const Kind a = kindOf(after);
    if (a != Kind::None && compareStamp(local, after, a) < 0) return false;
    return true;
}

}  // namespace

void TDateTimeCriteria::Clear() { *this = TDateTimeCriteria(); }

bool TDateTimeCriteria::active() const {
    return createdBefore_ != 0 || createdAfter_ != 0 || modifiedBefore_ != 0 || modifiedAfter_ != 0 ||
           accessedBefore_ != 0 || accessedAfter_ != 0;
}

bool TDateTimeCriteria::Matches(const TDirEntry& entry) const {
    // Without any bound the current offset is never looked up.
    if (!active()) return true;
    return Matches(entry, daycount::localOffsetNow());
}

bool TDateTimeCriteria::Matches(const TDirEntry& entry, long offset) const {
    return passes(entry.CreationTime, createdBefore_, createdAfter_, offset) &&
           passes(entry.LastWriteTime, modifiedBefore_, modifiedAfter_, offset) &&
           passes(entry.LastAccessTime, accessedBefore_, accessedAfter_, offset);
}

}  // namespace search
