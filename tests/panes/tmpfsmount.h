#pragma once
// A small tmpfs mounted on a folder for one test, so that a test can cross
// file systems. Mounting needs root (CI has it); without it the test skips.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>

namespace testsupport {

class TmpfsMount {
public:
    TmpfsMount(std::string folder, int megabytes) : folder_(std::move(folder)) {
        const std::string options = "size=" + std::to_string(megabytes) + "m";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
        else reason_ = std::strerror(errno);
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace testsupport
