/*
 * Implements the bounded pipe as a ring buffer guarded by one mutex. write and read wake each
 * other through a single condition variable after every change, and either close wakes a blocked
 * peer.
 */
#include "archive/core/bytechannel.h"

#include <algorithm>
#include <cstring>

namespace orvo::archive {

bool ByteChannel::write(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    std::unique_lock lock(mutex_);
    while (size > 0) {
        changed_.wait(lock, [&] { return readerClosed_ || used_ < buffer_.size(); });
        if (readerClosed_) return false;
        const std::size_t tail = (head_ + used_) % buffer_.size();
        // Copies at most up to the buffer's end in one round: with capacity 8, head 6 and used 1,
        // tail is 7 and n is at most 1, and the rest wraps on the next pass.
        const std::size_t n = std::min({size, buffer_.size() - used_, buffer_.size() - tail});
        std::memcpy(buffer_.data() + tail, p, n);
        used_ += n;
        p += n;
        size -= n;
        changed_.notify_all();
    }
    return true;
}

std::size_t ByteChannel::read(void* data, std::size_t size) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return writerClosed_ || used_ > 0 || readerClosed_; });
    // Hands back one contiguous run only, so a short count does not mean the end; 0 does.
    const std::size_t n = std::min({size, used_, buffer_.size() - head_});
    std::memcpy(data, buffer_.data() + head_, n);
    head_ = (head_ + n) % buffer_.size();
    used_ -= n;
    changed_.notify_all();
    return n;
}

void ByteChannel::closeWriter() {
    std::lock_guard lock(mutex_);
    writerClosed_ = true;
    changed_.notify_all();
}

void ByteChannel::closeReader() {
    std::lock_guard lock(mutex_);
    readerClosed_ = true;
    changed_.notify_all();
}

bool ByteChannel::readerClosed() const {
    std::lock_guard lock(mutex_);
    return readerClosed_;
}

}  // namespace orvo::archive
