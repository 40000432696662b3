/*
 * Deletes files and folder trees without following links and without crossing onto another file
 * system. removeTree looks at a path with lstat, unlinks anything that is not a folder and hands
 * folders to clearFolder, which opens the folder and walks it through removeContents with
 * descriptor-relative calls; the emptied folder is then removed. Failures never stop a walk: only
 * the first one is kept, as path, CRLF and the errno text. deletePermanently wraps removeTree in a
 * retry prompt per path, while trashFolders finds the user's trash folders and emptyTrashFolder
 * clears one of them.
 */
#include "panes/core/removal.h"

#include "base/pathrules.h"
#include "base/posixio.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace panes::removal {

using base::posixio::errnoText;
namespace pathrules = base::pathrules;

namespace {

// Keeps only the first failure: once the text is non-empty, later calls leave it as it is, so the
// reported reason is the earliest one met in the walk.
void noteFailure(std::string& first, const std::string& path, int err) {
    if (first.empty()) first = path + "\r\n" + errnoText(err);
}

// Removes everything inside the open folder `fd` that lies on device `dev`.
void removeContents(int fd, dev_t dev, const std::string& shownPath, std::string& failure) {
    // On success the DIR takes over fd and the closedir at the end closes it; on failure fd is
    // still open, so it is closed here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        noteFailure(failure, shownPath, errno);
        ::close(fd);
        return;
    }
    // Every name is read before anything is unlinked, so the deletions don't change the folder
    // while readdir is still walking it.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        names.emplace_back(n);
    }
    const int dfd = ::dirfd(dir);
    for (const std::string& name : names) {
        const std::string path = pathrules::join(shownPath, name);
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW stats a link itself, so links fall to the plain unlink below. An
        // entry already gone (ENOENT) is not a failure.
        if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) noteFailure(failure, path, errno);
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // A folder on another device is a mount point: it is neither entered nor removed, and
            // it counts as a failure with EXDEV.
            if (st.st_dev != dev) {
                noteFailure(failure, path, EXDEV);  // a file system mounted here
                continue;
            }
            // O_NOFOLLOW makes the open fail if the entry was swapped for a link since the
            // fstatat, instead of walking into the link's target.
            const int sub = ::openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                noteFailure(failure, path, errno);
                continue;
            }
            // The recursive call owns sub and closes it. The folder is removed only after its
            // contents; if some of them stayed, the unlinkat fails and is noted only when it is
            // the first failure.
            removeContents(sub, dev, path, failure);
            if (::unlinkat(dfd, name.c_str(), AT_REMOVEDIR) != 0) noteFailure(failure, path, errno);
        } else if (::unlinkat(dfd, name.c_str(), 0) != 0 && errno != ENOENT) {
            noteFailure(failure, path, errno);
        }
    }
    ::closedir(dir);
}

// Removes what `folder` holds, staying on its file system; "" or the first failure.
std::string clearFolder(const std::string& folder) {
    std::string failure;
    // A folder that doesn't exist gives an empty result: there is nothing to clear.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) noteFailure(failure, folder, errno);
        return failure;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        noteFailure(failure, folder, errno);
        ::close(fd);
        return failure;
    }
    // The folder's own device becomes the limit for the whole walk; removeContents takes over fd
    // from here.
    removeContents(fd, st.st_dev, folder, failure);
    return failure;
}

bool realFolderOwnedBy(const std::string& path, uid_t uid) {
    struct stat st {};
    // lstat, so a link that points to a folder owned by uid does not count.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
}

}  // namespace

std::string removeTree(const std::string& path) {
    struct stat st {};
    // A path that is already gone counts as removed.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : path + "\r\n" + errnoText(errno);
    // Files and links, links to folders included, are unlinked and never followed.
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0 ? std::string() : path + "\r\n" + errnoText(errno);
    std::string failure = clearFolder(path);
    // A failed rmdir is reported only when clearing had no failure, so the first failure inside
    // the folder stays the one returned.
    if (::rmdir(path.c_str()) != 0 && failure.empty()) failure = path + "\r\n" + errnoText(errno);
    return failure;
}

void deletePermanently(const std::vector<std::string>& paths, base::JobContext& context) {
    // Progress counts every finished path, whether removed or ignored; each attempt, retries
    // included, checks for cancel first.
    for (size_t i = 0; i < paths.size(); ++i) {
        while (true) {
            if (context.cancelled()) throw base::JobCancelled();
            const std::string failure = removeTree(paths[i]);
            if (failure.empty()) break;
            const base::RetryAnswer a = context.prompts().retryIgnoreAbort("Orvo", failure);
            if (a == base::RetryAnswer::Ignore) break;
            if (a == base::RetryAnswer::Abort) throw base::JobCancelled();
        }
        context.progress(i + 1, paths.size());
    }
}

std::vector<std::string> trashFolders(const std::string& homeTrash, const std::vector<std::string>& mountPoints,
                                      uid_t uid) {
    std::vector<std::string> out;
    struct stat st {};
    // The home trash is taken only when lstat finds a real folder there; an empty homeTrash string
    // is skipped.
    if (!homeTrash.empty() && ::lstat(homeTrash.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) out.push_back(homeTrash);
    const std::string id = std::to_string(uid);
    for (const std::string& top : mountPoints) {
        // A shared .Trash counts only as the trash specification allows it:
        // a real folder with the sticky bit, so no user can plant another's.
        const std::string shared = pathrules::join(top, ".Trash");
        if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
            const std::string mine = pathrules::join(shared, id);
            if (realFolderOwnedBy(mine, uid)) out.push_back(mine);
        }
        // The per-user .Trash-<uid> form is checked on every mount point as well, after the shared
        // one, so one mount can give two folders.
        const std::string own = pathrules::join(top, ".Trash-" + id);
        if (realFolderOwnedBy(own, uid)) out.push_back(own);
    }
    return out;
}

void emptyTrashFolder(const std::string& trash, base::JobContext& context) {
    // The files and info folders themselves stay; only their contents go, and the failure text
    // clearFolder returns is dropped.
    for (const char* part : {"files", "info"}) {
        if (context.cancelled()) throw base::JobCancelled();
        clearFolder(pathrules::join(trash, part));
    }
    ::unlink(pathrules::join(trash, "directorysizes").c_str());
}

}  // namespace panes::removal
