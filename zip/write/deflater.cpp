/*
 * Provides CRC-32 and raw deflate in two forms. deflateBuffer compresses a whole buffer in one
 * call: with ORVO_HAVE_LIBDEFLATE it uses a per-thread libdeflate compressor, and otherwise a
 * DeflateStream that appends to a string. DeflateStream feeds zlib in slices and passes each
 * produced block to its sink. Both forms clamp the level to 1-9 first.
 */
#include "zip/write/deflater.h"

#include "zip/zipexceptions.h"

#include <zlib.h>

#include <memory>
#include <vector>

#ifdef ORVO_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace orvo::zip {
namespace {

constexpr size_t kOutBlock = 65535;

#ifdef ORVO_HAVE_LIBDEFLATE
// Allocating a compressor costs more than compressing a small file, so each
// thread keeps one per level.
libdeflate_compressor* compressorFor(int level) {
    // Held in a thread_local, so each thread frees its own compressors on exit. Slots 1-9 are
    // used, indexed by the clamped level.
    struct Holder {
        libdeflate_compressor* c[10] = {};
        ~Holder() {
            for (auto* p : c)
                if (p) libdeflate_free_compressor(p);
        }
    };
    thread_local Holder holder;
    if (!holder.c[level]) holder.c[level] = libdeflate_alloc_compressor(level);
    if (!holder.c[level]) throw EZCompressionError();
    return holder.c[level];
}
#endif

int clampLevel(int level) { return level < 1 ? 1 : (level > 9 ? 9 : level); }

}  // namespace

uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t n) {
#ifdef ORVO_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, data, n);
#else
    while (n > 0) {
        // zlib takes lengths as uInt, so large buffers go in 1 GiB slices: a 3 GiB buffer takes
        // three calls, each continuing the running CRC.
        const uInt part = n > 0x40000000 ? 0x40000000 : uInt(n);
        crc = uint32_t(::crc32(crc, data, part));
        data += part;
        n -= part;
    }
    return crc;
#endif
}

std::string deflateBuffer(const uint8_t* data, size_t n, int level) {
    level = clampLevel(level);
#ifdef ORVO_HAVE_LIBDEFLATE
    libdeflate_compressor* c = compressorFor(level);
    // Sized to the library's worst-case bound so the output fits, and a result of 0 is treated as
    // failure.
    std::string out(libdeflate_deflate_compress_bound(c, n), '\0');
    const size_t got = libdeflate_deflate_compress(c, data, n, out.data(), out.size());
    if (got == 0) throw EZCompressionError();
    out.resize(got);
    return out;
#else
    std::string out;
    DeflateStream s(level, [&](const uint8_t* p, size_t k) { out.append(reinterpret_cast<const char*>(p), k); });
    s.feed(data, n);
    s.finish();
    return out;
#endif
}

DeflateStream::DeflateStream(int level, Sink sink) : z_(new z_stream{}), sink_(std::move(sink)) {
    // Negative window bits make zlib write raw deflate, without its header and checksum. A
    // destructor does not run when its constructor throws, so z_ is freed here.
    if (deflateInit2(z_, clampLevel(level), Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        delete z_;
        throw EZCompressionError();
    }
}

DeflateStream::~DeflateStream() {
    deflateEnd(z_);
    delete z_;
}

void DeflateStream::feed(const uint8_t* data, size_t n) {
    while (n > 0) {
        const uInt part = n > 0x40000000 ? 0x40000000 : uInt(n);
        z_->next_in = const_cast<Bytef*>(data);
        z_->avail_in = part;
        pump(Z_NO_FLUSH);
        data += part;
        n -= part;
    }
}

void DeflateStream::finish() {
    z_->next_in = nullptr;
    z_->avail_in = 0;
    pump(Z_FINISH);
}

void DeflateStream::pump(int flush) {
    uint8_t buf[kOutBlock];
    for (;;) {
        z_->next_out = buf;
        z_->avail_out = kOutBlock;
        const int rc = deflate(z_, flush);
        if (rc == Z_STREAM_ERROR) throw EZCompressionError();
        const size_t made = kOutBlock - z_->avail_out;
        if (made > 0) sink_(buf, made);
        // With Z_FINISH, loop until the stream ends. Otherwise stop once the input is used up and
        // deflate left room in the buffer, since a full buffer may mean more output is pending.
        if (flush == Z_FINISH ? rc == Z_STREAM_END : (z_->avail_in == 0 && z_->avail_out != 0)) break;
    }
}

}  // namespace orvo::zip
