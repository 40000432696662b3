/*
 * Fills an ItemProperties from one statx call on the item itself. It then derives the name,
 * location and kind, and text forms of the owner, group and mode.
 */
#include "panes/core/itemproperties.h"

#include "base/errors.h"
#include "base/pathrules.h"
#include "base/posixio.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace panes {

namespace {

std::string ownerName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    // Falls back to the number when the system knows no name.
    return pw ? std::string(pw->pw_name) : std::to_string(uid);
}

std::string groupName(gid_t gid) {
    const group* gr = ::getgrgid(gid);
    return gr ? std::string(gr->gr_name) : std::to_string(gid);
}

std::string permissionText(mode_t mode) {
    static const char kLetters[] = "rwxrwxrwx";
    std::string text;
    // Tests bits 0400 down to 0001 in turn. Example: mode 0755 gives "rwxr-xr-x".
    for (int bit = 0; bit < 9; ++bit) text += (mode & (0400 >> bit)) ? kLetters[bit] : '-';
    char octal[16];
    // Masks with 07777, so special bits show in the number only: 04755 gives "rwxr-xr-x (4755)".
    std::snprintf(octal, sizeof octal, " (%o)", unsigned(mode & 07777));
    return text + octal;
}

}  // namespace

ItemProperties readProperties(const std::string& path) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        throw base::IoError(path, base::posixio::errnoText(errno));
    ItemProperties p;
    // The root stays "/"; any other path loses a trailing slash before it is split.
    const std::string clean = path == "/" ? path : base::pathrules::withoutTrailingSlash(path);
    p.name = clean == "/" ? clean : base::pathrules::fileNameOf(clean);
    p.location = clean == "/" ? std::string() : base::pathrules::parentOf(clean);
    // An item directly below the root, such as "/etc", gets "/" as its location.
    if (p.location.empty() && clean != "/") p.location = "/";
    const mode_t mode = sx.stx_mode;
    p.kind = S_ISDIR(mode)   ? ItemProperties::Kind::Folder
             : S_ISREG(mode) ? ItemProperties::Kind::File
             : S_ISLNK(mode) ? ItemProperties::Kind::Link
                             : ItemProperties::Kind::Other;
    if (S_ISREG(mode)) p.size = sx.stx_size;
    if (S_ISLNK(mode)) {
        char target[PATH_MAX];
        // At most PATH_MAX bytes are read; the result is not terminated, so it is assigned by
        // length.
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n > 0) p.linkTarget.assign(target, size_t(n));
    }
    p.modified = std::time_t(sx.stx_mtime.tv_sec);
    p.accessed = std::time_t(sx.stx_atime.tv_sec);
    // created stays empty unless the file system reports a birth time.
    if (sx.stx_mask & STATX_BTIME) p.created = std::time_t(sx.stx_btime.tv_sec);
    p.owner = ownerName(sx.stx_uid);
    p.group = groupName(sx.stx_gid);
    p.permissions = permissionText(mode);
    return p;
}

}  // namespace panes
