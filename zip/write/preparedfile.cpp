/*
 * Reads one file whole and encodes it. Attributes and mtime come first, then the file is opened,
 * checked to be a regular file and read to end of file. The CRC-32 is taken over the bytes
 * actually read and passed to the encoder. Any failure returns early with state Missing or
 * OpenFailed and only the fields filled so far.
 */
#include "zip/write/preparedfile.h"

#include "base/fileattr.h"
#include "base/posixio.h"
#include "zip/write/deflater.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {

PreparedFile prepareFile(const std::string& path, const EncodeSettings& settings) {
    PreparedFile out;
    const auto info = base::fileattr::read(path);
    // Unreadable attributes leave the default state, Missing.
    if (!info) return out;
    out.attributes = info->attributes;
    out.mtime = info->mtime;
    // O_NONBLOCK keeps opening a FIFO from blocking, and the S_ISREG check below then rejects it.
    base::posixio::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st{};
    if (!fd) {
        out.state = errno == ENOENT ? PreparedFile::State::Missing : PreparedFile::State::OpenFailed;
        return out;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        out.state = PreparedFile::State::OpenFailed;
        return out;
    }
    out.statSize = uint64_t(st.st_size);

    // Read to the end, not just the size seen at open: a growing file is
    // taken as far as it is when the reading ends.
    std::string buf(size_t(out.statSize) + 1, '\0');
    size_t have = 0;
    for (;;) {
        if (have == buf.size()) buf.resize(buf.size() * 2);
        ssize_t got = ::read(fd.get(), buf.data() + have, buf.size() - have);
        // An interrupted read is retried, not treated as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.state = PreparedFile::State::OpenFailed;
            return out;
        }
        if (got == 0) break;
        have += size_t(got);
    }
    buf.resize(have);
    out.bytesRead = have;
    const auto* p = reinterpret_cast<const uint8_t*>(buf.data());
    out.crc = crc32Update(0, p, have);
    out.data = encodeWhole(settings, p, have, out.crc);
    out.state = PreparedFile::State::Ready;
    return out;
}

}  // namespace orvo::zip
