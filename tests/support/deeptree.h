#pragma once
// A chain of folders whose full path is longer than the system lets a
// program open at once (4096 bytes), made and removed through open folders.
#include <string>

namespace testsupport {

class DeepTree {
public:
    // Below `root`: 25 nested folders of 200-character names holding
    // "deep.txt" with the text "a needle down here".
    explicit DeepTree(const std::string& root);
    // Removes the chain (TempDir alone could not reach its depths).
    ~DeepTree();
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    bool made() const { return made_; }
    // Full path of the folder deep.txt lies in, with a trailing "/".
    const std::string& deepFolder() const { return deepFolder_; }

private:
    std::string top_;
    std::string deepFolder_;
    bool made_ = false;
};

}  // namespace testsupport
