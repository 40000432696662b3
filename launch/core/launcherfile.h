#pragma once
// The shortcut files of the Quick Launch and Folders pages: freedesktop
// launchers (".desktop", an Application entry for a program, a Link entry for
// a document or folder) and, read only, Internet shortcuts (".url").
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace launch {

// A shortcut file that cannot be read or used; what() says why.
class LauncherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LauncherType { Application, Link };

struct LauncherFile {
    LauncherType type = LauncherType::Link;
    std::string name;
    std::string icon;  // a theme icon name or an absolute image path
    // Application
    std::string exec;           // the Exec command line, string escapes undone
    std::string workingFolder;  // Path
    bool terminal = false;
    // Link
    std::string url;

    bool operator==(const LauncherFile&) const = default;
};

LauncherFile parseDesktopLauncher(std::string_view text);
LauncherFile parseUrlShortcut(std::string_view text);
// By the extension: ".url" (any case) is an Internet shortcut, anything else a launcher.
LauncherFile readLauncherFile(const std::string& path);

// The ".desktop" text of a launcher.
std::string launcherText(const LauncherFile& launcher);

// A launcher that starts argv in `workingFolder`; every argument is quoted.
LauncherFile applicationLauncher(std::string name, const std::vector<std::string>& argv,
                                 std::string workingFolder);
// A launcher that opens a local file or folder.
LauncherFile linkLauncher(std::string name, std::string_view targetPath);

}  // namespace launch
