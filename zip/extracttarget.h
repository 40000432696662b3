#pragma once
// Where an entry goes and how it gets there: the target path below the
// destination (never outside it), and the temporary file beside the target
// that replaces it only once the entry has checked good.
#include "base/stagedfile.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <sys/types.h>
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

// The permissions an entry made on Unix carries (version made by 3, mode in
// the high half of the external attributes): its rwx bits only, never
// setuid, setgid or sticky. nullopt for entries from other systems.
std::optional<mode_t> unixPermissions(uint16_t versionMadeBy, uint32_t externalAttributes);
// Gives extracted folders their permissions once nothing more is created in
// them (0555 would refuse their files), deepest first; empties the list.
void applyFolderPermissions(std::vector<std::pair<std::string, unsigned>>& folders);

// The file an entry is decoded into, in the target's folder (see
// base::posixio::StagedFile), that takes the target's name by commit();
// destroyed uncommitted it goes, so an existing target is never touched by a
// failed, cancelled or killed extraction.
class PendingFile {
public:
    // nullopt when the file cannot be created there.
    static std::optional<PendingFile> create(const std::string& target);

    int fd() const { return file_.fd(); }
    // Modification time, then the permissions: `unixMode` when the entry has
    // one, else the default less every write bit when `readOnly`. Applied
    // before the file takes its name.
    void finish(time_t mtime, bool applyTime, std::optional<mode_t> unixMode, bool readOnly);
    // Replaces the target; false (the file removed) when that fails.
    bool commit();

private:
    explicit PendingFile(base::posixio::StagedFile file) : file_(std::move(file)) {}
    base::posixio::StagedFile file_;
};

}  // namespace orvo::zip
