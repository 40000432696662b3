/*
 * Makes shortcut files for dropped items and finds where folder shortcuts lead. createShortcut
 * names the shortcut after the target and chooses between copying a dropped launcher, an
 * Application launcher for a program and a Link launcher for anything else. writeUnderFreeName
 * then writes it under the first unused name through a staged file. The stat helpers follow
 * symlinks, except exists, which uses lstat so that a dangling link still occupies its name.
 */
#include "launch/core/shortcuts.h"

#include "base/desktopentry.h"
#include "base/errors.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/stagedfile.h"
#include "base/utf8.h"
#include "launch/core/launcherfile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace launch {
namespace {

namespace pr = base::pathrules;
namespace io = base::posixio;

bool isFolder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// Creates `path` with `bytes`, complete or not at all, unless something has
// that name; false then.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    // This check only avoids staging for names already in use; a file appearing before the commit
    // makes the commit fail, which is read as a taken name when the path now exists, and any other
    // failure is rethrown.
    if (exists(path)) return false;
    auto staged = io::StagedFile::create(path, 0666);
    io::writeFull(staged.fd(), bytes.data(), bytes.size(), path);
    try {
        staged.commit(false);
    } catch (const base::IoError&) {
        if (exists(path)) return false;  // taken meanwhile: the next name
        throw;
    }
    return true;
}

std::string writeUnderFreeName(const std::string& folder, const std::string& stem, const std::string& bytes) {
    // The loop ends only by success or a thrown error. For example, with "Notes.desktop" taken the
    // next try is "Notes (2).desktop", then "Notes (3).desktop".
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? stem : stem + " (" + std::to_string(n) + ")";
        const std::string path = pr::join(folder, name + ".desktop");
        if (writeNewFile(path, bytes)) return path;
    }
}

}  // namespace

bool isProgramFile(const std::string& path) {
    struct stat st{};
    // Only regular files with at least one execute bit are examined further.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & 0111)) return false;
    try {
        const auto fd = io::openRegularForRead(path);
        char head[4] = {};
        const size_t n = io::readFull(fd.get(), head, sizeof head, path);
        const std::string_view start(head, n);
        // A file shorter than four bytes compares fewer bytes and fails the ELF test. The literal
        // is split so the hex escape ends before 'E'.
        return start.substr(0, 4) == "\x7f" "ELF" || start.substr(0, 2) == "#!";
    } catch (const base::IoError&) {
        return false;
    }
}

std::string createShortcut(const std::string& target, const std::string& folder) {
    // Stripping the slash first makes "/home/u/Docs/" give "Docs".
    std::string name = pr::fileNameOf(pr::withoutTrailingSlash(target));
    // For "/" the name is empty, so it becomes "/", which is written as "root" below.
    if (name.empty()) name = target;  // the root folder
    if (isFile(target) && base::utf8::equalsNoCase(pr::extensionOf(target), ".desktop")) {
        std::string bytes;
        if (!io::readWholeFile(target, bytes)) throw base::IoError(target, "cannot be read");
        // Eight characters drop ".desktop" in any case, so "Editor.DESKTOP" gives the stem
        // "Editor"; the bytes are copied unchanged.
        return writeUnderFreeName(folder, name.substr(0, name.size() - 8), bytes);
    }
    const LauncherFile launcher = isProgramFile(target)
                                      ? applicationLauncher(name, {target}, pr::parentOf(target))
                                      : linkLauncher(name, target);
    return writeUnderFreeName(folder, name == "/" ? "root" : name, launcherText(launcher));
}

bool quickLaunchDropAcceptable(const std::vector<std::string>& paths) {
    bool acceptable = false;
    for (const std::string& p : paths) {
        // Any folder refuses the drop, even after files have been seen; paths that do not exist
        // count for neither side.
        if (isFolder(p)) return false;
        if (isFile(p)) acceptable = true;
    }
    return acceptable;
}

std::optional<std::string> shortcutFolder(const std::string& shortcutPath) {
    try {
        const LauncherFile launcher = readLauncherFile(shortcutPath);
        // Application shortcuts lead to no folder.
        if (launcher.type != LauncherType::Link) return std::nullopt;
        auto path = base::desktopentry::localPathOfUrl(launcher.url);
        // Read or parse errors, a URL with no local path, and a target that is not a folder all
        // fall through to nullopt.
        if (path && isFolder(*path)) return pr::withoutTrailingSlash(*path);
    } catch (const LauncherError&) {
    } catch (const base::IoError&) {
    }
    return std::nullopt;
}

}  // namespace launch
