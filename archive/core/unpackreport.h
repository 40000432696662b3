#pragma once
// How an unpack ended: what was written and every item that was not, with
// the reason, so the window can show one box listing them.
#include <cstdint>
#include <string>
#include <vector>

namespace orvo::archive {

struct ItemFailure {
    std::string name;    // the item's path as stored, or the archive's file name for the archive as a whole
    std::string reason;
};

struct UnpackReport {
    std::string destination;
    std::uint64_t filesWritten = 0;
    std::uint64_t foldersMade = 0;
    std::vector<ItemFailure> failures;

    bool ok() const { return failures.empty(); }
};

}  // namespace orvo::archive
