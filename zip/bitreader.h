#pragma once
// LSB-first bit input over a ByteSource, as the legacy methods pack their
// codes. Past the end of the data it yields zero bits and remembers that it
// ran dry, so a decoder can stop instead of inventing output from nothing.
#include "zip/streams.h"

#include <cstdint>
#include <memory>

namespace orvo::zip {

class BitReader {
public:
    explicit BitReader(ByteSource& in) : in_(in), buf_(std::make_unique<uint8_t[]>(kInputBlockSize)) {}

    // n <= 24
    uint32_t bits(unsigned n) {
        need(n);
        uint32_t v = uint32_t(acc_ & ((uint64_t(1) << n) - 1));
        acc_ >>= n;
        count_ -= n;
        return v;
    }
    // The next n (<= 24) bits without consuming them.
    uint32_t peek(unsigned n) {
        need(n);
        return uint32_t(acc_ & ((uint64_t(1) << n) - 1));
    }
    void drop(unsigned n) {
        acc_ >>= n;
        count_ -= n;
    }
    // Skips to the next byte boundary (deflate's stored blocks).
    void alignToByte() { drop(count_ & 7); }
    // True once a read needed bits the data did not have.
    bool exhausted() const { return overrun_ > 0 && count_ < overrun_; }

private:
    void need(unsigned n) {
        while (count_ < n) {
            if (pos_ == len_) {
                len_ = ended_ ? 0 : in_.read(buf_.get(), kInputBlockSize);
                pos_ = 0;
                if (len_ == 0) {
                    ended_ = true;
                    overrun_ += 8;  // pretend a zero byte; these bits do not exist
                    count_ += 8;
                    continue;
                }
            }
            acc_ |= uint64_t(buf_[pos_++]) << count_;
            count_ += 8;
        }
    }
    ByteSource& in_;
    std::unique_ptr<uint8_t[]> buf_;
    size_t pos_ = 0, len_ = 0;
    uint64_t acc_ = 0;
    unsigned count_ = 0;
    unsigned overrun_ = 0;  // invented bits still in (or consumed from) the accumulator
    bool ended_ = false;
};

// The output side of the legacy decoders: a 32 KB window that is flushed to
// the sink a block at a time and serves back-references. A reference to
// before the first byte reads zeros.
class OutputWindow {
public:
    static constexpr size_t kSize = 32768;
    explicit OutputWindow(BlockSink& out) : out_(out), buf_(std::make_unique<uint8_t[]>(kSize)) {
        std::fill_n(buf_.get(), kSize, uint8_t(0));
    }
    void put(uint8_t b) {
        buf_[pos_ & (kSize - 1)] = b;
        if ((++pos_ & (kSize - 1)) == 0) {
            out_.write(buf_.get(), kSize);
            flushed_ = pos_;
        }
    }
    // distance >= 1 and < kSize.
    void copy(uint32_t distance, uint32_t length, uint64_t limit) {
        while (length-- > 0 && pos_ < limit) {
            uint8_t b = distance <= pos_ ? buf_[(pos_ - distance) & (kSize - 1)] : 0;
            put(b);
        }
    }
    void flush() {
        if (pos_ > flushed_) out_.write(buf_.get() + (flushed_ & (kSize - 1)), size_t(pos_ - flushed_));
        flushed_ = pos_;
    }
    uint64_t total() const { return pos_; }

private:
    BlockSink& out_;
    std::unique_ptr<uint8_t[]> buf_;
    uint64_t pos_ = 0;
    uint64_t flushed_ = 0;
};

}  // namespace orvo::zip
