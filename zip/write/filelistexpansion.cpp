/*
 * Expands named files and wildcard patterns into the files to add, with their total size.
 * expandFileList hands each plain item to Expander::plainItem at once and holds patterns back
 * until all plain items are done. Each pattern then names a folder that walk reads, descending
 * into subfolders when recursion is on. Exclusion, the attribute mask, the freshen check and
 * skipping the archive itself apply along the way, and each rejection goes to its hook.
 */
#include "zip/write/filelistexpansion.h"

#include "base/fileattr.h"
#include "base/pathrules.h"
#include "zip/zipwildcard.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace orvo::zip {
namespace {

using base::pathrules::fileNameOf;
using base::pathrules::parentOf;

bool isPattern(const std::string& item) {
    // An item ending in "/" names a folder, never a pattern, even with wildcard characters in it.
    return !item.empty() && item.back() != '/' && item.find_first_of("*?<>|") != std::string::npos;
}

bool passesMask(uint32_t attributes, uint32_t mask) {
    const uint32_t tested = attributes & (kMaskReadOnly | kMaskHidden | kMaskSystem | kMaskArchive);
    // Only the read-only, hidden, system and archive bits are tested, and any of them set but
    // absent from the mask rejects the item. With the default mask 0x1F9, a file with attributes
    // 0x22 keeps 0x02 (hidden) and fails.
    return (tested & ~mask) == 0;
}

class Expander {
public:
    Expander(const ExpansionOptions& o, const ExpansionHooks& h, ExpandedList& out) : o_(o), h_(h), out_(out) {
        struct stat st{};
        // Device and inode let the walk recognize the archive even when it is reached through
        // another spelling of its path.
        if (!o.archivePath.empty() && ::stat(o.archivePath.c_str(), &st) == 0) {
            archiveDev_ = st.st_dev;
            archiveIno_ = st.st_ino;
            haveArchive_ = true;
        }
    }

    void plainItem(std::string item) {
        if (item.find('/') == std::string::npos) item = o_.rootDir + item;
        if (matchesList(o_.excludeList, item)) {
            if (h_.excluded) h_.excluded(item);
            return;
        }
        const auto info = base::fileattr::read(item);
        // An item must be a folder exactly when it ends in "/". A mismatch, a missing item or one
        // that is not a regular file is reported as no such file, and "/" alone, being one
        // character, is not a folder item.
        const bool folderItem = item.size() > 1 && item.back() == '/';
        const bool isDir = info && (info->attributes & base::fileattr::Directory);
        if (!info || isDir != folderItem || (o_.maskNamedItems && !passesMask(info->attributes, o_.attributeMask)) ||
            (!isDir && !isRegularFile(item))) {
            if (h_.noSuchFile) h_.noSuchFile(item);
            return;
        }
        // The freshen check applies to files only; folders are added with size 0.
        if (!isDir && h_.admit && !h_.admit(item)) {
            if (h_.notFresh) h_.notFresh(item);
            return;
        }
        add(item, isDir ? 0 : info->size);
    }

    void pattern(std::string item) {
        bool recurse = o_.recurse;
        // A leading "|" turns recursion off and ">" turns it on, for this pattern alone.
        if (item.front() == '|' || item.front() == '>') {
            recurse = item.front() == '>';
            item.erase(0, 1);
        }
        std::string folder = item.find('/') == std::string::npos ? o_.rootDir : parentOf(item) + "/";
        std::string name = fileNameOf(item);
        if (name == "*.*") name = "*";
        if (folder.empty()) folder = "./";
        struct stat st{};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            // A folder part holding wildcards is dropped silently; only a plain missing folder is
            // reported.
            if (folder.find_first_of("*?<>") == std::string::npos && h_.noSuchFile) h_.noSuchFile(item);
            return;
        }
        walk(folder.back() == '/' ? folder : folder + "/", name, recurse);
    }

private:
    static bool isRegularFile(const std::string& path) {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    void add(const std::string& path, uint64_t size) {
        out_.files.push_back(path);
        out_.totalBytes += size;
    }

    // `folder` ends with "/".
    void walk(const std::string& folder, const std::string& namePattern, bool recurse) {
        // The unique_ptr closes the directory on every way out, including an exception from a
        // hook.
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
        if (!dir) {
            if (errno != ENOENT && h_.unreadable) h_.unreadable(folder);
            return;
        }
        while (dirent* d = ::readdir(dir.get())) {
            const std::string name = d->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = folder + name;
            const auto info = base::fileattr::read(path);
            if (!info) {
                if (errno != ENOENT && h_.unreadable) h_.unreadable(path);  // gone meanwhile is no fault
                continue;
            }
            // The mask applies to folders too, so a folder it rejects is neither entered nor
            // added.
            if (!passesMask(info->attributes, o_.attributeMask)) continue;
            const bool link = info->attributes & base::fileattr::ReparsePoint;
            if (info->attributes & base::fileattr::Directory) {
                // Symbolic links to folders are never entered: they can loop.
                if (!recurse || link) continue;
                if (o_.addDirEntriesOnRecurse) add(path + "/", 0);
                // Folders are entered whatever their name, because namePattern filters only files.
                // With addDirEntriesOnRecurse, the folder's entry is added before its contents.
                walk(path + "/", namePattern, recurse);
                continue;
            }
            if (!zipWildcardMatch(namePattern, name)) continue;
            if (!isRegularFile(path)) continue;
            if (h_.fileFound) h_.fileFound(path);
            if (matchesList(o_.excludeList, path)) {
                if (h_.excluded) h_.excluded(path);
                continue;
            }
            struct stat st{};
            const bool statted = ::stat(path.c_str(), &st) == 0;
            if (path == o_.archivePath ||
                (haveArchive_ && statted && st.st_dev == archiveDev_ && st.st_ino == archiveIno_))
                continue;
            if (h_.admit && !h_.admit(path)) {
                if (h_.notFresh) h_.notFresh(path);
                continue;
            }
            // stat follows symbolic links, so its size is preferred; the attribute size is used
            // only when stat failed.
            add(path, statted ? uint64_t(st.st_size) : info->size);
        }
    }

    const ExpansionOptions& o_;
    const ExpansionHooks& h_;
    ExpandedList& out_;
    bool haveArchive_ = false;
    dev_t archiveDev_ = 0;
    ino_t archiveIno_ = 0;
};

}  // namespace

bool matchesList(const std::vector<std::string>& patterns, const std::string& path) {
    for (const std::string& p : patterns) {
        if (zipWildcardMatch(p, path)) return true;
        // A pattern without "/" may also match the name alone: "x.tmp" matches "/data/x.tmp"
        // through its file name.
        if (p.find('/') == std::string::npos && zipWildcardMatch(p, fileNameOf(path))) return true;
    }
    return false;
}

ExpandedList expandFileList(const std::vector<std::string>& items, const ExpansionOptions& o,
                            const ExpansionHooks& hooks) {
    ExpandedList out;
    Expander e(o, hooks, out);
    std::vector<std::string> patterns;
    for (const std::string& item : items) {
        if (item.empty()) continue;
        if (isPattern(item))
            patterns.push_back(item);
        else
            e.plainItem(item);
    }
    for (const std::string& p : patterns) e.pattern(p);
    return out;
}

}  // namespace orvo::zip
