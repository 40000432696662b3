/*
 * Sums the regular-file sizes below a folder, walking with directory descriptors. The walk stays
 * on the starting device and skips /proc, /sys and /dev. folderSize opens the folder and records
 * its device in a Walk, and sumBelow recurses through fdopendir and openat. Once the entry limit
 * or the cancel flag is hit, Walk sets capped and every level stops reading; failures at any level
 * count zero instead of ending the walk.
 */
#include "panes/core/foldersize.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace panes {

namespace {

struct Walk {
    dev_t device;
    FolderSizeLimits limits;
    uint64_t entries = 0;
    bool capped = false;

    // capped is sticky: once set, every later call returns true at once.
    bool stop() {
        if (capped) return true;
        if ((limits.maxEntries && entries >= limits.maxEntries) ||
            (limits.cancel && limits.cancel->load(std::memory_order_relaxed)))
            capped = true;
        return capped;
    }

    // Walks with directory descriptors so deep trees need no long path strings.
    uint64_t sumBelow(int dirFd) {
        // fdopendir takes over the descriptor and closedir closes it; when fdopendir fails, the
        // descriptor is closed here instead.
        DIR* dir = ::fdopendir(dirFd);
        if (!dir) {
            ::close(dirFd);
            return 0;
        }
        uint64_t total = 0;
        while (dirent* e = ::readdir(dir)) {
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            // Checked before counting, so at most maxEntries entries are counted.
            if (stop()) break;
            ++entries;
            struct stat st {};
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISREG(st.st_mode)) {
                total += uint64_t(st.st_size);
            } else if (S_ISDIR(st.st_mode) && st.st_dev == device) {
                // O_NOFOLLOW guards against a link put in place of the folder after fstatat.
                const int sub = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) total += sumBelow(sub);
            }
        }
        ::closedir(dir);
        return total;
    }
};

// Kernel views whose files report sizes they do not hold.
bool isPseudoTree(const std::string& folder) {
    for (const char* root : {"/proc", "/sys", "/dev"}) {
        const std::size_t n = std::strlen(root);
        // Matches only at a path-component boundary: "/dev/shm" matches, while "/device" does not.
        if (folder.compare(0, n, root) == 0 && (folder.size() == n || folder[n] == '/')) return true;
    }
    return false;
}

}  // namespace

FolderSizeResult folderSize(const std::string& folder, const FolderSizeLimits& limits) {
    if (!isExistingFolder(folder)) return {};
    // Pseudo trees, and folders that cannot be opened or stat'ed below, give 0, not -1.
    if (isPseudoTree(folder)) return {0, false};
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {0, false};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {0, false};
    }
    Walk walk{st.st_dev, limits};
    const uint64_t bytes = walk.sumBelow(fd);
    return {int64_t(bytes), walk.capped};
}

int64_t folderSize(const std::string& folder) { return folderSize(folder, FolderSizeLimits{}).bytes; }

bool isExistingFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace panes
