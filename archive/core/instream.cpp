/*
 * Reads the archive file for the library through a POSIX descriptor. open refuses anything but a
 * regular file, Read retries interrupted reads, and Seek and GetSize map onto lseek and fstat.
 * Each failure turns errno into a 0x8007xxxx result code through resultFromErrno, which
 * hresultText can read back as text.
 */
#include "archive/core/instream.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::archive {

// Only the low 16 bits of err are kept, and hresultText masks the same 16 bits back out for
// strerror.
sz::HRESULT resultFromErrno(int err) { return sz::HRESULT(0x80070000u | (unsigned(err) & 0xFFFF)); }

sz::ComPtr<FileInStream> FileInStream::open(const std::string& path) {
    return sz::ComPtr<FileInStream>(new FileInStream(base::posixio::openRegularForRead(path)));
}

// A short read is reported through processed, not as an error; 0 bytes with kOk is how the end of
// the file shows.
sz::HRESULT FileInStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) {
    if (processed) *processed = 0;
    for (;;) {
        ssize_t n = ::read(fd_.get(), data, size);
        if (n >= 0) {
            if (processed) *processed = std::uint32_t(n);
            return sz::kOk;
        }
        // EINTR means a signal interrupted the call before any data arrived, so the read is simply
        // retried.
        if (errno != EINTR) return resultFromErrno(errno);
    }
}

sz::HRESULT seekFd(int fd, std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) {
    // An origin above 2 would index past kWhence, so it is refused before the table is used.
    if (origin > 2 || fd < 0) return sz::kInvalidArg;
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    off_t pos = ::lseek(fd, off_t(offset), kWhence[origin]);
    if (pos < 0) return resultFromErrno(errno);
    if (newPosition) *newPosition = std::uint64_t(pos);
    return sz::kOk;
}

sz::HRESULT FileInStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) {
    return seekFd(fd_.get(), offset, origin, newPosition);
}

sz::HRESULT FileInStream::GetSize(std::uint64_t* size) {
    struct stat st{};
    if (::fstat(fd_.get(), &st) != 0) return resultFromErrno(errno);
    *size = std::uint64_t(st.st_size);
    return sz::kOk;
}

}  // namespace orvo::archive
