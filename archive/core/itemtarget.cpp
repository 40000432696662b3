/*
 * Places unpacked files under a destination folder. DestinationTree walks down from an open handle
 * on the root one folder at a time with openat and O_NOFOLLOW, making missing folders and caching
 * the last walk. PendingItem writes each file into a randomly named temporary file in its folder,
 * then renames it over the real name in commit or unlinks it in discard. Each PendingItem keeps
 * its own duplicate of the folder handle, so the tree's cache may move on while a file is still
 * being written.
 */
#include "archive/core/itemtarget.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::archive {

using base::posixio::errnoText;
using base::posixio::UniqueFd;

namespace {

UniqueFd openFolderAt(int parentFd, const std::string& name) {
    return UniqueFd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// One step down: the folder `name` in parentFd, made when missing.
UniqueFd enterFolder(int parentFd, const std::string& name) {
    UniqueFd fd = openFolderAt(parentFd, name);
    // Only a missing folder is made; EEXIST from mkdirat means something made it meanwhile, and
    // the open is tried again.
    if (!fd && errno == ENOENT) {
        if (::mkdirat(parentFd, name.c_str(), 0777) != 0 && errno != EEXIST)
            throw ItemError("folder " + name + " cannot be made: " + errnoText(errno));
        fd = openFolderAt(parentFd, name);
    }
    if (!fd) {
        // O_NOFOLLOW makes a symbolic link fail with ELOOP and O_DIRECTORY makes a file fail with
        // ENOTDIR, so either error means the name is not a real folder.
        if (errno == ELOOP || errno == ENOTDIR)
            throw ItemError(name + " is a link or a file, not a folder (refused)");
        throw ItemError("folder " + name + " cannot be opened: " + errnoText(errno));
    }
    return fd;
}

}  // namespace

DestinationTree::DestinationTree(const std::string& root) : root_(root) {
    if (!base::posixio::makePath(root)) throw base::IoError(root, errnoText(errno));
    // The root itself is opened with links followed, so a destination given as a link still works;
    // only names below it are checked.
    rootFd_ = UniqueFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd_) throw base::IoError(root, errnoText(errno));
}

int DestinationTree::folder(const std::vector<std::string>& parts) {
    if (parts.empty()) return rootFd_.get();
    // Consecutive items of one folder reuse the open handle instead of walking the path again.
    if (cachedFd_ && parts == cachedParts_) return cachedFd_.get();
    // Cleared before the walk, so a walk that throws leaves no cache that pairs the old handle
    // with other parts.
    cachedFd_.reset();
    UniqueFd fd = enterFolder(rootFd_.get(), parts[0]);
    // Each step opens relative to the previous handle; the assignment closes the parent only after
    // the child is open.
    for (size_t i = 1; i < parts.size(); ++i) fd = enterFolder(fd.get(), parts[i]);
    cachedParts_ = parts;
    cachedFd_ = std::move(fd);
    return cachedFd_.get();
}

void DestinationTree::setFolderMode(const std::vector<std::string>& parts, mode_t mode) {
    try {
        ::fchmod(folder(parts), mode);
    } catch (const ItemError&) {
        // The folder went away or was replaced; nothing to give a mode to.
    }
}

PendingItem::PendingItem(int folderFd, std::string name) : name_(std::move(name)) {
    // The duplicate keeps the folder open for commit and discard even after the caller's handle,
    // such as the tree's cache, is closed.
    folder_ = UniqueFd(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!folder_) throw ItemError("cannot be created: " + errnoText(errno));
    // One generator per thread, seeded once, so items unpacked on several threads need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[20];
        // 48 random bits as 12 hex digits. With O_EXCL a name already taken fails with EEXIST and
        // another is tried, up to 100 times; any other error ends the loop.
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        std::string temp = ".orvo-unpack-" + std::string(suffix);
        // Mode 0600 keeps the half-written file private until commit gives it its real mode.
        fd_ = UniqueFd(::openat(folder_.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd_) {
            tempName_ = std::move(temp);
            return;
        }
        if (errno != EEXIST) break;
    }
    throw ItemError("cannot be created: " + errnoText(errno));
}

PendingItem::~PendingItem() { discard(); }

bool PendingItem::write(const void* data, size_t size) {
    if (!fd_) return false;
    try {
        base::posixio::writeFull(fd_.get(), data, size, name_);
        return true;
    } catch (const base::IoError& e) {
        writeError_ = "cannot be written: " + e.reason();
        return false;
    }
}

void PendingItem::commit(mode_t mode) {
    if (!fd_) throw ItemError("cannot be written");
    ::fchmod(fd_.get(), mode);
    // close can report a delayed write error, so its result is checked before the file takes its
    // real name.
    if (::close(fd_.release()) != 0) {
        int err = errno;
        discard();
        throw ItemError("cannot be written: " + errnoText(err));
    }
    if (::renameat(folder_.get(), tempName_.c_str(), folder_.get(), name_.c_str()) != 0) {
        int err = errno;
        discard();
        // renameat gives these errors when the target name is a folder, which a file must not
        // replace.
        if (err == EISDIR || err == ENOTEMPTY || err == EEXIST) throw ItemError("a folder of that name is in the way");
        throw ItemError("cannot be created: " + errnoText(err));
    }
    // Emptied so that the destructor's discard does not unlink the file that now carries its real
    // name.
    tempName_.clear();
}

void PendingItem::discard() {
    fd_.reset();
    if (!tempName_.empty()) {
        ::unlinkat(folder_.get(), tempName_.c_str(), 0);
        tempName_.clear();
    }
}

mode_t currentUmask() {
    // /proc tells the mask without the set-and-restore dance that would race
    // with files other threads create meanwhile.
    std::string status;
    if (base::posixio::readWholeFile("/proc/self/status", status)) {
        size_t at = status.find("\nUmask:");
        // The value after "Umask:" is octal: "\nUmask:" is 7 characters, and strtoul skips the
        // tab, so "Umask:\t0022" gives 022.
        if (at != std::string::npos) return mode_t(std::strtoul(status.c_str() + at + 7, nullptr, 8));
    }
    // Without a readable /proc status or without the Umask line, 022 is assumed.
    return 022;
}

}  // namespace orvo::archive
