/*
 * Two of the cases install a replacement read call in base::posixio that fails reads of one
 * canonical path, held in shared state under a mutex; the folder case needs no hook. The guard
 * from failReadsOf removes the hook and clears the path when its last copy is destroyed, so a test
 * must keep it alive.
 */
#include "tests/support/readfailures.h"

#include "base/posixio.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {
namespace {

// The path whose reads fail, and how: at the first read, or after a few bytes.
std::mutex failingMutex;
std::string failingPath;
int failingErrno = 0;
bool failingPartWay = false;

std::string pathOfFd(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink adds no terminator, so the string is built from the length it returns.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

ssize_t failingRead(int fd, void* buf, size_t len) {
    std::string path;
    int err = 0;
    bool partWay = false;
    {
        std::lock_guard lock(failingMutex);
        path = failingPath;
        err = failingErrno;
        partWay = failingPartWay;
    }
    if (path.empty() || pathOfFd(fd) != path) return ::read(fd, buf, len);
    // In part-way mode the first read at offset zero that asks for more than four bytes gets four
    // bytes; the next read, now at offset 4, fails with the chosen errno.
    if (partWay && ::lseek(fd, 0, SEEK_CUR) == 0 && len > 4) return ::read(fd, buf, 4);
    errno = err;
    return -1;
}

std::shared_ptr<void> failReadsOf(const std::string& path, int err, bool partWay) {
    {
        std::lock_guard lock(failingMutex);
        // weakly_canonical turns relative or dotted spellings into the absolute form that pathOfFd
        // reads back from /proc, so they compare equal.
        failingPath = std::filesystem::weakly_canonical(path).string();
        failingErrno = err;
        failingPartWay = partWay;
    }
    base::posixio::replaceReadCall(&failingRead);
    // A shared_ptr holding null still runs its deleter when the last copy goes, which makes it a
    // scope guard.
    return std::shared_ptr<void>(nullptr, [](void*) {
        base::posixio::replaceReadCall(nullptr);
        std::lock_guard lock(failingMutex);
        failingPath.clear();
    });
}

void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::vector<ReadFailureCase> readFailureCases() {
    return {
        {"unreadable file", "Permission denied",
         [](const std::string& path, const std::string& content) {
             writeFile(path, content);
             return failReadsOf(path, EACCES, false);
         }},
        {"folder in its place", "Is a directory",
         [](const std::string& path, const std::string& content) {
             // The file gives way to a folder holding the content, so the path still exists but
             // reading it as a file fails.
             std::filesystem::remove(path);
             writeFile(path + "/kept", content);
             return std::shared_ptr<void>();
         }},
        {"read error part-way", "Input/output error",
         [](const std::string& path, const std::string& content) {
             writeFile(path, content);
             return failReadsOf(path, EIO, true);
         }},
    };
}

std::string snapshotOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::string out = "folder:";
        for (const auto& e : fs::recursive_directory_iterator(path, ec))
            out += "\n" + e.path().string().substr(path.size()) + "=" + snapshotOf(e.path().string());
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "missing";
    std::stringstream ss;
    ss << in.rdbuf();
    return "file:" + ss.str();
}

}  // namespace testsupport
