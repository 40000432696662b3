/*
 * Each byte takes bits 16 to 23 of the generator's next 32-bit state, which wraps modulo 2^32.
 */
#include "tests/support/testdata.h"

namespace testsupport {

std::string pseudoRandom(size_t size, uint32_t seed) {
    std::string s(size, '\0');
    for (char& c : s) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    return s;
}

}  // namespace testsupport
