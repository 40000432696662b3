#pragma once
// Starting what a shortcut file points at: a program as an argument list in
// its working folder (never through a shell), or an address handed to the
// desktop's opener.
#include "launch/core/launcherfile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace base::process {
struct Console;
}

namespace launch {

struct LaunchPlan {
    // A program to start…
    std::vector<std::string> argv;
    std::string workingFolder;  // empty: the caller's
    // …or an address to open.
    std::string url;
};

// `launcherPath` is the file the launcher was read from (%k). A program meant
// for a terminal runs inside `console`; LauncherError when there is none.
LaunchPlan planLaunch(const LauncherFile& launcher, const std::string& launcherPath,
                      const base::process::Console* console);

using OpenUrl = std::function<void(const std::string& url)>;
// Reads the shortcut file and starts it: programs through
// base::process::startDetached, addresses through openUrl. Throws
// base::IoError, LauncherError or base::process::StartError.
void launch(const std::string& launcherPath, const OpenUrl& openUrl);

}  // namespace launch
