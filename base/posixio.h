#pragma once
// Thin RAII and loop helpers over POSIX file calls.
#include "base/errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace base::posixio {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

std::string errnoText(int err);

// Opens a regular file for reading (never blocks on a FIFO); throws IoError.
UniqueFd openRegularForRead(const std::string& path);

// What reading a whole file found. Missing: nothing is there (nor a folder to
// hold it). Failed: something is there that could not be read whole (a
// folder, no permission, an I/O error part-way); `reason` says why.
struct ReadResult {
    enum class State { Read, Missing, Failed };
    State state = State::Missing;
    std::string reason;
    explicit operator bool() const { return state == State::Read; }
    bool failed() const { return state == State::Failed; }
};
ReadResult readFile(const std::string& path, std::string& out);

// The read(2) behind every read loop here; tests put in one that fails to see
// a read fail part-way. Returns the call it replaces.
using ReadCall = ssize_t (*)(int fd, void* buf, size_t len);
ReadCall replaceReadCall(ReadCall call);

// Full read/write loops that retry on EINTR and short transfers. readFull
// returns the count read (short only at end of file); both throw IoError.
size_t readFull(int fd, void* buf, size_t len, const std::string& pathForErrors);
size_t preadFull(int fd, void* buf, size_t len, uint64_t offset, const std::string& pathForErrors);
void writeFull(int fd, const void* buf, size_t len, const std::string& pathForErrors);

// Whole small files, for callers to whom missing and unreadable are the same:
// false for both.
bool readWholeFile(const std::string& path, std::string& out);

// Creates a uniquely named file in `folder` (mode 0600); returns its fd and sets path.
UniqueFd makeTempFileIn(const std::string& folder, const std::string& prefix, std::string& path);

// Writes bytes to a temporary file beside `path`, fsyncs it, then renames it over
// `path`, creating the folder first. On any failure the old file is untouched
// and no temporary file is left. Throws IoError.
void writeFileAtomic(const std::string& path, std::string_view bytes);

// The permission bits a plain create gives (0666 less the umask), read once
// from the process's status: the umask itself is never changed to learn it,
// which would give a file another thread creates meanwhile the wrong mode.
mode_t defaultFileMode();
// `mode` less the same umask: 0755 gives a program's bits.
mode_t modeLessUmask(mode_t mode);

// mkdir -p; returns false when the folder cannot be made.
bool makePath(const std::string& folder);

}  // namespace base::posixio
