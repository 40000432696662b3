/*
 * Creates the temporary file an update writes into, and moves a finished file over the target.
 * moveIntoPlace stages the new content as target$$$, sets an existing target aside as target$$,
 * renames the staged file into place and deletes the set-aside one. copyDurably supplies the
 * staged file when a rename cannot cross devices.
 */
#include "zip/write/archiveswap.h"

#include "base/pathrules.h"
#include "zip/zipexceptions.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {
namespace {

using base::posixio::UniqueFd;

// An empty path is not a folder, so a blank tempPath falls through to TMPDIR.
bool isFolder(const std::string& path) {
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

EOrvoZipException copyError(const std::string& from, const std::string& to) {
    return EOrvoZipException("Error: Could not copy from " + from + " -> " + to);
}

// Copies `from` into a new `to`; full length checked and synced.
void copyDurably(const std::string& from, const std::string& to, mode_t mode) {
    UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st{};
    if (!in || ::fstat(in.get(), &st) != 0) throw copyError(from, to);
    // O_NOFOLLOW makes the open fail when the staged name is a symbolic link, and O_TRUNC drops
    // anything left from an earlier staged file.
    UniqueFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!out) throw copyError(from, to);
    const uint64_t total = uint64_t(st.st_size);
    uint64_t copied = 0;
    std::string buf(1 << 20, '\0');
    for (;;) {
        ssize_t got = ::read(in.get(), buf.data(), buf.size());
        if (got < 0 && errno == EINTR) continue;
        // Zero means end of file; on a read error the loop also ends, and the length check below
        // decides the outcome.
        if (got <= 0) break;
        ssize_t done = 0;
        while (done < got) {
            ssize_t w = ::write(out.get(), buf.data() + done, size_t(got - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += w;
        }
        copied += uint64_t(done);
        if (done < got) break;
    }
    // If nothing was copied from a non-empty source, that is a copy error; a partial copy or a
    // failed sync is ENotEnoughRoom. For example, 4 MiB copied of 10 MiB raises ENotEnoughRoom.
    if (copied == 0 && total > 0) throw copyError(from, to);
    if (copied != total || ::fsync(out.get()) != 0) throw ENotEnoughRoom();
    ::fchmod(out.get(), mode);
    // The close is checked because a deferred write error can surface only there.
    if (::close(out.release()) != 0) throw ENotEnoughRoom();
}

}  // namespace

UniqueFd createTempArchive(const std::string& tempPath, std::string& pathOut) {
    std::string folder = tempPath;
    if (!isFolder(folder)) {
        const char* env = std::getenv("TMPDIR");
        folder = env && isFolder(env) ? env : "/tmp";
    }
    try {
        return base::posixio::makeTempFileIn(folder, "orvozip", pathOut);
    } catch (const base::IoError& e) {
        throw EOrvoZipException(e.what());
    }
}

void moveIntoPlace(const std::string& temp, const std::string& target, mode_t mode) {
    const std::string staged = target + "$$$";
    const std::string old = target + "$$";
    struct stat tempSt{}, folderSt{};
    std::string folder = base::pathrules::parentOf(target);
    if (folder.empty()) folder = ".";
    // A rename works only within one device; if either stat fails, the content is copied instead.
    const bool sameDevice = ::stat(temp.c_str(), &tempSt) == 0 && ::stat(folder.c_str(), &folderSt) == 0 &&
                            tempSt.st_dev == folderSt.st_dev;
    try {
        if (sameDevice) {
            if (::rename(temp.c_str(), staged.c_str()) != 0) throw copyError(temp, target);
            ::chmod(staged.c_str(), mode);
        } else {
            copyDurably(temp, staged, mode);
        }
        struct stat st{};
        // lstat is used so that a symbolic link at the target is itself set aside, not followed.
        const bool hadTarget = ::lstat(target.c_str(), &st) == 0;
        if (hadTarget && ::rename(target.c_str(), old.c_str()) != 0) throw copyError(temp, target);
        if (::rename(staged.c_str(), target.c_str()) != 0) {
            // The set-aside original is renamed back, so a failed swap leaves the target as it
            // was.
            if (hadTarget) ::rename(old.c_str(), target.c_str());
            throw copyError(temp, target);
        }
        // The old archive is deleted only after the new one is in place under the target name.
        if (hadTarget) ::unlink(old.c_str());
    } catch (...) {
        // The staged copy is the only new file; a renamed temporary file is
        // removed with it (the caller's temp path no longer exists then).
        ::unlink(staged.c_str());
        throw;
    }
}

}  // namespace orvo::zip
