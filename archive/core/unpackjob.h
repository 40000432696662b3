#pragma once
// The unpack as a job body for a runner: it runs on the worker and hands its
// outcome to the owner's thread, where the window ends the command (hides
// the progress, follows to the folder, shows one box when anything failed).
#include "archive/core/unpack.h"
#include "base/job.h"

#include <functional>
#include <optional>
#include <string>

namespace orvo::archive {

struct UnpackOutcome {
    std::optional<UnpackReport> report;  // set when the archive was opened and unpacked
    std::string error;                   // the text when it could not be (type, library, open)
    bool unsupportedType = false;        // the extension is in no table
    bool cancelled = false;

    // Something was unpacked, so the pane may follow to the folder.
    bool anythingUnpacked() const { return report && (report->filesWritten > 0 || report->foldersMade > 0); }
    // The one box to show at the end; empty when everything went well or it was cancelled.
    std::string message() const;
};

base::JobBody unpackJob(UnpackRequest request, std::function<void(const UnpackOutcome&)> done);

}  // namespace orvo::archive
