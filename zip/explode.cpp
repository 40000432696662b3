// Method 6, imploding (APPNOTE 5.4): a literal flag bit, then either a byte
// (coded by a Shannon-Fano tree when there are three trees) or a distance /
// length pair coded by two more trees. Flag bit 1 selects the 8 KB
// dictionary (7 low distance bits instead of 6), flag bit 2 the literal tree.
#include "zip/bitreader.h"
#include "zip/decoders.h"
#include "zip/zipexceptions.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace orvo::zip {

namespace {

constexpr unsigned kMaxCodeBits = 16;

// A Shannon-Fano tree as a table indexed by the next 16 input bits.
class SfTree {
public:
    // Reads the tree's description (run-length coded bit lengths) and builds
    // the table; refuses descriptions that do not make a prefix code.
    SfTree(BitReader& in, unsigned values) : table_(1u << kMaxCodeBits, 0) {
        std::vector<uint8_t> lengths;
        unsigned bytes = in.bits(8) + 1;
        for (unsigned i = 0; i < bytes; ++i) {
            unsigned b = in.bits(8);
            unsigned len = (b & 0x0F) + 1, reps = (b >> 4) + 1;
            for (unsigned r = 0; r < reps && lengths.size() < values; ++r) lengths.push_back(uint8_t(len));
        }
        if (in.exhausted() || lengths.size() != values) throw EZCompressionError();

        // Codes by the published rule: values sorted by bit length (stable),
        // then counted down from the top of a 16-bit space.
        std::vector<unsigned> order(values);
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return lengths[a] < lengths[b]; });
        uint64_t kraft = 0;
        for (uint8_t len : lengths) kraft += uint64_t(1) << (kMaxCodeBits - len);
        if (kraft > (uint64_t(1) << kMaxCodeBits)) throw EZCompressionError();

        uint32_t code = 0, increment = 0;
        unsigned lastLength = 0;
        for (size_t k = values; k-- > 0;) {
            unsigned v = order[k];
            code += increment;
            if (lengths[v] != lastLength) {
                lastLength = lengths[v];
                increment = 1u << (kMaxCodeBits - lastLength);
            }
            // The stream holds the code's bits reversed: its top bit comes first.
            uint32_t reversed = 0;
            for (unsigned b = 0; b < kMaxCodeBits; ++b)
                if (code & (1u << b)) reversed |= 1u << (kMaxCodeBits - 1 - b);
            unsigned len = lengths[v];
            uint32_t stem = reversed & ((1u << len) - 1);
            for (uint32_t high = 0; high < (1u << (kMaxCodeBits - len)); ++high)
                table_[stem | (high << len)] = uint32_t(v) << 8 | len;
        }
    }

    unsigned decode(BitReader& in) const {
        uint32_t entry = table_[in.peek(kMaxCodeBits)];
        unsigned len = entry & 0xFF;
        if (len == 0) throw EZCompressionError();
        in.drop(len);
        return entry >> 8;
    }

private:
    std::vector<uint32_t> table_;  // value << 8 | code length; 0 = no code
};

}  // namespace

void explode(ByteSource& in, BlockSink& out, uint16_t flags, uint64_t size) {
    const bool bigDictionary = flags & 0x0002;
    const bool literalTree = flags & 0x0004;
    BitReader bits(in);
    OutputWindow window(out);

    std::unique_ptr<SfTree> literals;
    if (literalTree) literals = std::make_unique<SfTree>(bits, 256);
    SfTree lengths(bits, 64);
    SfTree distances(bits, 64);
    const unsigned lowDistanceBits = bigDictionary ? 7 : 6;
    const unsigned minLength = literalTree ? 3 : 2;

    while (window.total() < size) {
        if (bits.bits(1)) {
            unsigned c = literals ? literals->decode(bits) : bits.bits(8);
            if (bits.exhausted()) break;
            window.put(uint8_t(c));
        } else {
            uint32_t low = bits.bits(lowDistanceBits);
            uint32_t distance = (distances.decode(bits) << lowDistanceBits | low) + 1;
            unsigned length = lengths.decode(bits);
            if (length == 63) length += bits.bits(8);
            if (bits.exhausted()) break;
            window.copy(distance, length + minLength, size);
        }
    }
    window.flush();
}

}  // namespace orvo::zip
