#pragma once
// Writes small uncompressed cabinets for tests: any stored name, attribute
// word and date, which the gcab tool cannot produce.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct CabEntry {
    std::string name;  // stored bytes, "\" as separator
    std::string data;
    uint16_t attributes = 0x20;
    int year = 2020, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// One folder, no compression, no checksums.
std::string makeStoredCabinet(const std::vector<CabEntry>& entries);

// One MSZIP folder whose blocks refer back into the blocks before them (as
// Windows' own cabinet maker writes them, and gcab does not), with checksums.
std::string makeMszipCabinetWithHistory(const std::vector<CabEntry>& entries);

}  // namespace testsupport
