#pragma once
// The two ends every extraction layer plugs together: a source of bytes that
// is pulled in blocks, and a sink that blocks are pushed into.
// file -> (decrypt) -> (decode) -> CRC/limit check -> sink
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvo::zip {

inline constexpr size_t kInputBlockSize = 32768;
inline constexpr size_t kOutputBlockSize = 32768;

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to n bytes; 0 only at the end of the data.
    virtual size_t read(uint8_t* buf, size_t n) = 0;
};

class BlockSink {
public:
    virtual ~BlockSink() = default;
    virtual void write(const uint8_t* data, size_t n) = 0;
};

// A source over bytes already in memory (tests, fuzzing, the decoders' own tests).
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string data) : data_(std::move(data)) {}
    size_t read(uint8_t* buf, size_t n) override;

private:
    std::string data_;
    size_t pos_ = 0;
};

class StringSink : public BlockSink {
public:
    void write(const uint8_t* data, size_t n) override { out.append(reinterpret_cast<const char*>(data), n); }
    std::string out;
};

class NullSink : public BlockSink {
public:
    void write(const uint8_t*, size_t) override {}
};

}  // namespace orvo::zip
