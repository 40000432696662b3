#pragma once
// The most memory this process has held (VmHWM), for benchmarks.
#include <fstream>
#include <string>

namespace testsupport {

// In kB; -1 when it cannot be read.
inline long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

}  // namespace testsupport
