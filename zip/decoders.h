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
};

// Methods 0, 1, 2-5, 6 and 8.
bool isSupportedMethod(uint16_t method);

// Runs the decoder of params.method until its data ends. Raises
// EZCompressionError "error" for data a decoder cannot make sense of.
void decodeEntryData(const DecodeParams& params, ByteSource& in, BlockSink& out);

void copyStored(ByteSource& in, BlockSink& out);
void inflateRaw(ByteSource& in, BlockSink& out);
void unshrink(ByteSource& in, BlockSink& out);
void unreduce(ByteSource& in, BlockSink& out, int factor, uint64_t uncompressedSize);
void explode(ByteSource& in, BlockSink& out, uint16_t flags, uint64_t uncompressedSize);

}  // namespace orvo::zip
