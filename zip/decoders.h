#pragma once
// Decoders of the compression methods read by the engine. Each pulls its
// input from a ByteSource (already decrypted) and pushes output in blocks of
// at most 32768 bytes into a BlockSink. None trusts the declared sizes for
// allocations: memory is the fixed block buffers and windows whatever the entry.
#include "zip/streams.h"

#include <cstdint>

namespace orvo::zip {

struct DecodeParams {
    uint16_t method = 0;
    uint16_t flags = 0;             // implode reads its dictionary size and tree count here
    uint64_t uncompressedSize = 0;  // reduce and implode stop after this many bytes
    uint64_t compressedSize = 0;    // bytes the source holds (0: unknown)
};

// Deflated entries up to this size (both ways) are inflated in one piece by
// libdeflate when it is available, about twice as fast as streaming; larger
// ones stream through zlib. Either way memory is bounded by a constant.
inline constexpr uint64_t kWholeInflateLimit = 4u << 20;

// The largest dictionary (window) the LZMA, XZ and Zstandard decoders accept:
// memory stays bounded whatever an entry's header claims.
inline constexpr unsigned kDecoderWindowLog = 30;
inline constexpr uint64_t kDecoderWindowLimit = uint64_t(1) << kDecoderWindowLog;

// Methods 0, 1, 2-5, 6, 8, 9 (Deflate64), 12 (bzip2), 14 (LZMA), 93
// (Zstandard) and 95 (XZ).
bool isSupportedMethod(uint16_t method);

// Runs the decoder of params.method until its data ends. Raises
// EZCompressionError "error" for data a decoder cannot make sense of.
void decodeEntryData(const DecodeParams& params, ByteSource& in, BlockSink& out);

void copyStored(ByteSource& in, BlockSink& out);
void inflateRaw(ByteSource& in, BlockSink& out);
// The one-piece path; false when it does not apply (then nothing was read).
bool inflateWhole(ByteSource& in, BlockSink& out, const DecodeParams& params);
void unshrink(ByteSource& in, BlockSink& out);
void unreduce(ByteSource& in, BlockSink& out, int factor, uint64_t uncompressedSize);
void explode(ByteSource& in, BlockSink& out, uint16_t flags, uint64_t uncompressedSize);
// The decoders below raise EZCompressionError also when the data ends
// before the compressed stream does.
void inflate64(ByteSource& in, BlockSink& out);
void bunzip2(ByteSource& in, BlockSink& out);
// endMarker: flag bit 1, the stream closes with an end marker; otherwise it
// ends after uncompressedSize bytes.
void unlzma(ByteSource& in, BlockSink& out, bool endMarker, uint64_t uncompressedSize);
void unzstd(ByteSource& in, BlockSink& out);
void unxz(ByteSource& in, BlockSink& out);

}  // namespace orvo::zip
