#include "tools/core/securewipe.h"

#include "base/posixio.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tools {

namespace {

using base::posixio::errnoText;
using base::posixio::UniqueFd;

std::string refusal(const std::string& path, const std::string& reason) {
    return "Cannot wipe the file:\r\n" + path + "\r\n\r\n" + reason;
}

// The rules every candidate passes, first on the path and again on the opened
// file (the path may have been swapped in between).
void checkKind(const std::string& path, const struct stat& st) {
    if (S_ISLNK(st.st_mode))
        throw WipeRefused(refusal(path, "It is a symbolic link: wiping it would overwrite the file it points to."));
    if (!S_ISREG(st.st_mode))
        throw WipeRefused(refusal(path, "It is not a regular file (a folder, pipe, socket or device), "
                                        "so it holds no data of its own to wipe."));
    if (st.st_nlink > 1)
        throw WipeRefused(refusal(path, "It has " + std::to_string(st.st_nlink - 1) +
                                            " other hard link(s): wiping it would destroy the data under "
                                            "those names too."));
    if ((st.st_mode & 0222) == 0) throw WipeRefused(refusal(path, "It is read-only."));
}

struct stat lstatOrThrow(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) throw base::IoError(path, errnoText(errno));
    return st;
}

// The block repeated to a larger buffer, so that writes are few and each byte
// at file offset o still receives block[o % 4096].
constexpr std::size_t kRunSize = 256 * kWipeBlockSize;

void writeRange(int fd, const std::string& path, const std::vector<unsigned char>& run, uint64_t from, uint64_t to,
                uint64_t total, base::JobContext& context) {
    uint64_t pos = from;
    while (pos < to) {
        if (context.cancelled()) throw base::JobCancelled();
        const std::size_t phase = std::size_t(pos % kWipeBlockSize);
        const std::size_t len = std::size_t(std::min<uint64_t>(to - pos, kRunSize - phase));
        if (::lseek(fd, off_t(pos), SEEK_SET) < 0) throw base::IoError(path, errnoText(errno));
        base::posixio::writeFull(fd, run.data() + phase, len, path);
        pos += len;
        context.progress(pos, total);
    }
}

}  // namespace

std::string wipeQuestion(const std::string& path) {
    return "Are you sure you want to wipe the file:\r\n" + path +
           "\r\n\r\nWiping will destroy the file and it cannot be recovered."
           "\r\n\r\nOverwriting cannot promise erasure on copy-on-write file systems (such as btrfs) or on "
           "flash media (SSDs, memory cards, USB sticks), which may keep older copies of the data elsewhere.";
}

void checkWipeable(const std::string& path) { checkKind(path, lstatOrThrow(path)); }

WipeBlock makeWipeBlock() {
    std::random_device seed;
    std::mt19937 gen(seed());
    std::uniform_int_distribution<int> bit(0, 1);
    WipeBlock block{};
    for (auto& b : block) b = static_cast<unsigned char>(bit(gen));
    return block;
}

void wipeFile(const std::string& path, base::JobContext& context, const WipeBlock& block) {
    const struct stat before = lstatOrThrow(path);
    checkKind(path, before);

    UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ELOOP) checkKind(path, lstatOrThrow(path));  // swapped for a link meanwhile
        throw base::IoError(path, errnoText(errno));
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) throw base::IoError(path, errnoText(errno));
    checkKind(path, st);
    if (st.st_ino != before.st_ino || st.st_dev != before.st_dev)
        throw base::IoError(path, "the file changed while it was being opened");
    // Advisory on this system, but it keeps two wipes of the same file apart.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) throw base::IoError(path, errnoText(errno));

    std::vector<unsigned char> run(kRunSize);
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = block[i % kWipeBlockSize];

    const uint64_t size = uint64_t(st.st_size);
    context.progress(0, size);
    // Only the data extents: filling the holes of a sparse image would write
    // data that was never there and could fill the disk.
    uint64_t pos = 0;
    while (pos < size) {
        off_t data = ::lseek(fd.get(), off_t(pos), SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO) break;  // nothing but a hole up to the end
            if (errno != EINVAL) throw base::IoError(path, errnoText(errno));
            data = off_t(pos);  // no extent map here: the whole rest is data
        }
        off_t hole = ::lseek(fd.get(), data, SEEK_HOLE);
        if (hole < 0) hole = off_t(size);
        const uint64_t end = std::min<uint64_t>(uint64_t(hole), size);
        writeRange(fd.get(), path, run, uint64_t(data), end, size, context);
        pos = end;
    }
    if (::fsync(fd.get()) != 0) throw base::IoError(path, errnoText(errno));
    const int closing = fd.release();
    if (::close(closing) != 0) throw base::IoError(path, errnoText(errno));
    context.progress(size, size);
    ::unlink(path.c_str());
}

}  // namespace tools
