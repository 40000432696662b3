#pragma once
// A bounded in-memory pipe between two threads: one writes what a decoder
// produces, the other reads it as a stream. Either side can close; the other
// then sees the end (reader) or a refusal (writer).
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace orvo::archive {

class ByteChannel {
public:
    explicit ByteChannel(std::size_t capacity = std::size_t(4) << 20) : buffer_(capacity) {}

    // Blocks while the channel is full; false once the reader has closed.
    bool write(const void* data, std::size_t size);
    // Blocks while the channel is empty; 0 only at the end (writer closed and all read).
    std::size_t read(void* data, std::size_t size);
    void closeWriter();
    void closeReader();
    bool readerClosed() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> buffer_;
    std::size_t head_ = 0;  // first unread byte
    std::size_t used_ = 0;
    bool writerClosed_ = false;
    bool readerClosed_ = false;
};

}  // namespace orvo::archive
