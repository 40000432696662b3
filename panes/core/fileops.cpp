/*
 * Copies or moves a list of sources into a destination folder as a cancellable job. run first
 * checks the destination, refuses any source folder that contains it and counts every source to
 * set the totals, then handles each source in list order. A move goes through moveTree, which
 * renames where it can and otherwise falls back to copyTree with deletion; a copy goes through
 * copyTree, which recurses through copyFolder and copyLeaf into copyFile, copyData and copyLink.
 * Most file-system steps run inside attempt, which turns an IoError into a retry / ignore / abort
 * prompt, and replace_ keeps an "all" or "none" overwrite answer for the rest of the job. Progress
 * lives in the shared TransferTally and goes out through report after each change of bytesDone.
 */
#include "panes/core/fileops.h"

#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/stagedfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace panes::fileops {

using base::IoError;
using base::posixio::errnoText;
using base::posixio::StagedFile;
using base::posixio::UniqueFd;
namespace pathrules = base::pathrules;

namespace {

// Large enough that a big file goes at the kernel's pace, small enough that
// Cancel is seen within a few milliseconds.
constexpr size_t kChunk = size_t(8) << 20;
// Used only when the kernel copy is refused for a file; copyData allocates it once per file, on
// first need.
constexpr size_t kBufferSize = size_t(1) << 20;

// What count returns: the number of non-folder items and the bytes of the regular files among
// them.
struct Totals {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// lstat, so a link is described itself and never its target; false on any failure, with errno left
// set for the caller.
bool lstatPath(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

// Unlike count, a folder that cannot be opened or read throws IoError, so the surrounding attempt
// can prompt.
std::vector<std::string> childrenOf(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) throw IoError(folder, errnoText(errno));
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error; only a changed errno tells the two
    // apart.
    errno = 0;
    while (dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        // Skips "." and "..".
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        names.emplace_back(n);
    }
    // Saved before closedir, which may change errno.
    const int err = errno;
    ::closedir(dir);
    if (err != 0) throw IoError(folder, errnoText(err));
    // Sorted, so children are processed in name order.
    std::sort(names.begin(), names.end());  // the same order on every run
    return names;
}

// Files (anything but a folder) and the bytes of the regular ones; links are not entered.
Totals count(const std::string& path) {
    // Failures count as nothing: an unreadable path gives {0, 0} and a folder that cannot be
    // opened adds no contents. Example: a folder holding a 10-byte file and a link gives {2, 10}.
    struct stat st {};
    if (!lstatPath(path, st)) return {};
    // A link or any other non-folder counts as one file; only a regular file adds bytes.
    if (!S_ISDIR(st.st_mode)) return {1, S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0};
    Totals t;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return t;
    while (dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        // Recurses once per level, so the depth is that of the tree.
        const Totals sub = count(pathrules::join(path, n));
        t.files += sub.files;
        t.bytes += sub.bytes;
    }
    ::closedir(dir);
    return t;
}

// Device and inode identify one object whatever path or link leads to it.
bool sameObject(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when `folder` is `inner` or one of its ancestors, links resolved.
bool contains(const std::string& folder, const std::string& inner) {
    // stat follows links, so `folder` is compared by identity; a path that is not a folder
    // contains nothing.
    struct stat outer {};
    if (::stat(folder.c_str(), &outer) != 0 || !S_ISDIR(outer.st_mode)) return false;
    char resolved[PATH_MAX];
    // An `inner` that cannot be resolved (for example, one that does not exist) is never inside
    // `folder`.
    if (!::realpath(inner.c_str(), resolved)) return false;
    std::string p = resolved;
    // Climbs from the resolved `inner` to the root, comparing each step with `folder`. Example:
    // `folder` /a, `inner` /a/b/c: /a/b/c, /a/b, then /a matches.
    while (true) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && sameObject(st, outer)) return true;
        if (p == "/" || p.empty()) return false;
        p = pathrules::parentOf(p);
        if (p.empty()) p = "/";
    }
}

// The trailing slash is removed first, so "/x/y/" gives "y".
std::string baseName(const std::string& path) { return pathrules::fileNameOf(pathrules::withoutTrailingSlash(path)); }

// One job's worth of state. It holds references to the request, context and tally, which must
// outlive run.
class Transferer {
public:
    Transferer(const TransferRequest& r, base::JobContext& c, TransferTally& t) : request_(r), ctx_(c), tally_(t) {}

    // The first loop changes nothing, so a bad destination or a folder into itself throws before
    // any item is touched.
    void run() {
        struct stat destSt {};
        if (::stat(request_.destination.c_str(), &destSt) != 0 || !S_ISDIR(destSt.st_mode))
            throw IoError(request_.destination, "not an existing folder");
        Totals all;
        for (const std::string& source : request_.sources) {
            struct stat st {};
            // Only folders are checked, since a file cannot hold the destination.
            if (lstatPath(source, st) && S_ISDIR(st.st_mode) && contains(source, request_.destination))
                throw IntoItselfError(source);
            const Totals t = count(source);
            all.files += t.files;
            all.bytes += t.bytes;
        }
        tally_.filesTotal = all.files;
        tally_.bytesTotal = all.bytes;
        // Called with nothing done yet, so the totals are reported before the first byte moves.
        report();
        for (const std::string& source : request_.sources) {
            checkCancel();
            const std::string name = baseName(source);
            // True when the source's parent folder is the destination folder itself.
            const bool ownFolder = inDestination(source);
            if (request_.kind == Transfer::Move) {
                // Moved where it already is: nothing to do.
                if (ownFolder) account(count(source));
                else moveTree(source, pathrules::join(request_.destination, name));
            } else {
                struct stat st {};
                const bool folder = lstatPath(source, st) && S_ISDIR(st.st_mode);
                // A file keeps its extension and a folder does not: "a.txt" gives "a (1).txt",
                // while the folder "dir.v2" gives "dir.v2 (1)".
                const std::string target =
                    ownFolder ? freeName(request_.destination, name, !folder) : name;
                // `move` is false, so no source is deleted.
                copyTree(source, pathrules::join(request_.destination, target), false);
            }
        }
    }

private:
    // Ask until the user answers All or None; after that, the answer holds for every later
    // existing target in this job.
    enum class Replace { Ask, All, None };

    // The parent is compared by identity, so another spelling of the destination, or a link to it,
    // still matches. The parent of "/x" is empty and becomes "/".
    bool inDestination(const std::string& source) const {
        std::string parent = pathrules::parentOf(pathrules::withoutTrailingSlash(source));
        if (parent.empty()) parent = "/";
        struct stat a {}, b {};
        return ::stat(parent.c_str(), &a) == 0 && ::stat(request_.destination.c_str(), &b) == 0 && sameObject(a, b);
    }

    // Called before each step and each data chunk, so Cancel is seen between chunks.
    void checkCancel() const {
        if (ctx_.cancelled()) throw base::JobCancelled();
    }

    // Only bytes go to the job's progress; the window reads the file counts from the tally.
    void report() { ctx_.progress(tally_.bytesDone, tally_.bytesTotal); }

    // Used for items skipped or handled whole, so the done figures still reach the totals.
    void account(const Totals& t) {
        tally_.filesDone += t.files;
        tally_.bytesDone += t.bytes;
        report();
    }

    // Runs `step` until it succeeds; a failure asks retry / ignore / abort.
    // False when the user chose to leave this item.
    bool attempt(const std::function<void()>& step) {
        // Retry runs `step` again from the start, so every step passed in must be repeatable;
        // Cancel is checked on each round.
        while (true) {
            checkCancel();
            try {
                step();
                return true;
            } catch (const IoError& e) {
                // The prompt text is the failing path and the system's reason on two lines.
                switch (ctx_.prompts().retryIgnoreAbort(kCaption, e.path() + "\r\n" + e.reason())) {
                case base::RetryAnswer::Retry: continue;
                // Ignore counts one skipped item; the caller decides how to advance the tally.
                case base::RetryAnswer::Ignore: ++tally_.skipped; return false;
                // Abort ends the job with the same exception as Cancel.
                case base::RetryAnswer::Abort: throw base::JobCancelled();
                }
            }
        }
    }

    // Answers Yes and No apply to this target only; All and None are stored in replace_.
    bool mayReplace(const std::string& target) {
        if (replace_ == Replace::All) return true;
        if (replace_ == Replace::None) return false;
        switch (ctx_.prompts().overwrite(kCaption, overwriteQuestion(target))) {
        case base::OverwriteAnswer::Yes: return true;
        case base::OverwriteAnswer::No: return false;
        case base::OverwriteAnswer::All: replace_ = Replace::All; return true;
        case base::OverwriteAnswer::None: replace_ = Replace::None; return false;
        // Cancel falls out of the switch to the throw below.
        case base::OverwriteAnswer::Cancel: break;
        }
        throw base::JobCancelled();
    }

    // Whether an existing `target` may be written over by a non-folder; throws
    // when a folder stands there. Sets `exists`.
    bool clearToWrite(const std::string& target, bool& exists) {
        // lstat, so a link standing at the target counts as existing and is replaced, not
        // followed.
        struct stat st {};
        exists = lstatPath(target, st);
        if (!exists) return true;
        if (S_ISDIR(st.st_mode)) throw IoError(target, "a folder of that name is already there");
        if (mayReplace(target)) return true;
        // The skip is counted here, so a caller that gets false must not count it again.
        ++tally_.skipped;
        return false;
    }

    // Copies `src` to `dst`; with `move` each source is deleted once its copy
    // is complete and synced. True when everything below `src` went across.
    bool copyTree(const std::string& src, const std::string& dst, bool move) {
        // The item is examined again here, because counting happened earlier and it may have
        // changed since.
        checkCancel();
        struct stat st {};
        // If the user ignores this lstat failure, the function returns false without advancing the
        // tally for `src`.
        if (!attempt([&] {
                if (!lstatPath(src, st)) throw IoError(src, errnoText(errno));
            }))
            return false;
        // Folders recurse through copyFolder; everything else is a single leaf.
        if (S_ISDIR(st.st_mode)) return copyFolder(src, dst, st, move);
        // Kept so each retry of copyLeaf can undo the bytes that a failed attempt already added.
        const std::uint64_t before = tally_.bytesDone;
        bool whole = false;
        // If the user ignores a failure, `whole` stays false.
        attempt([&] {
            tally_.bytesDone = before;
            whole = copyLeaf(src, dst, st, move);
        });
        // The file's full size is counted as done whatever happened. Example: a 100-byte file that
        // fails after 60 bytes and is ignored ends with bytesDone at before + 100.
        tally_.bytesDone = before + (S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0);
        ++tally_.filesDone;
        report();
        return whole;
    }

    // The folder step and the listing share one attempt, so a retry redoes both.
    bool copyFolder(const std::string& src, const std::string& dst, const struct stat& st, bool move) {
        bool created = false;
        std::vector<std::string> names;
        const bool ready = attempt([&] {
            // Created with 0700 so its contents can be written; the source's mode is applied
            // afterwards.
            if (::mkdir(dst.c_str(), 0700) == 0) {
                created = true;
            } else {
                const int err = errno;
                struct stat there {};
                // An existing folder at `dst` is merged into; an existing non-folder or any other
                // error prompts.
                if (err != EEXIST || !lstatPath(dst, there) || !S_ISDIR(there.st_mode)) throw IoError(dst, errnoText(err));
            }
            names = childrenOf(src);
        });
        // On Ignore, the whole subtree is counted as done and the source stays.
        if (!ready) {
            account(count(src));
            return false;
        }
        bool whole = true;
        for (const std::string& n : names)
            whole = copyTree(pathrules::join(src, n), pathrules::join(dst, n), move) && whole;
        // Only a folder this job made takes the source's mode and times; a folder that was already
        // there keeps its own.
        if (created) {
            // After the contents: a read-only folder would refuse them.
            ::chmod(dst.c_str(), st.st_mode & 0777);
            // Set after the contents are written, since adding entries changes a folder's times.
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ::utimensat(AT_FDCWD, dst.c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        // The source folder is removed only when every child went across; rmdir fails on anything
        // left in it.
        if (move && whole)
            whole = attempt([&] {
                if (::rmdir(src.c_str()) != 0) throw IoError(src, errnoText(errno));
            });
        return whole;
    }

    // Devices, pipes and sockets raise an IoError, which prompts like any other failure.
    bool copyLeaf(const std::string& src, const std::string& dst, const struct stat& st, bool move) {
        if (S_ISREG(st.st_mode)) return copyFile(src, dst, move);
        if (S_ISLNK(st.st_mode)) return copyLink(src, dst, st, move);
        throw IoError(src, "not a file, folder or link: not copied");
    }

    bool copyFile(const std::string& src, const std::string& dst, bool move) {
        // O_NOFOLLOW makes a link put in the file's place fail instead of being followed;
        // O_NONBLOCK keeps a pipe put there from blocking the open.
        UniqueFd in(::open(src.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!in) throw IoError(src, errnoText(errno));
        struct stat st {};
        // fstat checks what was actually opened, since the earlier lstat may be stale.
        if (::fstat(in.get(), &st) != 0) throw IoError(src, errnoText(errno));
        if (!S_ISREG(st.st_mode)) throw IoError(src, "not a file, folder or link: not copied");
        bool exists = false;
        // Asked only after the source has been opened and checked.
        if (!clearToWrite(dst, exists)) return false;
        StagedFile out = StagedFile::create(dst, 0600);
        copyData(in.get(), out.fd(), src, dst);
        if (::fchmod(out.fd(), st.st_mode & 0777) != 0) throw IoError(dst, errnoText(errno));
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::futimens(out.fd(), times) != 0) throw IoError(dst, errnoText(errno));
        // The only copy left after the source is deleted must be on disk first.
        if (move && ::fsync(out.fd()) != 0) throw IoError(dst, errnoText(errno));
        // Passed `exists`, so the staged file knows whether it takes over an existing name.
        out.commit(exists);
        // The source goes only after the copy holds the real name.
        if (move && ::unlink(src.c_str()) != 0) throw IoError(src, errnoText(errno));
        return true;
    }

    // Tries the kernel's copy_file_range first, with no offsets, so the file positions of both
    // descriptors advance.
    void copyData(int in, int out, const std::string& src, const std::string& dst) {
        bool kernelCopy = true;
        std::unique_ptr<char[]> buffer;
        while (true) {
            checkCancel();
            ssize_t n = 0;
            if (kernelCopy) {
                // At most kChunk per call, so Cancel and progress are checked between chunks.
                n = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
                if (n < 0) {
                    const int err = errno;
                    if (err == EINTR) continue;
                    // Not between these two files: the same bytes through a buffer.
                    if (err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF) {
                        kernelCopy = false;
                        continue;
                    }
                    throw IoError(dst, errnoText(err));
                }
            } else {
                if (!buffer) buffer.reset(new char[kBufferSize]);
                n = ::read(in, buffer.get(), kBufferSize);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    throw IoError(src, errnoText(errno));
                }
                base::posixio::writeFull(out, buffer.get(), size_t(n), dst);
            }
            // Zero means end of file on both paths.
            if (n == 0) return;
            // Counted per chunk; copyTree rewinds this on a retry.
            tally_.bytesDone += std::uint64_t(n);
            report();
        }
    }

    bool copyLink(const std::string& src, const std::string& dst, const struct stat& st, bool move) {
        // A link's st_size is the length of its target; one extra byte is added, and PATH_MAX is
        // used when the size is 0.
        std::string target(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t len = ::readlink(src.c_str(), target.data(), target.size());
        if (len < 0) throw IoError(src, errnoText(errno));
        // readlink does not add a terminator, so the string is cut to the returned length.
        target.resize(size_t(len));
        bool exists = false;
        if (!clearToWrite(dst, exists)) return false;
        // A new name takes the link directly.
        if (!exists) {
            if (::symlink(target.c_str(), dst.c_str()) != 0) throw IoError(dst, errnoText(errno));
        } else {
            // Made under a free hidden name, then renamed over the old entry in one step.
            const std::string folder = pathrules::parentOf(dst);
            // A hidden name that is not yet taken in the target's folder: ".orvo-link", or
            // ".orvo-link (n)".
            const std::string temp = pathrules::join(folder, freeName(folder, ".orvo-link", false));
            if (::symlink(target.c_str(), temp.c_str()) != 0) throw IoError(dst, errnoText(errno));
            // rename puts the new link over the old entry in one step; if it fails, the temporary
            // link is removed.
            if (::rename(temp.c_str(), dst.c_str()) != 0) {
                const int err = errno;
                ::unlink(temp.c_str());
                throw IoError(dst, errnoText(err));
            }
        }
        // AT_SYMLINK_NOFOLLOW sets the times of the link itself; a failure here is not reported.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, dst.c_str(), times, AT_SYMLINK_NOFOLLOW);
        if (move && ::unlink(src.c_str()) != 0) throw IoError(src, errnoText(errno));
        return true;
    }

    // A rename where one file system holds both; otherwise a copy that
    // deletes each source once its copy is whole.
    bool moveTree(const std::string& src, const std::string& dst) {
        // `next` is decided inside the attempt and acted on after it, so the copy and the merge
        // are not inside this attempt's retry loop.
        checkCancel();
        enum class Next { Done, Skip, Merge, Copy } next = Next::Done;
        Totals moved;
        const bool ok = attempt([&] {
            struct stat st {}, there {};
            if (!lstatPath(src, st)) throw IoError(src, errnoText(errno));
            // Counted before the rename, while the source still exists, so the tally can be
            // advanced afterwards.
            moved = count(src);
            // Across file systems the copy asks its own questions.
            struct stat destFolder {};
            // A destination parent on another device means a copy. If that parent cannot be
            // stat'ed, the rename is tried, and EXDEV still leads to the copy.
            if (::stat(pathrules::parentOf(dst).c_str(), &destFolder) == 0 && destFolder.st_dev != st.st_dev) {
                next = Next::Copy;
                return;
            }
            const bool exists = lstatPath(dst, there);
            // A folder onto a folder merges: each child is moved on its own below.
            if (exists && S_ISDIR(st.st_mode) && S_ISDIR(there.st_mode)) {
                next = Next::Merge;
                return;
            }
            if (exists && S_ISDIR(there.st_mode)) throw IoError(dst, "a folder of that name is already there");
            if (exists && S_ISDIR(st.st_mode)) throw IoError(dst, "a file of that name is already there");
            // The user declined to replace the target: the item stays where it is.
            if (exists && !mayReplace(dst)) {
                next = Next::Skip;
                return;
            }
            // When replacing, a plain rename writes over the target; otherwise RENAME_NOREPLACE
            // fails on an item that appeared in the meantime, and that failure prompts.
            const int rc = exists ? ::rename(src.c_str(), dst.c_str())
                                  : ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE);
            if (rc == 0) return;
            if (errno == EXDEV) {
                next = Next::Copy;
                return;
            }
            throw IoError(src, errnoText(errno));
        });
        // On Ignore, the whole subtree is counted as done and left in place.
        if (!ok) {
            account(moved);
            return false;
        }
        switch (next) {
        // A rename moved the whole subtree at once, so its totals are added in one step.
        case Next::Done: account(moved); return true;
        case Next::Skip:
            ++tally_.skipped;
            account(moved);
            return false;
        // The copy deletes each source as it goes and advances the tally itself.
        case Next::Copy: return copyTree(src, dst, true);
        case Next::Merge: break;
        }
        std::vector<std::string> names;
        if (!attempt([&] { names = childrenOf(src); })) {
            account(moved);
            return false;
        }
        bool whole = true;
        // Each child may rename, merge or copy on its own; the tally is advanced by the children,
        // not by `moved`.
        for (const std::string& n : names) whole = moveTree(pathrules::join(src, n), pathrules::join(dst, n)) && whole;
        // The merged source folder is removed only if every child left it.
        if (whole)
            whole = attempt([&] {
                if (::rmdir(src.c_str()) != 0) throw IoError(src, errnoText(errno));
            });
        return whole;
    }

    // References only: the request, the context and the tally must outlive the Transferer.
    const TransferRequest& request_;
    base::JobContext& ctx_;
    TransferTally& tally_;
    Replace replace_ = Replace::Ask;
};

}  // namespace

// A fresh Transferer per call, so an All or None answer never carries over to the next job.
void transfer(const TransferRequest& request, base::JobContext& context, TransferTally& tally) {
    Transferer(request, context, tally).run();
}

std::string freeName(const std::string& folder, const std::string& name, bool keepExtension) {
    std::string stem = name, extension;
    const size_t dot = name.rfind('.');
    // `dot > 0`, so ".bashrc" keeps its whole name as the stem. Example: "a.tar.gz" splits into
    // "a.tar" and ".gz", giving "a.tar (1).gz".
    if (keepExtension && dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        extension = name.substr(dot);
    }
    struct stat st {};
    // A name that is not taken is returned unchanged, with no number.
    if (!lstatPath(pathrules::join(folder, name), st)) return name;
    // Counts up until lstat fails; any failure, not only a missing name, counts as free.
    for (unsigned n = 1;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!lstatPath(pathrules::join(folder, candidate), st)) return candidate;
    }
}

// Uses "\r\n" line breaks, like the retry prompt.
std::string overwriteQuestion(const std::string& target) {
    return "\r\nThis folder already has a file named\r\n" + target + "\r\n\r\nDo you want to replace it?";
}

}  // namespace panes::fileops
