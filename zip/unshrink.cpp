// Method 1, shrinking (APPNOTE 5.2): dynamic LZW with codes of 9 to 13 bits.
// Code 256 is a control code: 256,1 widens the codes by one bit; 256,2
// frees every leaf of the code tree (partial clearing), and freed codes are
// reused lowest first.
#include "zip/bitreader.h"
#include "zip/decoders.h"
#include "zip/zipexceptions.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvo::zip {

namespace {

constexpr unsigned kMinBits = 9, kMaxBits = 13;
constexpr uint32_t kTableSize = 1u << kMaxBits;
constexpr uint32_t kControl = 256, kFirstFree = 257;

class Unshrinker {
public:
    Unshrinker(ByteSource& in, BlockSink& out) : bits_(in), out_(out), prefix_(kTableSize), suffix_(kTableSize),
                                                 used_(kTableSize, false), string_(kTableSize) {
        for (uint32_t c = 0; c < 256; ++c) {
            used_[c] = true;
            suffix_[c] = uint8_t(c);
        }
    }

    void run() {
        uint32_t prev = bits_.bits(codeBits_);
        if (bits_.exhausted()) return;
        if (prev >= 256) throw EZCompressionError();
        window_.put(uint8_t(prev));
        prevLen_ = 1;
        prevString_[0] = uint8_t(prev);
        for (;;) {
            uint32_t code = bits_.bits(codeBits_);
            if (bits_.exhausted()) break;
            if (code == kControl) {
                uint32_t op = bits_.bits(codeBits_);
                if (bits_.exhausted()) break;
                if (op == 1) {
                    if (++codeBits_ > kMaxBits) throw EZCompressionError();
                } else if (op == 2) {
                    partialClear();
                } else {
                    throw EZCompressionError();
                }
                continue;
            }
            size_t len;
            if (used_[code]) {
                len = expand(code);
            } else {
                // The code being defined right now (the KwKwK case): the
                // previous string plus its own first byte.
                if (code != nextFree_ || prevLen_ + 1 > kTableSize) throw EZCompressionError();
                len = prevLen_ + 1;
                std::copy_n(prevString_.data(), prevLen_, string_.data());
                string_[prevLen_] = prevString_[0];
            }
            for (size_t i = 0; i < len; ++i) window_.put(string_[i]);
            if (nextFree_ < kTableSize) {
                prefix_[nextFree_] = uint16_t(prev);
                suffix_[nextFree_] = string_[0];
                used_[nextFree_] = true;
                advanceFree();
            }
            std::copy_n(string_.data(), len, prevString_.data());
            prevLen_ = len;
            prev = code;
        }
        window_.flush();
    }

private:
    // The string of a code into string_; its length. A chain longer than the
    // table (only possible in damaged data) is refused.
    size_t expand(uint32_t code) {
        size_t len = 0;
        uint32_t c = code;
        while (c >= 256) {
            if (++len >= kTableSize || !used_[c]) throw EZCompressionError();
            c = prefix_[c];
        }
        ++len;
        size_t i = len;
        c = code;
        while (c >= 256) {
            string_[--i] = suffix_[c];
            c = prefix_[c];
        }
        string_[0] = uint8_t(c);
        return len;
    }

    void partialClear() {
        std::vector<bool> isPrefix(kTableSize, false);
        for (uint32_t c = kFirstFree; c < kTableSize; ++c)
            if (used_[c]) isPrefix[prefix_[c]] = true;
        for (uint32_t c = kFirstFree; c < kTableSize; ++c)
            if (used_[c] && !isPrefix[c]) used_[c] = false;
        nextFree_ = kFirstFree - 1;
        advanceFree();
    }

    void advanceFree() {
        do {
            ++nextFree_;
        } while (nextFree_ < kTableSize && used_[nextFree_]);
    }

    BitReader bits_;
    BlockSink& out_;
    OutputWindow window_{out_};
    std::vector<uint16_t> prefix_;
    std::vector<uint8_t> suffix_;
    std::vector<bool> used_;
    std::vector<uint8_t> string_;
    std::array<uint8_t, kTableSize> prevString_{};
    size_t prevLen_ = 0;
    unsigned codeBits_ = kMinBits;
    uint32_t nextFree_ = kFirstFree;
};

}  // namespace

void unshrink(ByteSource& in, BlockSink& out) {
    auto u = std::make_unique<Unshrinker>(in, out);
    u->run();
}

}  // namespace orvo::zip
