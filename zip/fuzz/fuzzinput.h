#pragma once
// One fuzz input driven through the engine: inputs starting with "D" feed one
// decoder directly (method from the next byte, flags from the one after);
// anything else is an archive that is loaded, listed and tested in memory.
// Shared by the libFuzzer target and the replay of the inputs it found.
#include <cstddef>
#include <cstdint>

namespace orvo::zip::fuzz {

void driveEngine(const uint8_t* data, size_t size);

}  // namespace orvo::zip::fuzz
