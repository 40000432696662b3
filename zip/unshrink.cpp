#include "zip/decoders.h"
#include "zip/zipexceptions.h"
namespace orvo::zip {
void unshrink(ByteSource&, BlockSink&) { throw EZCompressionError(); }
void unreduce(ByteSource&, BlockSink&, int, uint64_t) { throw EZCompressionError(); }
void explode(ByteSource&, BlockSink&, uint16_t, uint64_t) { throw EZCompressionError(); }
}  // namespace orvo::zip
