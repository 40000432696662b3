#include "zip/extracttarget.h"

#include "base/pathrules.h"
#include "base/utf8.h"
#include "zip/zipnames.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::zip {

std::optional<std::string> entryTargetPath(const std::string& destDir, const std::string& directory,
                                           const std::string& fileName, bool recreateDirs,
                                           const std::vector<std::string>& relativePathList) {
    std::string folder;
    if (recreateDirs && !directory.empty()) {
        std::string stored = directory;
        for (char& c : stored)
            if (c == '\\') c = '/';
        size_t skip = 0;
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
    std::string rel = folder + fileName;
    if (rel.find('\0') != std::string::npos) return std::nullopt;
    rel = withControlsReplaced(rel);
    std::string root = destDir.empty() ? std::string(".") : destDir;
    return base::pathrules::joinConfined(root, rel);
}

bool noLinksBelow(const std::string& root, const std::string& target) {
    std::string base = root.empty() ? std::string(".") : root;
    if (target.size() <= base.size() || target.compare(0, base.size(), base) != 0) return true;
    std::string folder = base;
    for (const std::string& part : base::pathrules::splitStoredName(target.substr(base.size()))) {
        folder = base::pathrules::join(folder, part);
        if (folder == target) break;  // the final component is replaced by rename, never followed
        struct stat st{};
        if (::lstat(folder.c_str(), &st) != 0) return true;  // the rest does not exist yet
        if (S_ISLNK(st.st_mode)) return false;
    }
    return true;
}

PendingFile::PendingFile(std::string target, std::string tempPath, base::posixio::UniqueFd fd)
    : target_(std::move(target)), tempPath_(std::move(tempPath)), fd_(std::move(fd)) {}

PendingFile::PendingFile(PendingFile&& o) noexcept
    : target_(std::move(o.target_)), tempPath_(std::move(o.tempPath_)), fd_(std::move(o.fd_)) {
    o.tempPath_.clear();
}

PendingFile::~PendingFile() { discard(); }

std::optional<PendingFile> PendingFile::create(const std::string& target) {
    const std::string parent = base::pathrules::parentOf(target);
    const std::string folder = parent.empty() ? std::string(".") : parent;
    std::string temp;
    try {
        auto fd = base::posixio::makeTempFileIn(folder, ".orvo-unzip-", temp);
        return PendingFile(target, temp, std::move(fd));
    } catch (const base::IoError&) {
        return std::nullopt;
    }
}

void PendingFile::finish(time_t mtime, bool applyTime, bool readOnly) {
    if (!fd_) return;
    // Ordinary permissions rather than the temporary file's private 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    if (readOnly) mode &= ~mode_t(0222);
    ::fchmod(fd_.get(), mode);
    if (applyTime) {
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = mtime;
        times[1].tv_nsec = 0;
        ::futimens(fd_.get(), times);
    }
}

bool PendingFile::commit() {
    if (tempPath_.empty()) return false;
    fd_.reset();
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    tempPath_.clear();
    return true;
}

void PendingFile::discard() {
    fd_.reset();
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

}  // namespace orvo::zip
