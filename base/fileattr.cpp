/*
 * Builds the attribute word and times for one directory entry from Linux metadata. read() fetches
 * statx for the entry itself, without following a link, and hands the result to fromStatx(), which
 * maps the file kind, mode bits and statx attribute flags to bits. isReadOnly() and
 * applyReadOnly() work on the mode bits directly through stat, statvfs and chmod.
 */
#include "base/fileattr.h"

#include "base/pathrules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace base::fileattr {

std::optional<Info> read(const std::string& path) {
    struct statx sx{};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return std::nullopt;
    return fromStatx(sx, AT_FDCWD, path);
}

Info fromStatx(const struct statx& sx, int dirfd, const std::string& name) {
    Info info;
    uint32_t a = 0;
    const mode_t mode = sx.stx_mode;
    const std::string base = pathrules::fileNameOf(name);
    // A leading dot marks a hidden name, but "." and ".." themselves are not hidden.
    if (!base.empty() && base[0] == '.' && base != "." && base != "..") a |= Hidden;
    if ((mode & 0222) == 0) a |= ReadOnly;
    if (S_ISLNK(mode)) {
        a |= ReparsePoint;
        struct stat target{};
        // fstatat with flags 0 follows the link. A dangling or unreadable target leaves the link
        // with neither Directory nor Archive.
        if (::fstatat(dirfd, name.c_str(), &target, 0) == 0) a |= S_ISDIR(target.st_mode) ? Directory : Archive;
    } else if (S_ISDIR(mode)) {
        a |= Directory;
    } else if (S_ISREG(mode)) {
        a |= Archive;
        // Fewer allocated 512-byte blocks than the size means holes: a size of 10000 with 8 blocks
        // (4096 bytes) is sparse.
        if (uint64_t(sx.stx_blocks) * 512 < sx.stx_size) a |= Sparse;
    } else {
        a |= System;
        if (S_ISCHR(mode) || S_ISBLK(mode)) a |= Device;
    }
    if (sx.stx_attributes & STATX_ATTR_COMPRESSED) a |= Compressed;
    if (sx.stx_attributes & STATX_ATTR_ENCRYPTED) a |= Encrypted;
    if (a == 0) a = Normal;
    info.attributes = a;
    info.size = sx.stx_size;
    info.mtime = sx.stx_mtime.tv_sec;
    info.atime = sx.stx_atime.tv_sec;
    // Without a birth time from the file system, the modification time stands in, as Info
    // documents.
    info.btime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    return info;
}

std::optional<uint32_t> attributesOf(const std::string& path) {
    auto info = read(path);
    if (!info) return std::nullopt;
    return info->attributes;
}

bool isReadOnly(const std::string& path, bool ifUnreadable) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return ifUnreadable;
    if ((st.st_mode & 0222) == 0) return true;
    struct statvfs vfs{};
    // A writable mode on a mount flagged ST_RDONLY still counts as read-only.
    if (::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return true;
    return false;
}

bool applyReadOnly(const std::string& path, bool readOnly) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Keeps the setuid, setgid and sticky bits along with the permissions.
    mode_t mode = st.st_mode & 07777;
    // Setting turns 0664 into 0444. Clearing adds owner write only, so 0444 becomes 0644.
    mode = readOnly ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0;
}

}  // namespace base::fileattr
