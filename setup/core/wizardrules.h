#pragma once
// The wizard's rules without its window: which page shows, the size texts,
// free space, the destination chosen with Browse, the program group list, the
// summary of the Ready page and the command line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setup {

class SetupScript;

enum WizardPage {
    PageLanguage = 1,
    PageWelcome,
    PageLicense,
    PageReadme,
    PageUserInfo,
    PageDestination,
    PageProgramGroup,
    PageReady,
    PageInstalling,
    PageFinish,
};

// Which of the pages 1 to 8 are shown; 9 and 10 always are.
class PageFlags {
public:
    static PageFlags from(const SetupScript& script, size_t languageCount);
    void set(int page, bool shown) { shown_[size_t(page)] = shown; }
    bool shown(int page) const { return page >= PageInstalling || (page >= 1 && shown_[size_t(page)]); }

    // The page ShowPage(page, direction) lands on: the page itself when shown,
    // else the nearest shown page in that direction (never below the first shown).
    int landing(int page, bool forward) const;
    // On page N: no shown page from N + 1 to 8 (Next reads "&Install"), and no
    // shown page from 1 to N - 1 (Back is hidden).
    bool lastBeforeInstalling(int page) const;
    bool firstShown(int page) const;

private:
    std::array<bool, 11> shown_{};
};

// "%.2f GB", "%.2f MB", "%.2f KB" with the user's decimal separator, or the
// number followed by " Byte(s)".
std::string FormatSize(uint64_t bytes, char decimalPoint);

// The free bytes available to the user where the path is (or would be made):
// at its nearest existing folder; 0 when they cannot be read.
uint64_t FreeSpaceOf(const std::string& path);

// The destination after Browse chose `chosen` while the field held `current`:
// mode 0 appends the last folder name of the current destination, mode 1 uses
// the chosen folder as it is, mode 2 the root of the file system that holds it.
std::string browsedDestination(const std::string& current, const std::string& chosen, long long selectFolderMode);

// The mount point that holds the path: the topmost folder on the same file system.
std::string mountPointOf(const std::string& path);

// Sub-folder names of the Programs menu folder, sorted ("." and ".." left out).
std::vector<std::string> programMenuFolders(const std::string& menuFolder);

// The command line: "/S" silent, "/N" no start-up checks, "/P" followed by the destination.
struct SetupCommandLine {
    bool silent = false;
    bool skipChecks = false;
    std::optional<std::string> destination;  // as given, to be expanded
    static SetupCommandLine parse(const std::vector<std::string>& args);
};

}  // namespace setup
