#pragma once
// Shortcut files made from dropped items, and what a folder shortcut leads to.
#include <optional>
#include <string>
#include <vector>

namespace launch {

// A file that is started as a program: it has an execute bit and begins with
// an ELF header or "#!" (removable media mark every file executable).
bool isProgramFile(const std::string& path);

// Makes a shortcut to `target` in `folder` and returns its path: a program
// gets an Application launcher that starts it in its own folder, anything
// else a Link launcher; a dropped launcher (".desktop") is copied as it is.
// The file is "<name>.desktop", or "<name> (n).desktop" with the first free
// n from 2: an existing file is never replaced. Throws base::IoError.
std::string createShortcut(const std::string& target, const std::string& folder);

// Whether a drop on the Quick Launch list is taken: the paths are examined in
// order; an existing file makes it acceptable, an existing folder refuses it
// and ends the examination.
bool quickLaunchDropAcceptable(const std::vector<std::string>& paths);

// The existing folder a folder shortcut leads to; nullopt when the file is no
// launcher, or leads elsewhere (a file, an address, nothing).
std::optional<std::string> shortcutFolder(const std::string& shortcutPath);

}  // namespace launch
