// Method 9, Deflate64 ("enhanced deflate"): RFC 1951 with a 64 KiB window,
// length code 285 standing for 3 plus 16 extra bits, and distance codes 30
// and 31 (32769 and 49153, 14 extra bits each). Every code, length and
// distance is checked against the tables and the output so far.
#include "zip/bitreader.h"
#include "zip/decoders.h"
#include "zip/zipexceptions.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace orvo::zip {
namespace {

constexpr unsigned kMaxBits = 15;
constexpr unsigned kFastBits = 10;
constexpr unsigned kMaxLitLen = 288;
constexpr unsigned kMaxDist = 32;

// The last entry, for code 285, is base 3 with 16 extra bits, so it covers lengths 3 to 65538.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
// Codes 30 and 31 reach 32769 to 49152 and 49153 to 65536, together the whole 64 KiB window.
constexpr uint32_t kDistBase[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,    33,
                                    49,   65,   97,   129,  193,  257,   385,   513,   769,   1025,  1537,
                                    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr uint8_t kDistExtra[32] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,
                                    7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

[[noreturn]] void damaged() { throw EZCompressionError(); }

// A canonical Huffman code: codes up to kFastBits long are looked up in one
// step, longer ones are walked length by length.
class Huffman {
public:
    void build(const uint8_t* lengths, unsigned n) {
        std::fill(std::begin(count_), std::end(count_), uint16_t(0));
        for (unsigned i = 0; i < n; ++i) ++count_[lengths[i]];
        count_[0] = 0;
        // left counts the codes still free at each length, and a negative value means too many
        // codes: lengths 1,1,1 give 2-3 = -1 at length 1. An incomplete code passes here and fails
        // only if an unassigned code is read.
        int left = 1;
        for (unsigned len = 1; len <= kMaxBits; ++len) {
            left = (left << 1) - count_[len];
            if (left < 0) damaged();  // more codes than the lengths allow
        }
        uint16_t offset[kMaxBits + 2] = {};
        // offset[len] is where the symbols of that length start in symbol_, so symbol_ ends up
        // sorted by length and then by symbol.
        for (unsigned len = 1; len <= kMaxBits; ++len) offset[len + 1] = uint16_t(offset[len] + count_[len]);
        for (unsigned s = 0; s < n; ++s)
            if (lengths[s]) symbol_[offset[lengths[s]]++] = uint16_t(s);

        std::fill(std::begin(fast_), std::end(fast_), uint16_t(0));
        unsigned code = 0, next = 0;
        for (unsigned len = 1; len <= kFastBits; ++len) {
            for (unsigned k = 0; k < count_[len]; ++k, ++code) {
                unsigned rev = 0;
                // Codes are sent most significant bit first into an LSB-first stream, so the table
                // index is the code reversed: length 3 code 110 gives 011.
                for (unsigned b = 0; b < len; ++b) rev |= ((code >> b) & 1u) << (len - 1 - b);
                // An entry packs the symbol above a 4-bit length; length 0 marks a slot that a
                // longer code must resolve.
                const uint16_t entry = uint16_t(symbol_[next++] << 4 | len);
                // Every slot whose low len bits match is filled: a length 8 code fills 4 of the
                // 1024 slots.
                for (unsigned i = rev; i < (1u << kFastBits); i += 1u << len) fast_[i] = entry;
            }
            code <<= 1;
        }
    }

    unsigned decode(BitReader& br) const {
        // Peeking 15 bits works at the end of the data too, where BitReader supplies zero bits and
        // records the overrun.
        const uint32_t bits = br.peek(kMaxBits);
        const uint16_t e = fast_[bits & ((1u << kFastBits) - 1)];
        if (e & 15) {
            br.drop(e & 15);
            return e >> 4;
        }
        // Canonical walk: code gathers one bit per length, first is the first code of that length,
        // and index counts the symbols of shorter lengths.
        int code = 0, first = 0, index = 0;
        for (unsigned len = 1; len <= kMaxBits; ++len) {
            code |= int((bits >> (len - 1)) & 1);
            const int n = count_[len];
            if (code - n < first) {
                br.drop(len);
                return symbol_[index + (code - first)];
            }
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        damaged();  // a code the lengths left unassigned
    }

private:
    uint16_t count_[kMaxBits + 1] = {};
    uint16_t symbol_[kMaxLitLen] = {};
    uint16_t fast_[1u << kFastBits] = {};
};

// The last 64 KiB of output (what distances may reach) plus one output block.
class Window {
public:
    explicit Window(BlockSink& out) : out_(out), buf_(std::make_unique<uint8_t[]>(kSize)) {}

    void put(uint8_t b) {
        if (pos_ == kSize) slide();
        buf_[pos_++] = b;
        ++total_;
    }

    void copy(uint32_t dist, uint32_t len) {
        // A distance may not reach before the first byte of output; total_ counts every byte
        // produced.
        if (dist > total_) damaged();  // before the start of the data
        while (len > 0) {
            if (pos_ == kSize) slide();
            // Each step copies at most up to the end of the buffer, sliding first when the buffer
            // is full.
            const size_t n = std::min<size_t>(len, kSize - pos_);
            uint8_t* dst = buf_.get() + pos_;
            // src stays inside the buffer. Before the first slide pos_ equals total_, which is at
            // least dist; after a slide pos_ is at least 65536, the largest distance.
            const uint8_t* src = dst - dist;
            if (dist >= n) {
                std::memcpy(dst, src, n);
            } else {
                for (size_t i = 0; i < n; ++i) dst[i] = src[i];  // overlapping: repeats the last dist bytes
            }
            pos_ += n;
            total_ += n;
            len -= uint32_t(n);
        }
    }

    void flush() {
        for (size_t at = flushed_; at < pos_; at += kOutputBlockSize)
            out_.write(buf_.get() + at, std::min(kOutputBlockSize, pos_ - at));
        flushed_ = pos_;
    }

private:
    static constexpr size_t kHistory = 65536;
    static constexpr size_t kSize = kHistory + kOutputBlockSize;

    // Flushes what has not gone out yet, then keeps the last 64 KiB at the front so that every
    // distance still reaches.
    void slide() {
        flush();
        std::memmove(buf_.get(), buf_.get() + pos_ - kHistory, kHistory);
        pos_ = flushed_ = kHistory;
    }

    BlockSink& out_;
    std::unique_ptr<uint8_t[]> buf_;
    size_t pos_ = 0, flushed_ = 0;
    uint64_t total_ = 0;
};

struct Codes {
    Huffman lit, dist;
};

struct FixedCodes : Codes {
    FixedCodes() {
        uint8_t l[kMaxLitLen];
        std::fill(l, l + 144, uint8_t(8));
        std::fill(l + 144, l + 256, uint8_t(9));
        std::fill(l + 256, l + 280, uint8_t(7));
        std::fill(l + 280, l + 288, uint8_t(8));
        lit.build(l, kMaxLitLen);
        uint8_t d[kMaxDist];
        std::fill(d, d + kMaxDist, uint8_t(5));
        dist.build(d, kMaxDist);
    }
};

void readDynamicCodes(BitReader& br, Huffman& lit, Huffman& dist) {
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // Header counts: 257 to 288 literal/length lengths, 1 to 32 distance lengths and 4 to 19 code
    // length code lengths.
    const unsigned nlen = br.bits(5) + 257, ndist = br.bits(5) + 1, ncode = br.bits(4) + 4;
    if (nlen > 286) damaged();
    uint8_t lengths[kMaxLitLen + kMaxDist] = {};
    // Code length code lengths arrive in kOrder's permutation; those not sent stay 0.
    for (unsigned i = 0; i < ncode; ++i) lengths[kOrder[i]] = uint8_t(br.bits(3));
    Huffman lencode;
    lencode.build(lengths, 19);
    std::fill(std::begin(lengths), std::end(lengths), uint8_t(0));
    for (unsigned i = 0; i < nlen + ndist;) {
        // Checked for each symbol, so zero bits invented past the end cannot keep the loop going.
        if (br.exhausted()) damaged();
        const unsigned sym = lencode.decode(br);
        if (sym < 16) {
            lengths[i++] = uint8_t(sym);
            continue;
        }
        uint8_t value = 0;
        unsigned repeat;
        if (sym == 16) {
            // Literal/length and distance lengths share one array, so a repeat may run across
            // their border.
            if (i == 0) damaged();  // nothing to repeat
            value = lengths[i - 1];
            repeat = 3 + br.bits(2);
        } else if (sym == 17) {
            repeat = 3 + br.bits(3);
        } else {
            repeat = 11 + br.bits(7);
        }
        // With i at 300, nlen + ndist at 305 and a repeat of 11, the run would overflow, so the
        // block is rejected.
        if (i + repeat > nlen + ndist) damaged();
        while (repeat--) lengths[i++] = value;
    }
    // Without a length for symbol 256, no block could end.
    if (lengths[256] == 0) damaged();  // no end-of-block code
    lit.build(lengths, nlen);
    dist.build(lengths + nlen, ndist);
}

}  // namespace

void inflate64(ByteSource& in, BlockSink& out) {
    static const FixedCodes fixed;
    BitReader br(in);
    Window w(out);
    auto dynamic = std::make_unique<Codes>();
    bool last = false;
    while (!last) {
        last = br.bits(1);
        const unsigned type = br.bits(2);
        if (type == 0) {
            br.alignToByte();
            // NLEN must be the one's complement of LEN: LEN 5 needs NLEN 0xFFFA.
            const uint32_t len = br.bits(16), nlen = br.bits(16);
            if (len != (~nlen & 0xFFFFu)) damaged();
            for (uint32_t i = 0; i < len; ++i) w.put(uint8_t(br.bits(8)));
            if (br.exhausted()) damaged();
            continue;
        }
        if (type == 3) damaged();
        const Huffman* lit = &fixed.lit;
        const Huffman* dist = &fixed.dist;
        if (type == 2) {
            readDynamicCodes(br, dynamic->lit, dynamic->dist);
            lit = &dynamic->lit;
            dist = &dynamic->dist;
        }
        for (;;) {
            // A block that runs off the end of the data is caught before each symbol, before
            // invented zero bits turn into output.
            if (br.exhausted()) damaged();  // the data ended inside the block
            const unsigned sym = lit->decode(br);
            if (sym < 256) {
                w.put(uint8_t(sym));
                continue;
            }
            if (sym == 256) break;
            if (sym > 285) damaged();
            // Symbols 257 to 285 index entries 0 to 28, and 285 gives 3 plus 16 extra bits.
            const uint32_t len = kLengthBase[sym - 257] + br.bits(kLengthExtra[sym - 257]);
            const unsigned d = dist->decode(br);
            if (d >= kMaxDist) damaged();
            w.copy(kDistBase[d] + br.bits(kDistExtra[d]), len);
        }
    }
    // Catches a final end-of-block code that was read from invented zero bits.
    if (br.exhausted()) damaged();
    w.flush();
}

}  // namespace orvo::zip
