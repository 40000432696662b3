/*
 * Keeps a disk and an offset as the read position, plus a buffer of up to 64 KB from that disk
 * starting at bufStart_. read() copies from the buffer and refills it through fill(), which
 * carries a position past a part's end into the following parts.
 */
#include "zip/partsreader.h"

#include <algorithm>
#include <cstring>

namespace orvo::zip {

namespace {
constexpr size_t kBufferSize = 65536;
}

void PartsReader::seek(uint32_t disk, uint64_t offset) {
    disk_ = disk;
    offset_ = offset;
    buf_.clear();
    bufStart_ = offset;
}

bool PartsReader::fill() {
    // Moves on to the next part when this one is used up.
    for (;;) {
        ArchiveFile& f = parts_.part(disk_);
        if (offset_ < f.size()) {
            buf_.resize(kBufferSize);
            size_t got = f.readAt(offset_, buf_.data(), kBufferSize);
            buf_.resize(got);
            bufStart_ = offset_;
            return got > 0;
        }
        if (!parts_.isMultiPart() || disk_ >= parts_.lastDisk()) return false;
        // Example: with part 0 of 100 bytes, offset 130 moves to disk 1 at offset 30.
        offset_ -= f.size();
        ++disk_;
        buf_.clear();
    }
}

bool PartsReader::read(void* out, size_t n) {
    auto* dst = static_cast<uint8_t*>(out);
    while (n > 0) {
        // Only the position decides, so after skip() or stepBack() the buffer is reused if it
        // still covers it.
        bool inBuffer = offset_ >= bufStart_ && offset_ < bufStart_ + buf_.size();
        if (!inBuffer && !fill()) return false;
        size_t at = size_t(offset_ - bufStart_);
        size_t k = std::min(n, buf_.size() - at);
        std::memcpy(dst, buf_.data() + at, k);
        dst += k;
        n -= k;
        offset_ += k;
    }
    return true;
}

bool PartsReader::readString(size_t n, std::string& out) {
    out.assign(n, '\0');
    return read(out.data(), n);
}

bool PartsReader::skip(uint64_t n) {
    // Skipping only moves the position; a later read finds out whether the bytes exist.
    offset_ += n;
    return true;
}

bool PartsReader::stepBack(uint64_t n) {
    // The offset never goes below zero here, and the disk is never changed.
    if (n > offset_) return false;
    offset_ -= n;
    return true;
}

}  // namespace orvo::zip
