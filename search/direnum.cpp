/*
 * Lists a folder with raw getdents64 calls into a stack buffer, keeping each name and the kind the
 * file system reports. TDirEntry records are then filled on demand with statx, relative to the
 * still-open folder descriptor. The descriptor stays open after construction, so read() works
 * until close() or destruction. wordFromKind gives the attribute bits that kind and name alone
 * decide, so callers can skip statx for those entries.
 */
#include "search/direnum.h"

#include "base/fileattr.h"

#include <cerrno>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace search {
namespace {

// getdents64 straight into our own buffer: no DIR stream and no second
// descriptor for it.
struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// DT_UNKNOWN, which some file systems report for every entry, falls to Unknown here.
DirEnum::Kind kindOf(unsigned char type) {
    switch (type) {
    case DT_DIR: return DirEnum::Kind::Folder;
    case DT_LNK: return DirEnum::Kind::Link;
    case DT_REG: return DirEnum::Kind::Regular;
    case DT_FIFO: return DirEnum::Kind::Fifo;
    case DT_SOCK: return DirEnum::Kind::Socket;
    case DT_CHR:
    case DT_BLK: return DirEnum::Kind::Device;
    default: return DirEnum::Kind::Unknown;
    }
}

}  // namespace

DirEnum::DirEnum(const std::string& folder) : DirEnum(AT_FDCWD, folder) {}

DirEnum::DirEnum(int atFd, const std::string& relative) {
    fd_ = ::openat(atFd, relative.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On failure fd_ stays negative and names_ empty, so read() returns false for any name.
    if (fd_ < 0) return;
    // Aligned to 8 because the records hold 64-bit fields that are read through the struct cast.
    alignas(8) char buf[32768];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd_, buf, sizeof buf);
        // An interrupted call is retried; 0 marks the end of the folder, and any other error ends
        // the listing with the names read so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (long off = 0; off < n;) {
            const auto* e = reinterpret_cast<const LinuxDirent64*>(buf + off);
            // The offset moves on before the name test, so the `continue` below still advances to
            // the next record.
            off += e->d_reclen;
            const char* name = e->d_name;
            // Only "." and ".." are skipped; ".x" and "..x" pass because their second or third
            // byte is not 0.
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            names_.push_back({name, kindOf(e->d_type)});
        }
    }
}

DirEnum::~DirEnum() { close(); }

void DirEnum::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool DirEnum::read(const std::string& name, TDirEntry& out) const { return readAt(fd_, name, out); }

bool DirEnum::readAt(int fd, const std::string& name, TDirEntry& out) {
    if (fd < 0) return false;
    struct statx sx{};
    if (::statx(fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    const base::fileattr::Info info = base::fileattr::fromStatx(sx, fd, name);
    out.Name = name;
    out.Attributes = info.attributes;
    out.Size = (info.attributes & base::fileattr::Directory) ? 0 : int64_t(info.size);
    out.CreationTime = info.btime;
    out.LastAccessTime = info.atime;
    out.LastWriteTime = info.mtime;
    // The descriptor is handed on as is, so the entry's FolderFd is usable only while this folder
    // stays open.
    out.FolderFd = fd;
    return true;
}

uint32_t DirEnum::wordFromKind(const Name& n) {
    uint32_t a;
    switch (n.kind) {
    case Kind::Folder: a = base::fileattr::Directory; break;
    case Kind::Regular: a = base::fileattr::Archive; break;
    case Kind::Fifo:
    case Kind::Socket: a = base::fileattr::System; break;
    case Kind::Device: a = base::fileattr::System | base::fileattr::Device; break;
    // Links and unknown kinds get kUnknownWord without the Hidden bit.
    default: return kUnknownWord;
    }
    // A leading dot sets Hidden, so a regular ".bashrc" yields Archive | Hidden.
    if (n.name[0] == '.') a |= base::fileattr::Hidden;
    return a;
}

}  // namespace search
