#pragma once
// Copying and moving files and folders into a folder, as a job: the paste,
// "Copy to Folder" and drag commands all come here.
//
// Nothing is lost on the way. Every file is written to a staged file in its
// target's folder and takes the target's name only when complete, so a
// cancel or a failure never leaves a partial file under a real name, and an
// existing file the user agreed to replace stays until its replacement is
// whole. A move inside one file system is a rename; across file systems it
// is a copy, and a source is deleted only after its copy is complete and on
// disk. Links are copied as links and never followed; a folder is never
// copied into itself; an item pasted into its own folder gets a free name.
#include "base/errors.h"
#include "base/job.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace panes::fileops {

enum class Transfer { Copy, Move };

struct TransferRequest {
    Transfer kind = Transfer::Copy;
    std::vector<std::string> sources;  // in list order
    std::string destination;           // an existing folder
};

// Figures the window reads while the job runs (bytes also go through the
// job's progress). Totals are known once the sources have been counted.
struct TransferTally {
    std::atomic<std::uint64_t> filesDone{0};
    std::atomic<std::uint64_t> filesTotal{0};
    std::atomic<std::uint64_t> bytesDone{0};
    std::atomic<std::uint64_t> bytesTotal{0};
    std::atomic<std::uint64_t> skipped{0};  // items left where they were (answered No, ignored errors)
};

// A folder copied or moved onto or into itself; nothing has been done.
class IntoItselfError : public base::IoError {
public:
    explicit IntoItselfError(const std::string& folder)
        : IoError(folder, "a folder cannot be copied or moved into itself") {}
};

// Carries out the request. Existing files are replaced only after the
// prompts' overwrite question (yes / no / all / none / cancel); other
// failures ask retry / ignore / abort with the path and the system's reason.
// Cancel and Abort end with base::JobCancelled; a destination that is no
// folder, or a folder into itself, throws before anything is touched.
void transfer(const TransferRequest& request, base::JobContext& context, TransferTally& tally);

// A name in `folder` not taken yet: `name` itself, else "stem (n)" + extension
// for n = 1, 2, ... (a folder's or a dotfile's whole name is the stem when
// `keepExtension` is false or there is none).
std::string freeName(const std::string& folder, const std::string& name, bool keepExtension);

// The texts of the questions, for the window and the tests.
std::string overwriteQuestion(const std::string& target);
inline constexpr const char* kCaption = "Orvo";

}  // namespace panes::fileops
