#pragma once
#include <stdexcept>
#include <string>

namespace base {

// A file-system operation failed; what() names the path and the reason.
class IoError : public std::runtime_error {
public:
    IoError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// A file that could not be read is not written over: what it holds would be
// lost. The reason names why it could not be read.
class UnreadableFileError : public IoError {
public:
    UnreadableFileError(const std::string& path, const std::string& readFailure)
        : IoError(path, "not saved over, because it could not be read: " + readFailure) {}
};

}  // namespace base
