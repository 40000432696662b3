/*
 * Backs two creation commands: building a whole folder chain from a typed path, with the error
 * text shown when that fails, and a per-run counter that creates the next unused
 * NewTextFile<n>.txt.
 */
#include "tools/core/newitems.h"

#include "base/errors.h"
#include "base/posixio.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tools {

bool createFolderChain(const std::string& path, const std::string& base) {
    if (path.empty()) return false;
    // An absolute path is used as is; a relative one is joined to base with "/", and an empty base
    // leaves it relative to the working directory.
    const std::string full = path.front() == '/' || base.empty() ? path : base + "/" + path;
    return base::posixio::makePath(full);
}

std::string cannotCreateFolderText(const std::string& typedPath) {
    return "Cannot create folder:\r" + typedPath + "\rEnsure path structure is correct.";
}

std::string NewTextFileCounter::create(const std::string& folder) {
    std::string stem = folder;
    while (stem.size() > 1 && stem.back() == '/') stem.pop_back();
    // Trailing slashes are trimmed, but "/" is kept as it is, and one slash is added back, so
    // "docs//" gives "docs/" and the root stays "/".
    if (stem != "/") stem += '/';
    for (;;) {
        ++counter_;
        const std::string path = stem + "NewTextFile" + std::to_string(counter_) + ".txt";
        // O_EXCL: an existing file of that name is never emptied.
        const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name loops; its number stays used. With files 1 and 2 present and the
        // counter at 0, the loop tries 1 and 2, creates 3 and leaves the counter at 3.
        if (errno != EEXIST) throw base::IoError(path, base::posixio::errnoText(errno));
    }
}

}  // namespace tools
