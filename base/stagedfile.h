#pragma once
// A file written in its target's own folder that takes the target's name only
// when it is complete. Where the file system allows, it has no name at all
// while it is written (O_TMPFILE) and is linked into place at the end, so a
// process killed half way leaves nothing behind; elsewhere it is a hidden,
// uniquely named file in that folder. Being in the same folder, it never
// needs a copy across file systems to reach its place.
#include "base/posixio.h"

#include <string>
#include <sys/types.h>

namespace base::posixio {

class StagedFile {
public:
    enum class Form { Unnamed, Named };

    // Creates the file beside `target` with `mode` less the umask (as open()
    // applies it). `allowUnnamed` false forces the named form (tests).
    // Throws IoError naming the folder.
    static StagedFile create(const std::string& target, mode_t mode, bool allowUnnamed = true);

    StagedFile(StagedFile&& o) noexcept;
    StagedFile& operator=(StagedFile&& o) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    // Discards an uncommitted file.
    ~StagedFile();

    int fd() const { return fd_.get(); }
    Form form() const { return tempPath_.empty() ? Form::Unnamed : Form::Named; }
    const std::string& target() const { return target_; }

    // Closes the file and gives it the target's name. With `replace` a file
    // (or link) already there is replaced in one step; without, an existing
    // name fails with EEXIST. Throws IoError; the file is discarded then.
    void commit(bool replace);
    // Removes the file; nothing remains. Never throws.
    void discard() noexcept;

private:
    StagedFile(std::string target, std::string tempPath, UniqueFd fd);
    std::string target_;
    std::string tempPath_;  // empty for the unnamed form
    UniqueFd fd_;
    bool pending_ = false;  // created, neither committed nor discarded
};

}  // namespace base::posixio
