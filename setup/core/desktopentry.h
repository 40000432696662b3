#pragma once
// Shortcuts on this desktop: a freedesktop launcher (".desktop" file) written
// where the script names a ".lnk" file. An executable target gives an
// Application entry whose Exec line quotes the target and each argument; any
// other target a Link entry with its file URL. Show state and icon index have
// no counterpart and are not written.
#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct ShortcutSpec {
    std::string linkPath;  // as the script names it, usually ending in ".lnk"
    std::string target;
    std::string description;
    std::string arguments;  // one text, split like a command line
    std::string workingFolder;
    std::string iconFile;
};

// The launcher's path: the link path with ".lnk" (any case) replaced by
// ".desktop", or ".desktop" added.
std::string desktopFilePathFor(std::string_view linkPath);

// Splits an argument text: blanks separate, double quotes group, three quotes
// in a row stand for one literal quote, empty arguments vanish (the rules of
// Qt's splitCommand, which Setup's other command lines use).
std::vector<std::string> splitArguments(std::string_view text);

// The file's text. Name is the link's base name.
std::string desktopEntryText(const ShortcutSpec& shortcut);

// Writes the launcher (replacing one that exists) with the given mode and
// returns its path. Throws base::IoError.
std::string writeDesktopEntry(const ShortcutSpec& shortcut, unsigned mode);

}  // namespace setup
