#pragma once
// Reproducible test contents.
#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

// Incompressible-looking bytes from a small linear congruential generator:
// the same seed always gives the same bytes.
std::string pseudoRandom(size_t size, uint32_t seed);

}  // namespace testsupport
