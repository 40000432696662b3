#pragma once
// The last layers before the target: the CRC and size check every output
// block passes, and the sinks that write to a file descriptor.
#include "zip/streams.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvo::zip {

// Refuses to grow past the entry's declared uncompressed size (raises
// EBiggerThanUncompressed), keeps the CRC-32 of what the decoder produced (the
// refused block included, so a failed check can report what was computed)
// and reports the running count after every block.
class CheckedOutput : public BlockSink {
public:
    CheckedOutput(BlockSink& out, uint64_t limit, std::function<void(uint64_t)> afterBlock = {})
        : out_(out), limit_(limit), afterBlock_(std::move(afterBlock)) {}
    void write(const uint8_t* data, size_t n) override;
    uint32_t crc() const { return crc_; }
    uint64_t written() const { return written_; }

private:
    BlockSink& out_;
    uint64_t limit_;
    std::function<void(uint64_t)> afterBlock_;
    uint32_t crc_ = 0;
    uint64_t written_ = 0;
};

// Writes to an open file; a failed or short write raises ECantWriteUCF.
class FdSink : public BlockSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    void write(const uint8_t* data, size_t n) override;

private:
    int fd_;
};

uint32_t crc32Of(const void* data, size_t n, uint32_t crc = 0);

}  // namespace orvo::zip
