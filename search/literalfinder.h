#pragma once
// Finds a byte string in a buffer, optionally matching ASCII letters in
// either case, without building a lower-cased copy of the buffer: two of the
// phrase's rarest bytes are tested at 16 or 32 positions at once, and the
// whole phrase is compared only where both are in place.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace search {

class LiteralFinder {
public:
    // `needle` is lower-case ASCII where asciiFold is set.
    LiteralFinder(const uint8_t* needle, size_t m, bool asciiFold);

    // The first start at or after `from` whose m bytes match; npos if none.
    size_t find(const uint8_t* hay, size_t len, size_t from) const;

    static constexpr size_t npos = size_t(-1);

private:
    bool matchesAt(const uint8_t* p) const;
    size_t findSse2(const uint8_t* hay, size_t len, size_t from) const;
    size_t findAvx2(const uint8_t* hay, size_t len, size_t from) const;

    std::vector<uint8_t> needle_;
    std::vector<uint8_t> fold_;  // per byte: 0x20 where a letter matches either case, else 0
    size_t k1_ = 0, k2_ = 0;     // positions of the two bytes tested first
    bool avx2_ = false;
};

}  // namespace search
