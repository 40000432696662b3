/*
 * Provides the CRC-32 helper, a wrapper that checks size and CRC, and a sink that writes to a file
 * descriptor.
 */
#include "zip/entryoutput.h"

#include "zip/zipexceptions.h"

#include <zlib.h>

#include <cerrno>
#include <unistd.h>

namespace orvo::zip {

uint32_t crc32Of(const void* data, size_t n, uint32_t crc) {
    return uint32_t(crc32_z(crc, static_cast<const Bytef*>(data), n));
}

void CheckedOutput::write(const uint8_t* data, size_t n) {
    crc_ = crc32Of(data, n, crc_);
    // The CRC is updated before the size check, so a refused block still counts in crc().
    if (n > limit_ - written_) throw EBiggerThanUncompressed();
    out_.write(data, n);
    written_ += n;
    if (afterBlock_) afterBlock_(written_);
}

void FdSink::write(const uint8_t* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd_, data, n);
        // Interrupted writes are retried.
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw ECantWriteUCF();
        data += w;
        n -= size_t(w);
    }
}

}  // namespace orvo::zip
