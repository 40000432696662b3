/*
 * Makes one named child folder under a parent with a single mkdir and reports whether it was new,
 * treating an existing folder of that name as success and anything else as a thrown base::IoError.
 */
#include "tools/core/newfolder.h"

#include "base/errors.h"
#include "base/pathrules.h"
#include "base/posixio.h"

#include <cerrno>
#include <sys/stat.h>

namespace tools {

NewFolder makeNewFolder(const std::string& parent, std::string_view name) {
    // Rejecting separators and the dot names keeps the joined path exactly one level below the
    // parent.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        throw base::IoError(std::string(name), "not a single folder name");
    NewFolder result;
    result.path = base::pathrules::join(parent, name);
    if (::mkdir(result.path.c_str(), 0777) == 0) {
        result.created = true;
        return result;
    }
    // errno is saved first because the stat call below may overwrite it.
    const int err = errno;
    struct stat st{};
    // EEXIST also comes back when a plain file has the name, so stat must confirm a directory;
    // `created` stays false in that case.
    if (err == EEXIST && ::stat(result.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return result;
    throw base::IoError(result.path, base::posixio::errnoText(err));
}

}  // namespace tools
