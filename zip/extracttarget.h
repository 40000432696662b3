#pragma once
// Where an entry goes and how it gets there: the target path below the
// destination (never outside it), and the temporary file beside the target
// that replaces it only once the entry has checked good.
#include "base/posixio.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace orvo::zip {

// The target path of an entry. With recreateDirs the stored folder is kept
// below destDir: a leading part equal (without case) to an entry of
// relativePathList is removed first, a leading "/" or "\" and a "X:" drive
// are dropped. Without recreateDirs (or a folder) the file goes into destDir.
// nullopt when the result would leave destDir (".." components, NUL) or has
// no name. An empty destDir means the current folder.
std::optional<std::string> entryTargetPath(const std::string& destDir, const std::string& directory,
                                           const std::string& fileName, bool recreateDirs,
                                           const std::vector<std::string>& relativePathList);

// True when no existing folder between root (exclusive) and the target's
// folder is a symbolic link, so writing there cannot leave root through a
// link planted in the destination.
bool noLinksBelow(const std::string& root, const std::string& target);

// A temporary file in the target's folder that is renamed over the target by
// commit(); destroyed uncommitted it is removed, so an existing target is
// never touched by a failed, cancelled or interrupted extraction.
class PendingFile {
public:
    // nullopt when the temporary file cannot be created there.
    static std::optional<PendingFile> create(const std::string& target);
    PendingFile(PendingFile&& o) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    ~PendingFile();

    int fd() const { return fd_.get(); }
    // Modification time and, when readOnly, no write bits; applied before the rename.
    void finish(time_t mtime, bool applyTime, bool readOnly);
    // Renames over the target; false (temporary file removed) when that fails.
    bool commit();
    void discard();

private:
    PendingFile(std::string target, std::string tempPath, base::posixio::UniqueFd fd);
    std::string target_;
    std::string tempPath_;
    base::posixio::UniqueFd fd_;
};

}  // namespace orvo::zip
