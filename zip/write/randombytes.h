#pragma once
// Unpredictable bytes from the operating system (getrandom). Used for the
// encryption headers and salts: a clock-seeded generator would make their
// bytes guessable, which the known attacks on the traditional cipher exploit.
#include <cstddef>
#include <cstdint>

namespace orvo::zip {

// Raises EOrvoZipException when the system cannot deliver.
void fillRandom(uint8_t* out, size_t n);

}  // namespace orvo::zip
