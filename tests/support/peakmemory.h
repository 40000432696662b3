#pragma once
// The process's peak resident memory so far, for benchmarks.

namespace testsupport {

// Kilobytes (VmHWM of /proc/self/status); -1 when it cannot be read.
long peakResidentKb();

}  // namespace testsupport
