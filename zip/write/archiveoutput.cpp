/*
 * Writes the archive with positioned writes on one descriptor and keeps its own append position,
 * so write, writeAt and truncate never depend on the descriptor's file offset.
 */
#include "zip/write/archiveoutput.h"

#include "zip/zipexceptions.h"

#include <cerrno>
#include <unistd.h>

namespace orvo::zip {
namespace {

// pwrite loop; any failure (ENOSPC, EIO, a zero-length write) is "no room".
void pwriteAll(int fd, const void* data, size_t n, uint64_t offset) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        ssize_t w = ::pwrite(fd, p, n, off_t(offset));
        // A write interrupted by a signal is retried; a zero-byte result would loop forever, so it
        // counts as failure.
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw ENotEnoughRoom();
        p += w;
        n -= size_t(w);
        offset += uint64_t(w);
    }
}

}  // namespace

void FileOutput::write(const void* data, size_t n) {
    pwriteAll(fd_.get(), data, n, pos_);
    pos_ += n;
}

void FileOutput::writeAt(uint64_t offset, const void* data, size_t n) { pwriteAll(fd_.get(), data, n, offset); }

void FileOutput::truncate(uint64_t offset) {
    if (::ftruncate(fd_.get(), off_t(offset)) != 0) throw ENotEnoughRoom();
    pos_ = offset;
}

void FileOutput::finish() {
    // EINVAL is passed over because files that do not support syncing report it; any other failure
    // is treated as no room.
    if (::fsync(fd_.get()) != 0 && errno != EINVAL) throw ENotEnoughRoom();
}

}  // namespace orvo::zip
