#pragma once
// The two creation commands of the file panes: a chain of nested folders in
// one step, and an empty text file with a generated name.
#include <string>

namespace tools {

// Creates every missing folder along `path`; a relative path counts from
// `base`. An existing folder is success. False when a part cannot be made
// (a file in the way, no permission, an empty path).
bool createFolderChain(const std::string& path, const std::string& base);

// The error box text for a chain that could not be made (lines broken by a
// lone carriage return).
std::string cannotCreateFolderText(const std::string& typedPath);

// Numbers the new text files of one run, for both panes.
class NewTextFileCounter {
public:
    // Creates `folder`/NewTextFile<n>.txt empty, n being the counter plus one;
    // a name that is taken is never opened for writing: the next number is
    // tried (the counter keeps every number used). Returns the path. Throws
    // base::IoError when the file cannot be created.
    std::string create(const std::string& folder);
    int value() const { return counter_; }

private:
    int counter_ = 0;
};

}  // namespace tools
