#pragma once
// Deleting for good: the selection after Shift+Delete's question, items the
// Trash would not take, and the contents of the Trash itself. Links are
// removed, never followed, and a walk never leaves the file system it
// started on (a folder mounted inside is left alone, as `rm --one-file-system`).
#include "base/job.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace panes::removal {

// Removes `path` and, for a folder, everything below it on its file system.
// Returns "" or the first failure (path and reason); it goes on past failures.
std::string removeTree(const std::string& path);

// Removes each path in turn; a failure asks retry / ignore / abort (Abort
// ends with base::JobCancelled, as does a cancel between items).
void deletePermanently(const std::vector<std::string>& paths, base::JobContext& context);

// The trash folders to empty: `homeTrash` ($XDG_DATA_HOME/Trash) when it is
// a folder, and for each mount point $topdir/.Trash/<uid> (only when .Trash
// is a real folder with the sticky bit) and $topdir/.Trash-<uid>, each a
// real folder (no link) owned by `uid`.
std::vector<std::string> trashFolders(const std::string& homeTrash, const std::vector<std::string>& mountPoints,
                                      uid_t uid);

// Empties one trash folder: the contents of its files/ and info/ folders and
// its directorysizes file. Failures are passed over.
void emptyTrashFolder(const std::string& trash, base::JobContext& context);

// The question asked first.
inline constexpr const char* kEmptyQuestion = "Are you sure you want to empty the Recycle Bin?";

}  // namespace panes::removal
