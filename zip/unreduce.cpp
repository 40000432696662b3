// Methods 2 to 5, reducing (APPNOTE 5.3): bytes come through probabilistic
// follower sets, then a DLE (0x90) scheme expands back-references of up to
// 4 KB distance. The factor (1..4) sets how the length/distance byte splits.
#include "zip/bitreader.h"
#include "zip/decoders.h"
#include "zip/zipexceptions.h"

#include <array>

namespace orvo::zip {

namespace {

constexpr uint8_t kDle = 0x90;

// Bits needed for an index into a follower set of n entries.
unsigned indexBits(unsigned n) {
    if (n <= 1) return n;  // 0 -> 0, 1 -> 1
    unsigned b = 0;
    while ((1u << b) < n) ++b;
    return b;
}

}  // namespace

void unreduce(ByteSource& in, BlockSink& out, int factor, uint64_t size) {
    if (factor < 1 || factor > 4) throw EZCompressionError();
    BitReader bits(in);
    OutputWindow window(out);

    // Follower sets, stored for the last character 255 down to 0.
    std::array<std::array<uint8_t, 32>, 256> followers{};
    std::array<uint8_t, 256> count{};
    for (int j = 255; j >= 0; --j) {
        unsigned n = bits.bits(6);
        if (n > 32) throw EZCompressionError();
        count[size_t(j)] = uint8_t(n);
        for (unsigned i = 0; i < n; ++i) followers[size_t(j)][i] = uint8_t(bits.bits(8));
    }

    const unsigned lengthMask = 0xFFu >> factor;  // 0x7F, 0x3F, 0x1F, 0x0F
    uint8_t last = 0;
    int state = 0;
    unsigned length = 0, v = 0;
    while (window.total() < size) {
        uint8_t c;
        unsigned n = count[last];
        if (n == 0 || bits.bits(1)) {
            c = uint8_t(bits.bits(8));
        } else {
            unsigned i = bits.bits(indexBits(n));
            if (i >= n) throw EZCompressionError();
            c = followers[last][i];
        }
        if (bits.exhausted()) break;
        last = c;
        switch (state) {
        case 0:
            if (c != kDle) window.put(c);
            else state = 1;
            break;
        case 1:
            if (c != 0) {
                v = c;
                length = v & lengthMask;
                state = length == lengthMask ? 2 : 3;
            } else {
                window.put(kDle);
                state = 0;
            }
            break;
        case 2:
            length += c;
            state = 3;
            break;
        case 3: {
            uint32_t distance = ((v >> (8 - factor)) << 8) + c + 1;
            window.copy(distance, length + 3, size);
            state = 0;
            break;
        }
        }
    }
    window.flush();
}

}  // namespace orvo::zip
