#pragma once
// Entry times: the packed DOS word (time low, date high) as stored in the
// headers. Every stored time passes the clamp before use.
#include <cstdint>
#include <ctime>
#include <string>

namespace orvo::zip {

// The stored word after the clamp (hour <= 23, minute <= 59, ... year <= 2099).
uint32_t clampDosDateTime(uint32_t dosDateTime);
// Local time, per instant, after the clamp.
time_t dosDateTimeToUnix(uint32_t dosDateTime);
uint32_t unixToDosDateTime(time_t t);
// "YYYY-MM-DD HH:MM:SS" of the clamped stamp.
std::string formatDosDateTime(uint32_t dosDateTime);

}  // namespace orvo::zip
