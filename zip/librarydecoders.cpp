// Methods 12 (bzip2), 14 (LZMA), 93 (Zstandard) and 95 (XZ) through their
// libraries, each driven block by block by one pump.
#include "zip/decoders.h"

#include "zip/zipexceptions.h"

#include <bzlib.h>
#include <lzma.h>
#include <zstd.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace orvo::zip {
namespace {

struct Step {
    size_t consumed = 0;
    size_t produced = 0;
    bool finished = false;  // the stream has ended
    bool mayEnd = false;    // the input may end here (between Zstandard frames)
};
using StepFn = std::function<Step(const uint8_t* in, size_t inLen, uint8_t* out, size_t outLen)>;

// Feeds the decoder input blocks and hands its output on. A stream that has
// not ended when the input runs out is damaged: the entry's data does not
// hold all of it.
void pump(ByteSource& in, BlockSink& out, const StepFn& step) {
    auto inBuf = std::make_unique<uint8_t[]>(kInputBlockSize);
    auto outBuf = std::make_unique<uint8_t[]>(kOutputBlockSize);
    size_t pos = 0, len = 0;
    bool ended = false;
    for (;;) {
        if (pos == len && !ended) {
            len = in.read(inBuf.get(), kInputBlockSize);
            pos = 0;
            ended = len == 0;
        }
        const Step s = step(inBuf.get() + pos, len - pos, outBuf.get(), kOutputBlockSize);
        pos += s.consumed;
        if (s.produced) out.write(outBuf.get(), s.produced);
        if (s.finished) return;
        if (s.consumed == 0 && s.produced == 0) {
            if (!ended && pos == len) continue;  // wants more input
            if (ended && s.mayEnd) return;
            throw EZCompressionError();
        }
    }
}

void readExactly(ByteSource& in, uint8_t* buf, size_t n) {
    for (size_t got = 0; got < n;) {
        const size_t k = in.read(buf + got, n - got);
        if (k == 0) throw EZCompressionError();
        got += k;
    }
}

struct BzStream {
    bz_stream s{};
    BzStream() {
        if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) throw EZCompressionError();
    }
    ~BzStream() { BZ2_bzDecompressEnd(&s); }
};

struct LzmaStream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~LzmaStream() { lzma_end(&s); }
};

// One lzma_code call; LZMA_BUF_ERROR only means no progress was possible.
Step lzmaStep(lzma_stream& s, const uint8_t* in, size_t inLen, uint8_t* out, size_t outLen) {
    s.next_in = in;
    s.avail_in = inLen;
    s.next_out = out;
    s.avail_out = outLen;
    const lzma_ret rc = lzma_code(&s, LZMA_RUN);
    if (rc != LZMA_OK && rc != LZMA_STREAM_END && rc != LZMA_BUF_ERROR) throw EZCompressionError();
    return {inLen - s.avail_in, outLen - s.avail_out, rc == LZMA_STREAM_END};
}

}  // namespace

void bunzip2(ByteSource& in, BlockSink& out) {
    BzStream bz;
    pump(in, out, [&](const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstLen) {
        bz.s.next_in = const_cast<char*>(reinterpret_cast<const char*>(src));
        bz.s.avail_in = unsigned(srcLen);
        bz.s.next_out = reinterpret_cast<char*>(dst);
        bz.s.avail_out = unsigned(dstLen);
        const int rc = BZ2_bzDecompress(&bz.s);
        if (rc != BZ_OK && rc != BZ_STREAM_END) throw EZCompressionError();
        return Step{srcLen - bz.s.avail_in, dstLen - bz.s.avail_out, rc == BZ_STREAM_END};
    });
}

void unlzma(ByteSource& in, BlockSink& out, bool endMarker, uint64_t uncompressedSize) {
    // The zip form: 2 bytes encoder version, 2 bytes properties size (5),
    // then lc/lp/pb and the dictionary size, then the raw LZMA1 stream.
    uint8_t head[4 + 5];
    readExactly(in, head, 4);
    const unsigned propsSize = unsigned(head[2]) | unsigned(head[3]) << 8;
    if (propsSize != 5) throw EZCompressionError();
    readExactly(in, head + 4, propsSize);
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(&filters[0], nullptr, head + 4, propsSize) != LZMA_OK) throw EZCompressionError();
    std::unique_ptr<lzma_options_lzma, void (*)(void*)> options(static_cast<lzma_options_lzma*>(filters[0].options),
                                                                 std::free);
    // No match reaches further back than the data written so far, so a
    // dictionary larger than the entry is never needed.
    const uint64_t needed = std::max<uint64_t>(uncompressedSize, LZMA_DICT_SIZE_MIN);
    options->dict_size = uint32_t(std::min<uint64_t>(options->dict_size, needed));
    if (options->dict_size > kDecoderWindowLimit) throw EZCompressionError();
    // Flag bit 1 says an end marker closes the stream; without it the stream
    // ends after the entry's uncompressed size.
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(*options, endMarker ? UINT64_MAX : uncompressedSize);
    LzmaStream lz;
    if (lzma_raw_decoder(&lz.s, filters) != LZMA_OK) throw EZCompressionError();
    pump(in, out, [&](const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstLen) {
        return lzmaStep(lz.s, src, srcLen, dst, dstLen);
    });
}

void unxz(ByteSource& in, BlockSink& out) {
    LzmaStream lz;
    if (lzma_stream_decoder(&lz.s, kDecoderWindowLimit, 0) != LZMA_OK) throw EZCompressionError();
    pump(in, out, [&](const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstLen) {
        return lzmaStep(lz.s, src, srcLen, dst, dstLen);
    });
}

void unzstd(ByteSource& in, BlockSink& out) {
    std::unique_ptr<ZSTD_DStream, size_t (*)(ZSTD_DStream*)> ds(ZSTD_createDStream(), ZSTD_freeDStream);
    if (!ds || ZSTD_isError(ZSTD_DCtx_setParameter(ds.get(), ZSTD_d_windowLogMax, kDecoderWindowLog)))
        throw EZCompressionError();
    bool frameDone = false;
    pump(in, out, [&](const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstLen) {
        ZSTD_inBuffer ib{src, srcLen, 0};
        ZSTD_outBuffer ob{dst, dstLen, 0};
        const size_t rc = ZSTD_decompressStream(ds.get(), &ob, &ib);
        if (ZSTD_isError(rc)) throw EZCompressionError();
        // 0: a frame is complete and flushed; more frames may follow.
        if (ib.pos || ob.pos) frameDone = rc == 0;
        return Step{ib.pos, ob.pos, false, frameDone};
    });
}

}  // namespace orvo::zip
