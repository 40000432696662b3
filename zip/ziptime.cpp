/*
 * Thin wrappers over base::dostime for packed DOS date-time words: clamping, conversion to and
 * from Unix time, and formatting, each going through DosDateTime::fromPacked.
 */
#include "zip/ziptime.h"

#include "base/dostime.h"

#include <cstdio>

namespace orvo::zip {

using base::dostime::DosDateTime;

uint32_t clampDosDateTime(uint32_t v) { return base::dostime::clamp(DosDateTime::fromPacked(v)).packed(); }

time_t dosDateTimeToUnix(uint32_t v) { return base::dostime::toUnix(DosDateTime::fromPacked(v)); }

uint32_t unixToDosDateTime(time_t t) { return base::dostime::fromUnix(t).packed(); }

std::string formatDosDateTime(uint32_t v) {
    auto f = base::dostime::unpack(DosDateTime::fromPacked(v));
    char buf[32];
    // Fixed-width fields; 32 bytes covers the 19-character result with room to spare.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return buf;
}

}  // namespace orvo::zip
