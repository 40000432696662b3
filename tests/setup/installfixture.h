#pragma once
// A package made by the package builder from files with known contents, times
// and modes, and a setup session over it whose home, XDG folders and
// temporary folder all lie in a temporary folder.
#include "setup/core/installer.h"
#include "setup/core/session.h"
#include "tests/support/syncjob.h"
#include "tests/support/tempdir.h"

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The English language file that Orvo's own package carries.
std::string englishLanguageFile();

struct PackedSource {
    std::string name;  // file name, as [Files] installs it
    std::string content;
    std::time_t mtime;
    unsigned mode;
};

class InstallView : public setup::InstallView {
public:
    std::vector<std::string> tasks, files;
    void task(const std::string& t) override { tasks.push_back(t); }
    void file(const std::string& f) override { files.push_back(f); }
};

class InstallFixture {
public:
    InstallFixture();

    // Builds "package" with the script and the sources (the setup data holds
    // the script, the English language file and extraData).
    std::string buildPackage(const std::string& script, const std::vector<PackedSource>& sources);
    // A session over the package, started as the wizard starts it: script,
    // language, destination and program group filled in.
    std::unique_ptr<setup::SetupSession> startSession(const std::string& package);
    // RunInstallation on a fresh session; the session is finished afterwards
    // (also when the installation aborts, which is then rethrown).
    setup::InstallResult install(const std::string& package, SyncJob& job,
                                 const setup::InstallChoices& choices = {});

    std::vector<std::string> kutmpFolders() const { return entriesStartingWith(env.tempFolder, "KUTMP"); }

    TempDir dir;
    std::string home = dir.mkdir("home");
    setup::SetupEnvironment env;
    std::map<std::string, std::string> extraData;  // more setup data files by name
    std::string destination;  // <ProgramFiles>/Orvo
    InstallView view;
};

}  // namespace testsupport
