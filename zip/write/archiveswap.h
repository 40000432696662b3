#pragma once
// The temporary archive of an update and the move that puts it in place. The
// old archive is replaced only by a complete, durable copy: across file
// systems the content is first copied beside the target, checked for its full
// length and synced, and only then renamed over it.
#include "base/posixio.h"

#include <string>
#include <sys/types.h>

namespace orvo::zip {

// A uniquely named file (mode 0600) in `tempPath` when that is set and an
// existing folder, else in $TMPDIR, else in /tmp.
base::posixio::UniqueFd createTempArchive(const std::string& tempPath, std::string& pathOut);

// Renames `temp` to `target` + "$$$", an existing `target` to `target` + "$$",
// then "$$$" to `target`, and deletes the "$$" file. When `temp` is on
// another file system, "$$$" is a full copy made first. The result gets
// `mode`. On failure the target is as it was, no "$$$" file remains and the
// error is raised: ENotEnoughRoom for a short copy, "Error: Could not copy
// from ... -> ..." when nothing could be copied. `temp` itself is left to the
// caller.
void moveIntoPlace(const std::string& temp, const std::string& target, mode_t mode);

}  // namespace orvo::zip
