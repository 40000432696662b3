/*
 * Owns file descriptors through UniqueFd and wraps POSIX reads and writes in loops that retry
 * EINTR and short transfers and throw IoError. openRegular is the shared opener: it refuses
 * anything but a regular file and passes its errno to openRegularForRead, which throws, and to
 * readFile, which sorts it into Missing or Failed. readFull reads through the swappable readCall
 * pointer, while preadFull and writeFull call the system directly. writeFileAtomic builds on
 * makePath, writeFull and StagedFile, and the umask is read once from /proc through readWholeFile.
 */
#include "base/posixio.h"

#include "base/pathrules.h"
#include "base/stagedfile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base::posixio {

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
}

void UniqueFd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

namespace {

std::atomic<ReadCall> readCall{&::read};

}  // namespace

ReadCall replaceReadCall(ReadCall call) { return readCall.exchange(call ? call : &::read); }

std::string errnoText(int err) { return std::strerror(err); }

namespace {

// Opens a regular file for reading; never blocks on a FIFO. On failure the fd
// is empty, `err` the errno (EISDIR for a folder, 0 for another special
// file) and `reason` the text.
struct Opened {
    UniqueFd fd;
    int err = 0;
    std::string reason;
};

Opened openRegular(const std::string& path) {
    Opened o;
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting; fstat then shows what was
    // opened.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st{};
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        o.err = errno;
        o.reason = errnoText(o.err);
        return o;
    }
    if (!S_ISREG(st.st_mode)) {
        // EISDIR lets readFile name a folder plainly; 0 marks a FIFO, device or socket.
        o.err = S_ISDIR(st.st_mode) ? EISDIR : 0;
        o.reason = "not a regular file";
        return o;
    }
    // Back to blocking reads now that we know it is a plain file.
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    o.fd = std::move(fd);
    return o;
}

}  // namespace

UniqueFd openRegularForRead(const std::string& path) {
    Opened o = openRegular(path);
    if (!o.fd) throw IoError(path, o.reason);
    return std::move(o.fd);
}

size_t readFull(int fd, void* buf, size_t len, const std::string& path) {
    auto* p = static_cast<char*>(buf);
    size_t done = 0;
    while (done < len) {
        // A short count is followed by a request for the rest, so a 10-byte request answered with
        // 4 then 6 bytes returns 10.
        ssize_t n = readCall.load(std::memory_order_relaxed)(fd, p + done, len - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(path, errnoText(errno));
        }
        // Zero is end of file: the count so far, possibly below len, is returned.
        if (n == 0) break;
        done += size_t(n);
    }
    return done;
}

size_t preadFull(int fd, void* buf, size_t len, uint64_t offset, const std::string& path) {
    auto* p = static_cast<char*>(buf);
    size_t done = 0;
    while (done < len) {
        ssize_t n = ::pread(fd, p + done, len - done, off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(path, errnoText(errno));
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return done;
}

void writeFull(int fd, const void* buf, size_t len, const std::string& path) {
    auto* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < len) {
        ssize_t n = ::write(fd, p + done, len - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(path, errnoText(errno));
        }
        done += size_t(n);
    }
}

ReadResult readFile(const std::string& path, std::string& out) {
    // Emptied first, so Missing and Failed always leave out empty.
    out.clear();
    ReadResult result;
    Opened o = openRegular(path);
    if (!o.fd) {
        // Nothing there, nor a folder to hold it: no failure.
        if (o.err == ENOENT || o.err == ENOTDIR) return result;
        result.state = ReadResult::State::Failed;
        // A folder in the file's place says so plainly.
        result.reason = o.err == EISDIR ? errnoText(EISDIR) : o.reason;
        return result;
    }
    try {
        char buf[65536];
        for (;;) {
            // readFull fills the buffer unless end of file comes first, so a short count ends the
            // loop; 100000 bytes are read as 65536 then 34464.
            size_t n = readFull(o.fd.get(), buf, sizeof buf, path);
            out.append(buf, n);
            if (n < sizeof buf) break;
        }
        result.state = ReadResult::State::Read;
    } catch (const IoError& e) {
        out.clear();
        result.state = ReadResult::State::Failed;
        result.reason = e.reason();
    }
    return result;
}

bool readWholeFile(const std::string& path, std::string& out) { return bool(readFile(path, out)); }

UniqueFd makeTempFileIn(const std::string& folder, const std::string& prefix, std::string& path) {
    std::string templ = (folder.empty() ? std::string(".") : folder);
    if (templ.back() != '/') templ += '/';
    templ += prefix + "XXXXXX";
    // mkostemp fills in the six X's in place and creates the file exclusively with mode 0600.
    int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) throw IoError(folder, errnoText(errno));
    path = templ;
    return UniqueFd(fd);
}

void writeFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string folder = pathrules::parentOf(path);
    if (!folder.empty() && !makePath(folder)) throw IoError(folder, errnoText(errno));
    StagedFile file = StagedFile::create(path, 0600);
    writeFull(file.fd(), bytes.data(), bytes.size(), path);
    // Synced before commit, so the bytes are on disk before the new file replaces the old one.
    if (::fsync(file.fd()) != 0) throw IoError(path, errnoText(errno));
    // Keep the permissions of the file we replace.
    struct stat st{};
    ::fchmod(file.fd(), ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    file.commit(true);
}

mode_t modeLessUmask(mode_t mode) {
    static const mode_t mask = [] {
        mode_t m = 022;
        std::string status;
        if (readWholeFile("/proc/self/status", status)) {
            const size_t at = status.find("\nUmask:");
            // Seven characters skip "\nUmask:"; strtoul skips the whitespace and reads octal, so a
            // line "Umask: 0027" gives 027, and then 0666 becomes 0640.
            if (at != std::string::npos) m = mode_t(std::strtoul(status.c_str() + at + 7, nullptr, 8));
        }
        return m;
    }();
    return mode_t(mode & ~mask & 07777);
}

mode_t defaultFileMode() { return modeLessUmask(0666); }

bool makePath(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st{};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = pathrules::parentOf(folder);
    // Parents are made first, by recursion; the parent != folder check stops it if parentOf
    // returns its input.
    if (!parent.empty() && parent != folder && !makePath(parent)) return false;
    // EEXIST counts as success, covering a folder made elsewhere between the stat and the mkdir.
    return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace base::posixio
