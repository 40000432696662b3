// libFuzzer target: directory loading, recovery and extraction into memory
// (nothing is written) over arbitrary archive bytes, and every decoder on its
// own (see fuzzinput.h).
#include "zip/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvo::zip::fuzz::driveEngine(data, size);
    return 0;
}
