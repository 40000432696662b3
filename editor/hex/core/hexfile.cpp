/*
 * Reads a regular file by byte offset through one cached window of kWindowSize bytes that starts
 * on a multiple of kWindowSize. read serves requests from that window, readDirect bypasses it, and
 * both cut size_ when a short read shows the file has shrunk. twin opens a second HexFile on a
 * duplicated descriptor; refreshSize picks up a new size and drops the cache.
 */
#include "editor/hex/core/hexfile.h"

#include "base/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hex {
namespace io = base::posixio;

namespace {

uint64_t sizeOf(int fd, const std::string& path) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) throw base::IoError(path, io::errnoText(errno));
    return uint64_t(st.st_size);
}

}  // namespace

HexFile::HexFile(const std::string& path) : fd_(io::openRegularForRead(path)), path_(path) {
    size_ = sizeOf(fd_.get(), path_);
}

HexFile::HexFile(io::UniqueFd fd, std::string path, uint64_t size)
    : fd_(std::move(fd)), path_(std::move(path)), size_(size) {}

HexFile HexFile::twin() const {
    // The duplicate is close-on-exec; the twin fills its own window.
    io::UniqueFd copy(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    if (!copy) throw base::IoError(path_, io::errnoText(errno));
    return HexFile(std::move(copy), path_, size_);
}

bool HexFile::refreshSize() {
    const uint64_t now = sizeOf(fd_.get(), path_);
    if (now == size_) return false;
    size_ = now;
    // The cached bytes may no longer match the file, so the next read refills the window.
    window_.clear();
    return true;
}

void HexFile::fillWindow(uint64_t offset) {
    // Aligns down: with a window of 4096 bytes, offset 10000 gives a start of 8192.
    windowStart_ = offset - offset % kWindowSize;
    window_.resize(kWindowSize);
    const size_t got = io::preadFull(fd_.get(), window_.data(), kWindowSize, windowStart_, path_);
    window_.resize(got);
    // A short window before the known end: the file shrank underneath.
    if (got < kWindowSize && windowStart_ + got < size_) size_ = windowStart_ + got;
}

size_t HexFile::read(uint64_t offset, size_t len, uint8_t* out) {
    size_t done = 0;
    while (done < len && offset + done < size_) {
        const uint64_t at = offset + done;
        if (window_.empty() || at < windowStart_ || at >= windowStart_ + window_.size()) {
            fillWindow(at);
            // If the refilled window still does not reach `at`, the file ended before it; without
            // this, `from` would pass the window's end.
            if (at >= windowStart_ + window_.size()) break;  // nothing there any more
        }
        const size_t from = size_t(at - windowStart_);
        const size_t n = std::min(len - done, window_.size() - from);
        std::memcpy(out + done, window_.data() + from, n);
        done += n;
    }
    return done;
}

size_t HexFile::readDirect(uint64_t offset, size_t len, uint8_t* out) {
    const size_t got = io::preadFull(fd_.get(), out, len, offset, path_);
    // Bytes read straight into `out` still shorten size_ when the file proves shorter.
    if (got < len && offset + got < size_) size_ = offset + got;
    return got;
}

}  // namespace hex
