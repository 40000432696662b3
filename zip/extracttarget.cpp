/*
 * Maps an entry's stored folder and name to a path confined below the destination, checks that no
 * existing folder on the way is a symbolic link, and reads a Unix mode from the entry's
 * attributes. A file's data goes into a PendingFile. Its finish() sets mode and time on the open
 * descriptor before commit() gives the file the target's name. Folder modes wait in a list for
 * applyFolderPermissions.
 */
#include "zip/extracttarget.h"

#include "base/pathrules.h"
#include "base/utf8.h"
#include "zip/zipnames.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {

std::optional<std::string> entryTargetPath(const std::string& destDir, const std::string& directory,
                                           const std::string& fileName, bool recreateDirs,
                                           const std::vector<std::string>& relativePathList) {
    std::string folder;
    if (recreateDirs && !directory.empty()) {
        // Backslashes become '/' first, so "C:\data\x\" turns into "C:/data/x/". The drive and
        // then the '/' are skipped below, leaving "data/x/".
        std::string stored = directory;
        for (char& c : stored)
            if (c == '\\') c = '/';
        size_t skip = 0;
        // The first list entry that prefixes the folder, case ignored, is cut off: "data/" on
        // "DATA/x/" leaves "x/".
        for (const std::string& rel : relativePathList) {
            if (rel.empty() || rel.size() > stored.size()) continue;
            if (base::utf8::equalsNoCase(std::string_view(stored).substr(0, rel.size()), rel)) {
                skip = rel.size();
                break;
            }
        }
        // A drive or a leading separator means "below the destination" here.
        if (stored.size() - skip >= 2 && stored[skip + 1] == ':') skip += 2;
        while (skip < stored.size() && stored[skip] == '/') ++skip;
        folder = stored.substr(skip);
    }
    // Folder and name are joined as they stand, with no separator added.
    std::string rel = folder + fileName;
    // A NUL rejects the entry outright rather than reaching the replacement below.
    if (rel.find('\0') != std::string::npos) return std::nullopt;
    rel = withControlsReplaced(rel);
    std::string root = destDir.empty() ? std::string(".") : destDir;
    return base::pathrules::joinConfined(root, rel);
}

bool noLinksBelow(const std::string& root, const std::string& target) {
    std::string base = root.empty() ? std::string(".") : root;
    if (target.size() <= base.size() || target.compare(0, base.size(), base) != 0) return true;
    std::string folder = base;
    // Each prefix, grown one stored component at a time, is checked with lstat, which reports a
    // link itself instead of following it.
    for (const std::string& part : base::pathrules::splitStoredName(target.substr(base.size()))) {
        folder = base::pathrules::join(folder, part);
        if (folder == target) break;  // the final component is replaced by rename, never followed
        struct stat st{};
        if (::lstat(folder.c_str(), &st) != 0) return true;  // the rest does not exist yet
        if (S_ISLNK(st.st_mode)) return false;
    }
    return true;
}

std::optional<mode_t> unixPermissions(uint16_t versionMadeBy, uint32_t externalAttributes) {
    constexpr uint16_t kHostUnix = 3;
    // Example: made-by 0x031E has host byte 3, and attributes 0x81A40000 give mode 0100644,
    // returned as 0644.
    const mode_t mode = mode_t(externalAttributes >> 16);
    if ((versionMadeBy >> 8) != kHostUnix || mode == 0) return std::nullopt;
    return mode & 0777;
}

void applyFolderPermissions(std::vector<std::pair<std::string, unsigned>>& folders) {
    // A descendant's path is longer than its ancestor's.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // Deepest first also keeps each ancestor searchable while its descendants change, since chmod
    // needs search permission on every folder above the path. Clearing the list stops a second
    // pass.
    for (const auto& [folder, mode] : folders) ::chmod(folder.c_str(), mode_t(mode));
    folders.clear();
}

std::optional<PendingFile> PendingFile::create(const std::string& target) {
    try {
        // 0666 less the umask, as any new file gets it.
        return PendingFile(base::posixio::StagedFile::create(target, 0666));
    } catch (const base::IoError&) {
        return std::nullopt;
    }
}

void PendingFile::finish(time_t mtime, bool applyTime, std::optional<mode_t> unixMode, bool readOnly) {
    const int fd = file_.fd();
    if (unixMode) {
        ::fchmod(fd, *unixMode);
    } else if (readOnly) {
        struct stat st{};
        // Keeps the current bits without any write bit: 0644 becomes 0444.
        if (::fstat(fd, &st) == 0) ::fchmod(fd, st.st_mode & 0777 & ~mode_t(0222));
    }
    if (applyTime) {
        struct timespec times[2];
        times[0].tv_sec = 0;
        // UTIME_OMIT leaves the access time alone; the modification time is set in whole seconds.
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = mtime;
        times[1].tv_nsec = 0;
        ::futimens(fd, times);
    }
}

bool PendingFile::commit() {
    try {
        file_.commit(true);
        return true;
    } catch (const base::IoError&) {
        return false;
    }
}

}  // namespace orvo::zip
