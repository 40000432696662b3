/*
 * Lists the mounted file systems a user would browse as drives, read from /proc/self/mountinfo.
 * parseMountInfo keeps the mount point, type and source of each well-formed line. drivesFromMounts
 * then filters and classifies these entries, asking the DriveProbe for the user id, whether a
 * mount point is a folder and whether a source is removable. currentDrives fills the probe from
 * stat and the block devices' removable flags, then runs both steps.
 */
#include "base/drives.h"

#include "base/posixio.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

// Undoes the octal escapes that mountinfo uses for blanks and other bytes in paths, so \040
// becomes a blank. A backslash not followed by three octal digits stays as it is.
std::string unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() &&
            std::all_of(s.begin() + long(i) + 1, s.begin() + long(i) + 4, [](char c) { return c >= '0' && c <= '7'; })) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits on blanks only and skips runs of them. Blanks inside paths are already octal-escaped, so
// they never split a field.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Matches whole path components, so /snapshots does not count as being under /snap.
bool startsWithFolder(const std::string& path, std::string_view folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

constexpr std::array pseudoTypes{
    "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore", "debugfs",
    "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "binfmt_misc", "autofs", "nsfs",
    "rpc_pipefs", "efivarfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "ramfs_internal"};

bool isPseudo(const std::string& type) {
    return std::find(pseudoTypes.begin(), pseudoTypes.end(), type) != pseudoTypes.end();
}

// Everything under /run counts as system area except /run/media and this user's gvfs folder. The
// /proc, /sys, /dev and /snap trees always count as system area.
bool inSystemArea(const std::string& mp, unsigned uid) {
    if (startsWithFolder(mp, "/run")) {
        const std::string gvfs = "/run/user/" + std::to_string(uid) + "/gvfs";
        return !(startsWithFolder(mp, "/run/media") || startsWithFolder(mp, gvfs));
    }
    return startsWithFolder(mp, "/proc") || startsWithFolder(mp, "/sys") || startsWithFolder(mp, "/dev") ||
           startsWithFolder(mp, "/snap");
}

DriveType typeOf(const MountEntry& m, const DriveProbe& probe) {
    const std::string& t = m.fsType;
    if (t == "iso9660" || t == "udf") return DriveType::CdRom;
    if (t == "nfs" || t == "nfs4" || t == "cifs" || t == "smb3" || t == "smbfs" || t == "fuse.sshfs" ||
        t == "9p")
        return DriveType::Network;
    if (t == "tmpfs" || t == "ramfs") return DriveType::Ram;
    // This test runs only after the optical, network and RAM types, so a removable disc still
    // reads as CdRom. Without a probe function, every other mount is Fixed.
    if (probe.isRemovable && probe.isRemovable(m.source)) return DriveType::Removable;
    return DriveType::Fixed;
}

std::string captionOf(const std::string& mountPoint) {
    if (mountPoint == "/") return "/";
    // The caption is the last path component, so /media/usb gives usb.
    const auto slash = mountPoint.find_last_of('/');
    return slash == std::string::npos ? mountPoint : mountPoint.substr(slash + 1);
}

}  // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const auto f = fields(text.substr(start, end - start));
        start = end + 1;
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
        // A line needs the lone '-' separator after at least six fields and two more fields after
        // it; lines that fail this are skipped. f[4] is the mount point, and the two fields after
        // '-' are the type and the source.
        if (f.size() < 5 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3) continue;
        out.push_back({unescape(f[4]), unescape(*(dash + 1)), unescape(*(dash + 2))});
    }
    return out;
}

std::vector<Drive> drivesFromMounts(const std::vector<MountEntry>& mounts, const DriveProbe& probe) {
    std::vector<Drive> out;
    for (const auto& m : mounts) {
        // Only absolute mount points of file system types outside the pseudo list are kept.
        if (m.mountPoint.empty() || m.mountPoint[0] != '/' || isPseudo(m.fsType)) continue;
        if (inSystemArea(m.mountPoint, probe.uid)) continue;
        if (probe.isFolder && !probe.isFolder(m.mountPoint)) continue;
        // A later mount on the same point hides the earlier one, so the earlier entry is removed
        // and the later one is added at the end.
        std::erase_if(out, [&](const Drive& d) { return d.mountPoint == m.mountPoint; });
        out.push_back({m.mountPoint, captionOf(m.mountPoint), typeOf(m, probe), m.source});
    }
    return out;
}

std::vector<Drive> currentDrives() {
    std::string text;
    // When mountinfo cannot be read, the root alone is returned as a fixed drive.
    if (!base::posixio::readWholeFile("/proc/self/mountinfo", text)) return {{"/", "/", DriveType::Fixed, ""}};
    DriveProbe probe;
    probe.uid = ::getuid();
    probe.isFolder = [](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    probe.isRemovable = [](const std::string& source) {
        // /dev/sdb1 -> /sys/class/block/sdb1/../removable covers partitions and whole disks.
        if (source.rfind("/dev/", 0) != 0) return false;
        const std::string dev = source.substr(5);
        for (const std::string& p : {"/sys/class/block/" + dev + "/removable",
                                     "/sys/class/block/" + dev + "/../removable"}) {
            std::string flag;
            // The first file that can be read decides; a value starting with '1' means removable.
            if (base::posixio::readWholeFile(p, flag)) return !flag.empty() && flag[0] == '1';
        }
        return false;
    };
    return drivesFromMounts(parseMountInfo(text), probe);
}

}  // namespace base
