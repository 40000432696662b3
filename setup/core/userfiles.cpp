/*
 * Writes a user's file whole through writeFileAtomic. When the path is a symbolic link it writes
 * the link's resolved target, so the link itself stays in place. rewriteUserFile also deletes a
 * file Setup created once its new text is empty.
 */
#include "setup/core/userfiles.h"

#include "base/posixio.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {

void replaceUserFile(const std::string& path, const std::string& text) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        base::posixio::writeFileAtomic(path, text);
        return;
    }
    std::error_code ec;
    // canonical resolves the whole chain of links, and a link that leads nowhere fails here with
    // IoError.
    const std::string target = std::filesystem::canonical(path, ec).string();
    if (ec) throw base::IoError(path, ec.message());
    base::posixio::writeFileAtomic(target, text);
}

void rewriteUserFile(const std::string& path, const std::string& text, bool created) {
    if (created && text.empty()) {
        ::unlink(path.c_str());
        return;
    }
    replaceUserFile(path, text);
}

}  // namespace setup
