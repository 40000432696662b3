/*
 * Makes the wizard's decisions that need no window. PageFlags keeps which numbered pages show and
 * walks them for Next, Back and the button captions. FormatSize and FreeSpaceOf supply the size
 * texts, browsedDestination and mountPointOf turn a Browse choice into a destination,
 * programMenuFolders lists the groups, and SetupCommandLine reads the switches. The functions
 * share no state; each one reads its arguments or the file system afresh.
 */
#include "setup/core/wizardrules.h"

#include "base/pathrules.h"
#include "base/utf8.h"
#include "setup/core/script.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace setup {

PageFlags PageFlags::from(const SetupScript& script, size_t languageCount) {
    PageFlags f;
    // The language page shows only when there is more than one language to choose from.
    f.set(PageLanguage, languageCount > 1);
    f.set(PageWelcome, script.flag(keys::DialogWelcome));
    f.set(PageLicense, script.flag(keys::DialogLicense));
    f.set(PageReadme, script.flag(keys::DialogReadme));
    f.set(PageUserInfo, script.flag(keys::DialogUserInfo));
    f.set(PageDestination, script.flag(keys::DialogDestinationFolder));
    f.set(PageProgramGroup, script.flag(keys::DialogProgramGroup));
    f.set(PageReady, script.flag(keys::DialogReady));
    return f;
}

int PageFlags::landing(int page, bool forward) const {
    // Steps one page at a time. Pages 9 and 10 always count as shown, so a forward walk always
    // stops by PageFinish. Going back from 5 with only 2 and 4 shown lands on 4; with nothing
    // shown below, the walk leaves the range and falls through to the first shown page counted
    // from 1.
    for (int p = page; p >= 1 && p <= PageFinish; p += forward ? 1 : -1)
        if (shown(p)) return p;
    // Nothing shown before it: the first shown page from the start.
    return landing(1, true);
}

bool PageFlags::lastBeforeInstalling(int page) const {
    // Pages from PageInstalling on are not checked. On page 6 with 7 and 8 hidden the result is
    // true, so Next reads "&Install".
    for (int p = page + 1; p < PageInstalling; ++p)
        if (shown(p)) return false;
    return true;
}

bool PageFlags::firstShown(int page) const {
    for (int p = 1; p < page; ++p)
        if (shown(p)) return false;
    return true;
}

std::string FormatSize(uint64_t bytes, char decimalPoint) {
    // Two decimals without printf, whose separator would follow the C locale.
    auto twoDecimals = [&](uint64_t unit, const char* suffix) {
        // Rounds to hundredths: 1536 bytes in units of 1024 gives 150 hundredths, written as "1" +
        // separator + "50" + " KB".
        const uint64_t hundredths = uint64_t(double(bytes) * 100.0 / double(unit) + 0.5);
        const uint64_t fraction = hundredths % 100;
        return std::to_string(hundredths / 100) + decimalPoint + char('0' + fraction / 10) + char('0' + fraction % 10) +
               suffix;
    };
    // The largest unit not above the size is chosen, so 1023 bytes stays "1023 Byte(s)" and 1024
    // becomes "1.00 KB".
    if (bytes >= (uint64_t(1) << 30)) return twoDecimals(uint64_t(1) << 30, " GB");
    if (bytes >= (uint64_t(1) << 20)) return twoDecimals(uint64_t(1) << 20, " MB");
    if (bytes >= 1024) return twoDecimals(1024, " KB");
    return std::to_string(bytes) + " Byte(s)";
}

uint64_t FreeSpaceOf(const std::string& path) {
    std::string at = path.empty() ? "/" : path;
    struct stat st{};
    // The destination may not exist yet, so the loop climbs to the nearest existing folder.
    // Reaching "/" without finding one gives 0.
    while (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (at == "/" || at.empty()) return 0;
        at = base::pathrules::parentOf(at);
    }
    struct statvfs vfs{};
    if (::statvfs(at.c_str(), &vfs) != 0) return 0;
    // f_bavail counts the blocks free to an unprivileged user; multiplying by the fragment size
    // gives bytes.
    return uint64_t(vfs.f_bavail) * vfs.f_frsize;
}

std::string mountPointOf(const std::string& path) {
    struct stat st{};
    // A path that cannot be read gives "/".
    if (::stat(path.c_str(), &st) != 0) return "/";
    std::string at = path;
    while (at != "/") {
        const std::string parent = base::pathrules::parentOf(at);
        struct stat up{};
        // The walk climbs until a parent lies on another device, and the last folder on the path's
        // device is the mount point. For /mnt/usb/data with a file system mounted at /mnt/usb, the
        // result is /mnt/usb.
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
        at = parent;
    }
    return at;
}

std::string browsedDestination(const std::string& current, const std::string& chosen, long long mode) {
    const std::string name = base::pathrules::fileNameOf(base::pathrules::withoutTrailingSlash(current));
    std::string folder = base::pathrules::withoutTrailingSlash(chosen);
    // For example, with current "/opt/App/" and chosen "/home/u/", the trailing slashes are
    // dropped and the result is "/home/u" joined with "App". Any mode other than 0 or 2 uses the
    // chosen folder as it is.
    if (mode == 0) return base::pathrules::join(folder, name);
    if (mode == 2) return mountPointOf(folder);
    return folder;
}

std::vector<std::string> programMenuFolders(const std::string& menuFolder) {
    std::vector<std::string> out;
    // The deleter closes the directory on every return.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(menuFolder.c_str()), ::closedir);
    if (!dir) return out;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st{};
        // stat follows links, so a link that leads to a folder is listed too.
        if (::stat(base::pathrules::join(menuFolder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            out.push_back(name);
    }
    // readdir's order is unspecified, so the list is sorted.
    std::sort(out.begin(), out.end());
    return out;
}

SetupCommandLine SetupCommandLine::parse(const std::vector<std::string>& args) {
    SetupCommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        // Switches match without regard to case. "/P" with nothing after it is ignored, a later
        // "/P" overrides an earlier one, and unknown arguments are skipped.
        if (base::utf8::equalsNoCase(args[i], "/S")) c.silent = true;
        else if (base::utf8::equalsNoCase(args[i], "/N")) c.skipChecks = true;
        else if (base::utf8::equalsNoCase(args[i], "/P") && i + 1 < args.size()) c.destination = args[++i];
    }
    return c;
}

}  // namespace setup
