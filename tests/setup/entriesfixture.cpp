/*
 * Provides the shared setup for the entry tests. The constructor builds a private MIME database
 * where "*.txt" is text/plain at weight 50, above another type at 10. services() points the entry
 * handlers at the recording starter and that database. installWith builds the package from the
 * header plus the test's sections, runs a whole installation, and finishes the session whatever
 * happens. log() and logValue() read the Uninstall.ini left in the destination.
 */
#include "tests/setup/entriesfixture.h"

namespace testsupport {

EntriesFixture::EntriesFixture() {
    mimeDatabase = dir.mkdir("mimedb");
    dir.write("mimedb/mime/globs2", "# comment\n50:text/plain:*.txt\n10:text/x-other:*.txt\n");
}

setup::EntryServices EntriesFixture::services() {
    setup::EntryServices s;
    s.commands = &starter;
    // The system always counts as 64-bit here, so X86-only commands never run in these tests.
    s.is64Bit = true;
    s.mimeDataFolders = {mimeDatabase};
    return s;
}

std::string EntriesFixture::package(const std::string& sections) {
    return buildPackage(header + sections, {{"Orvo", "#!/bin/sh\necho Orvo\n", 1588748890, 0755},
                                            {"orvo.ttf", "not really a font", 1588748890, 0644}});
}

setup::InstallResult EntriesFixture::installWith(const std::string& sections, SyncJob& job,
                                                 const setup::InstallChoices& choices) {
    auto session = startSession(package(sections));
    setup::InstallEntries entries(services());
    // The session is finished on success and on any exception, and the exception is then rethrown,
    // so a failing install still reaches the test.
    try {
        auto result = setup::RunInstallation(*session, choices, view, job, &entries);
        session->finish();
        return result;
    } catch (...) {
        session->finish();
        throw;
    }
}

base::IniFile EntriesFixture::log() const {
    base::IniFile ini(base::IniFile::Mode::PrivateProfile);
    ini.load(destination + "/Uninstall.ini");
    return ini;
}

std::string EntriesFixture::logValue(const char* section, int key) const {
    // The numeric key is looked up as its decimal string, with "" when absent.
    return log().readString(section, std::to_string(key), "");
}

}  // namespace testsupport
