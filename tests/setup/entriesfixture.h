#pragma once
// An installation with the entry handlers, into a temporary home: a package
// with one program, a script header the test completes with its sections, a
// recording command starter and a MIME database of the test's own.
#include "base/inifile.h"
#include "setup/core/installentries.h"
#include "setup/core/registrystore.h"
#include "tests/setup/fakestarter.h"
#include "tests/setup/installfixture.h"

#include <string>

namespace testsupport {

class EntriesFixture : public InstallFixture {
public:
    static constexpr const char* kHeader =
        "[Setup]\r\nAppName=Orvo File Management Utility\r\nAppVersion=3.70\r\n"
        "InstallationPath=<ProgramFiles>\\Orvo\r\nUninstall=1\r\nShowAddRemove=1\r\nProgramGroup=<AppName>\r\n"
        "UserMenu=1\r\n[Files]\r\n0=<InstallDir>\\Orvo?0?Overwrite?Yes\r\n1=<InstallDir>\\orvo.ttf?0?Overwrite?Yes\r\n";

    EntriesFixture();

    // Installs header + sections with InstallEntries; the session is finished afterwards.
    setup::InstallResult installWith(const std::string& sections, SyncJob& job,
                                     const setup::InstallChoices& choices = {});
    setup::EntryServices services();
    // The package of header + sections, with a program and a font file.
    std::string package(const std::string& sections = "");
    base::IniFile log() const;  // the Uninstall.ini left in the destination
    // A value of the log's section, "" when absent.
    std::string logValue(const char* section, int key) const;

    std::string header = kHeader;
    FakeStarter starter;
    std::string mimeDatabase;  // a data folder whose mime/globs2 knows "*.txt" as text/plain
    setup::RegistryStore store{env};
};

}  // namespace testsupport
