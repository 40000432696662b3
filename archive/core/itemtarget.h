#pragma once
// Where unpacked items land. Every folder below the destination is reached
// through folder handles opened without following links, so a link planted
// in the destination (or a name in the archive) can never lead outside it.
// A file is written to a temporary file in its folder and renamed over its
// name only when the library says it decoded well.
#include "base/posixio.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvo::archive {

// One item cannot be written; what() is the reason shown beside its name.
class ItemError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DestinationTree {
public:
    // Creates the destination folder when needed; throws base::IoError.
    explicit DestinationTree(const std::string& root);

    const std::string& root() const { return root_; }
    // The folder below the root made of `parts` (created when missing);
    // throws ItemError when a part is a link, a file, or cannot be made.
    int folder(const std::vector<std::string>& parts);
    // Gives a folder we made its permission bits, after everything in it is written.
    void setFolderMode(const std::vector<std::string>& parts, mode_t mode);

private:
    std::string root_;
    base::posixio::UniqueFd rootFd_;
    // The last folder reached: items of one folder usually follow each other.
    std::vector<std::string> cachedParts_;
    base::posixio::UniqueFd cachedFd_;
};

class PendingItem {
public:
    // A new temporary file in the folder, for the file `name` in it; throws ItemError.
    PendingItem(int folderFd, std::string name);
    ~PendingItem();
    PendingItem(const PendingItem&) = delete;
    PendingItem& operator=(const PendingItem&) = delete;

    // Writes at the current position; false (and the reason kept) on failure.
    bool write(const void* data, size_t size);
    // The reason of the last failed write; empty when none failed.
    const std::string& writeError() const { return writeError_; }
    // -1 once committed or discarded.
    int fd() const { return fd_.get(); }
    // Gives the file its mode and renames it over its name; throws ItemError.
    void commit(mode_t mode);
    void discard();

private:
    base::posixio::UniqueFd folder_;
    std::string name_;
    std::string tempName_;
    base::posixio::UniqueFd fd_;
    std::string writeError_;
};

// The process's file-creation mask, read without changing it.
mode_t currentUmask();

}  // namespace orvo::archive
