/*
 * Implements StagedFile. create() first tries an O_TMPFILE file in the target's folder, but only
 * when /proc lets such a file be linked later. Otherwise it opens a fresh hidden name there with
 * O_EXCL, trying up to kNameAttempts names. commit() closes the descriptor and puts the data at
 * the target: the unnamed form by linking its descriptor, the named form by renaming the hidden
 * file. A failed commit calls discard() before throwing, and discard() is also what the destructor
 * and move assignment call. So the hidden name is unlinked on each path that abandons the file.
 */
#include "base/stagedfile.h"

#include "base/pathrules.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base::posixio {
namespace {

// The number of random names tried. After the last clash, create() throws EEXIST and commit()
// keeps EEXIST as its error.
constexpr int kNameAttempts = 100;

// An empty parent is taken as the current folder, so the staged file is opened relative to ".".
std::string folderOf(const std::string& target) {
    std::string folder = pathrules::parentOf(target);
    return folder.empty() ? std::string(".") : folder;
}

// folder + "/.orvo-" + eight random letters and digits.
std::string hiddenNameIn(const std::string& folder) {
    // sizeof kAlphabet - 1 leaves out the terminating NUL, so each byte picks one of 36
    // characters. For example, byte 200 gives 200 % 36 = 20, which is 'u'.
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[8];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may return fewer bytes than asked or be interrupted. The loop keeps filling
        // until all 8 bytes are there, retries on EINTR, and stops on any other failure.
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    std::string name = "/.orvo-";
    for (unsigned char b : bytes) name += kAlphabet[b % (sizeof kAlphabet - 1)];
    // With folder "/tmp/" this gives "/tmp/.orvo-" plus eight characters, with no doubled slash.
    return pathrules::withoutTrailingSlash(folder) + name;
}

// An unnamed file can be given a name through /proc (any user) or, without
// /proc, through AT_EMPTY_PATH (privileged processes only).
bool canLinkUnnamed() {
    // Checked once per process; X_OK on a directory means it can be searched.
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    return procFds;
}

// 0 or the errno of the failed link.
int linkUnnamed(int fd, const std::string& path) {
    char proc[48];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    // Linking the /proc/self/fd entry with AT_SYMLINK_FOLLOW names the open file itself, not the
    // symlink.
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int err = errno;
    // ENOENT here means the /proc entry is unusable, so the descriptor is linked directly. If that
    // also fails, the first error is the one reported.
    if (err == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return err;
}

// Renames without replacing: EEXIST when `to` exists.
int renameNoReplace(const std::string& from, const std::string& to) {
    // EINVAL or ENOSYS means the flag itself is unsupported; every other error is final.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: link (which never replaces), then drop the old name.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

StagedFile::StagedFile(std::string target, std::string tempPath, UniqueFd fd)
    : target_(std::move(target)), tempPath_(std::move(tempPath)), fd_(std::move(fd)), pending_(true) {}

// The moved-from object is left not pending with no path, so its destructor unlinks nothing that
// now belongs to this object.
StagedFile::StagedFile(StagedFile&& o) noexcept
    : target_(std::move(o.target_)), tempPath_(std::move(o.tempPath_)), fd_(std::move(o.fd_)), pending_(o.pending_) {
    o.pending_ = false;
    o.tempPath_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& o) noexcept {
    if (this != &o) {
        // Whatever this object held is dropped first, so it does not leak a hidden file.
        discard();
        target_ = std::move(o.target_);
        tempPath_ = std::move(o.tempPath_);
        fd_ = std::move(o.fd_);
        pending_ = o.pending_;
        o.pending_ = false;
        o.tempPath_.clear();
    }
    return *this;
}

StagedFile::~StagedFile() { discard(); }

StagedFile StagedFile::create(const std::string& target, mode_t mode, bool allowUnnamed) {
    const std::string folder = folderOf(target);
    if (allowUnnamed && canLinkUnnamed()) {
        // O_TMPFILE opens the folder and creates a file with no name in it. If that fails, the
        // named form below is used.
        UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd) return StagedFile(target, std::string(), std::move(fd));
        // EOPNOTSUPP and its relatives: this file system has no unnamed files.
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = hiddenNameIn(folder);
        // O_EXCL turns a name clash into EEXIST, and O_NOFOLLOW refuses a symlink found at that
        // name.
        UniqueFd fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd) return StagedFile(target, std::move(temp), std::move(fd));
        // Only a clash is worth another name; any other error is thrown at once.
        if (errno != EEXIST) throw IoError(folder, errnoText(errno));
    }
    throw IoError(folder, errnoText(EEXIST));
}

void StagedFile::commit(bool replace) {
    // A second commit, or a commit after discard(), fails with EBADF.
    if (!pending_) throw IoError(target_, errnoText(EBADF));
    int err = 0;
    if (tempPath_.empty()) {
        err = linkUnnamed(fd_.get(), target_);
        if (err == EEXIST && replace) {
            // Linked under a hidden name first, then renamed over the old file
            // in one step: the target is never missing.
            const std::string folder = folderOf(target_);
            // Each linkUnnamed that returns EEXIST triggers another random name, until one links
            // or the attempts run out.
            std::string hidden;
            for (int attempt = 0; attempt < kNameAttempts && err == EEXIST; ++attempt) {
                hidden = hiddenNameIn(folder);
                err = linkUnnamed(fd_.get(), hidden);
            }
            // rename replaces the target in one step. If it fails, the extra hidden link is
            // removed.
            if (err == 0 && ::rename(hidden.c_str(), target_.c_str()) != 0) {
                err = errno;
                ::unlink(hidden.c_str());
            }
        }
        // Once linked, the data lives on under the new name after the descriptor closes. If
        // linking failed, the unnamed file disappears with the close.
        fd_.reset();
    } else {
        fd_.reset();
        if (replace)
            err = ::rename(tempPath_.c_str(), target_.c_str()) == 0 ? 0 : errno;
        else
            err = renameNoReplace(tempPath_, target_);
        // After a successful rename the hidden name is gone. Clearing it keeps a later discard()
        // from unlinking a file that has since taken that name.
        if (err == 0) tempPath_.clear();
    }
    if (err != 0) {
        discard();
        throw IoError(target_, errnoText(err));
    }
    pending_ = false;
}

// Can be called any number of times; later calls find nothing left to remove.
void StagedFile::discard() noexcept {
    fd_.reset();
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    pending_ = false;
}

}  // namespace base::posixio
