/*
 * Scans /proc/self/status for the VmHWM line and parses the number after its six-character label;
 * strtol skips the padding spaces.
 */
#include "tests/support/peakmemory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace testsupport {

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace testsupport
