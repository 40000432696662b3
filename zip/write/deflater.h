#pragma once
// Raw deflate (RFC 1951, what method 8 stores) and CRC-32. Whole buffers go
// through libdeflate when it is available (same stream format as zlib, much
// faster); data too large to hold in memory goes through zlib's streaming
// deflate with window bits -15, memory level 8 and the default strategy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct z_stream_s;

namespace orvo::zip {

uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t n);

// Compresses a whole buffer at `level` (1-9); raises EZCompressionError "error".
std::string deflateBuffer(const uint8_t* data, size_t n, int level);

// Streaming deflate for large files. Output is handed to `sink` in pieces of
// at most 65535 bytes as it is produced.
class DeflateStream {
public:
    using Sink = std::function<void(const uint8_t*, size_t)>;
    DeflateStream(int level, Sink sink);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    void feed(const uint8_t* data, size_t n);
    void finish();

private:
    void pump(int flush);
    z_stream_s* z_;
    Sink sink_;
};

}  // namespace orvo::zip
