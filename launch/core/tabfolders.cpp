/*
 * Maps Quick Launch tab captions to folders under the links folder and lists, checks, creates and
 * renames them. Each caption but Main is joined to links_ as one path component. links_ is kept
 * without a trailing slash so that folderOf and isTabFolder compare paths in the same spelling.
 */
#include "launch/core/tabfolders.h"

#include "base/errors.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace launch {
namespace {

bool isFolder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TabFolders::TabFolders(std::string linksFolder) : links_(base::pathrules::withoutTrailingSlash(linksFolder)) {}

std::vector<std::string> TabFolders::captions() const {
    std::vector<std::string> names;
    // If the links folder cannot be opened, the list holds Main alone.
    if (DIR* dir = ::opendir(links_.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            // Names starting with a dot are skipped, which also drops "." and "..".
            if (name.empty() || name.front() == '.') continue;
            if (isFolder(folderOf(name))) names.push_back(name);  // links to folders count, as listings show them
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = base::utf8::toLower(a), lb = base::utf8::toLower(b);
        // Ties under case folding fall back to byte order, keeping the sort total; "ABC" then
        // sorts before "abc".
        return la != lb ? la < lb : a < b;
    });
    // Main is added after sorting, so it comes first whatever the folder names are.
    names.insert(names.begin(), kMainTab);
    return names;
}

std::string TabFolders::folderOf(std::string_view caption) const {
    // Only the exact caption "Main" maps to the links folder itself.
    if (caption == kMainTab) return links_;
    return base::pathrules::join(links_, caption);
}

bool TabFolders::exists(std::string_view caption) const { return isFolder(folderOf(caption)); }

bool TabFolders::isTabFolder(std::string_view folder) const {
    return base::pathrules::withoutTrailingSlash(folder) != links_;
}

bool TabFolders::nameTaken(std::string_view name) const {
    return base::utf8::equalsNoCase(name, "main") || name.find('/') != std::string_view::npos ||
           name.substr(0, 1) == "." || isFolder(base::pathrules::join(links_, name));
}

void TabFolders::create(std::string_view name) const {
    const std::string path = base::pathrules::join(links_, name);
    // The requested mode 0777 is further limited by the process umask.
    if (::mkdir(path.c_str(), 0777) != 0) throw base::IoError(path, base::posixio::errnoText(errno));
}

bool TabFolders::rename(std::string_view caption, std::string_view newName) const {
    const std::string from = folderOf(caption), to = base::pathrules::join(links_, newName);
    // RENAME_NOREPLACE makes the call fail rather than replace an existing target; errno then says
    // why.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace launch
