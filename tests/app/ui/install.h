#pragma once
// A fake installation for main window tests: an executable file in its own
// folder (mode bits under the test's control) and a settings folder.
#include "app/core/startup.h"
#include "app/ui/main.h"
#include "base/inifile.h"
#include "tests/support/tempdir.h"

#include <memory>
#include <sys/stat.h>

struct Install {
    testsupport::TempDir dir;
    std::string exe = dir.write("opt/orvo/Orvo", "");
    std::string cfg = dir.file("cfg");
    base::Prompts* prompts = nullptr;  // the window's own message boxes when not set
    Install() { ::chmod(exe.c_str(), 0755); }

    std::vector<std::string> iniAndLinks() const { return {"/ini=" + cfg, "/links=" + cfg}; }

    std::unique_ptr<TfrmMain> start(const std::vector<std::string>& args) {
        const app::CommandLine cmd(args);
        return std::make_unique<TfrmMain>(app::locate(exe, cmd), cmd, nullptr, prompts);
    }
    // Settings and links in the config folder, plus any further arguments.
    std::unique_ptr<TfrmMain> startInConfig(const std::vector<std::string>& extra = {}) {
        auto args = iniAndLinks();
        args.insert(args.end(), extra.begin(), extra.end());
        return start(args);
    }
    base::IniFile settings() const {
        base::IniFile ini;
        ini.load(cfg + "/Orvo.ini");
        return ini;
    }
};
