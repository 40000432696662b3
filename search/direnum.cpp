#include "search/direnum.h"

#include "base/fileattr.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace search {

DirEnum::DirEnum(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const int dupFd = ::dup(fd_);
    if (dupFd < 0) return;
    DIR* dir = ::fdopendir(dupFd);
    if (!dir) {
        ::close(dupFd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        Kind kind = Kind::Unknown;
        switch (e->d_type) {
        case DT_DIR: kind = Kind::Folder; break;
        case DT_LNK: kind = Kind::Link; break;
        case DT_UNKNOWN: kind = Kind::Unknown; break;
        default: kind = Kind::Other; break;
        }
        names_.push_back({n, kind});
    }
    ::closedir(dir);
}

DirEnum::~DirEnum() { close(); }

void DirEnum::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool DirEnum::read(const std::string& name, TDirEntry& out) const {
    if (fd_ < 0) return false;
    struct statx sx{};
    if (::statx(fd_, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    const base::fileattr::Info info = base::fileattr::fromStatx(sx, fd_, name);
    out.Name = name;
    out.Attributes = info.attributes;
    out.Size = (info.attributes & base::fileattr::Directory) ? 0 : int64_t(info.size);
    out.CreationTime = info.btime;
    out.LastAccessTime = info.atime;
    out.LastWriteTime = info.mtime;
    return true;
}

}  // namespace search
