/*
 * Routes an entry's data to the decoder of its method and holds the stored copy and both deflate
 * paths. libdeflate inflates small entries of known size in one piece. The streaming zlib inflater
 * handles everything else, including what the one-piece path fails on.
 */
#include "zip/decoders.h"

#include "zip/zipexceptions.h"

#include <zlib.h>
#ifdef ORVO_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <memory>

namespace orvo::zip {

bool isSupportedMethod(uint16_t method) {
    // Must stay in step with the cases of decodeEntryData; a method listed here but not there ends
    // in EZCompressionError.
    return method <= 6 || method == 8 || method == 9 || method == 12 || method == 14 || method == 93 || method == 95;
}

void decodeEntryData(const DecodeParams& p, ByteSource& in, BlockSink& out) {
    switch (p.method) {
    case 0: copyStored(in, out); return;
    case 1: unshrink(in, out); return;
    case 2:
    case 3:
    case 4:
    // Methods 2 to 5 give reduce factors 1 to 4.
    case 5: unreduce(in, out, p.method - 1, p.uncompressedSize); return;
    case 6: explode(in, out, p.flags, p.uncompressedSize); return;
    case 8:
        // inflateWhole answers false only before reading anything, so the streaming inflater still
        // starts at the entry's first byte.
        if (!inflateWhole(in, out, p)) inflateRaw(in, out);
        return;
    case 9: inflate64(in, out); return;
    case 12: bunzip2(in, out); return;
    case 14: unlzma(in, out, p.flags & 0x0002, p.uncompressedSize); return;
    case 93: unzstd(in, out); return;
    case 95: unxz(in, out); return;
    default: throw EZCompressionError();
    }
}

#ifdef ORVO_HAVE_LIBDEFLATE
namespace {

struct Decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(d); }
};

}  // namespace

bool inflateWhole(ByteSource& in, BlockSink& out, const DecodeParams& p) {
    // A compressed size of 0 means unknown; that, or either size above 4 MiB (4194304 bytes),
    // sends the entry to the streaming path.
    if (p.compressedSize == 0 || p.compressedSize > kWholeInflateLimit || p.uncompressedSize > kWholeInflateLimit)
        return false;
    // There is one decompressor per thread, kept for reuse across entries. A failed allocation
    // leaves it null, and every later call on that thread then takes the streaming path.
    thread_local Decompressor decompressor;
    if (!decompressor.d) return false;
    std::string input(size_t(p.compressedSize), '\0');
    size_t have = 0;
    while (have < input.size()) {
        size_t got = in.read(reinterpret_cast<uint8_t*>(input.data()) + have, input.size() - have);
        if (got == 0) break;
        have += got;
    }
    input.resize(have);
    auto output = std::make_unique<uint8_t[]>(size_t(p.uncompressedSize) + 1);
    size_t produced = 0;
    // Capacity is exactly the declared size and the real count is returned. Shorter output
    // therefore succeeds, while longer output fails and is handled below.
    libdeflate_result rc = libdeflate_deflate_decompress(decompressor.d, input.data(), input.size(), output.get(),
                                                         size_t(p.uncompressedSize), &produced);
    if (rc == LIBDEFLATE_SUCCESS) {
        for (size_t at = 0; at < produced; at += kOutputBlockSize)
            out.write(output.get() + at, std::min(kOutputBlockSize, produced - at));
        return true;
    }
    // Damaged or longer than declared: the streaming decoder reports it the
    // way it always does, from the bytes already read.
    output.reset();
    // The source bytes are already consumed, so the streaming inflater reruns over the copy kept
    // in memory.
    MemorySource again(std::move(input));
    inflateRaw(again, out);
    return true;
}
#else
bool inflateWhole(ByteSource&, BlockSink&, const DecodeParams&) { return false; }
#endif

void copyStored(ByteSource& in, BlockSink& out) {
    auto buf = std::make_unique<uint8_t[]>(kOutputBlockSize);
    while (size_t got = in.read(buf.get(), kOutputBlockSize)) out.write(buf.get(), got);
}

namespace {

struct InflateStream {
    z_stream zs{};
    InflateStream() {
        // Negative window bits select raw deflate, with no zlib header or checksum and a 32 KiB
        // window.
        if (inflateInit2(&zs, -15) != Z_OK) throw EZCompressionError();
    }
    ~InflateStream() { inflateEnd(&zs); }
};

}  // namespace

void inflateRaw(ByteSource& in, BlockSink& out) {
    InflateStream s;
    auto inBuf = std::make_unique<uint8_t[]>(kInputBlockSize);
    auto outBuf = std::make_unique<uint8_t[]>(kOutputBlockSize);
    bool inputEnded = false;
    for (;;) {
        // New input is read only when the last block is used up. After the source ends, inflate
        // keeps running on empty input to drain pending output.
        if (s.zs.avail_in == 0 && !inputEnded) {
            size_t got = in.read(inBuf.get(), kInputBlockSize);
            if (got == 0) inputEnded = true;
            s.zs.next_in = inBuf.get();
            s.zs.avail_in = uInt(got);
        }
        s.zs.next_out = outBuf.get();
        s.zs.avail_out = uInt(kOutputBlockSize);
        int rc = inflate(&s.zs, Z_NO_FLUSH);
        size_t produced = kOutputBlockSize - s.zs.avail_out;
        if (produced) out.write(outBuf.get(), produced);
        if (rc == Z_STREAM_END) return;
        if (rc == Z_BUF_ERROR) {
            // No progress possible: the data ended before the stream did. The
            // CRC check of the caller reports the damage.
            if (inputEnded) return;
            continue;
        }
        if (rc != Z_OK) throw EZCompressionError();
        // Ends once the source is finished and inflate neither produced output nor has input left.
        if (inputEnded && produced == 0 && s.zs.avail_in == 0) return;
    }
}

}  // namespace orvo::zip
