/*
 * Builds packages with the package builder and runs installations from them inside a temporary
 * home. buildPackage writes the script, the English language file and extraData into a data
 * folder, and writes each source with its own mode and modification time. It then packs them
 * behind a dummy image. startSession unpacks a package and fills in the wizard fields, and install
 * runs RunInstallation on such a session. The env built from home in the constructor goes into
 * each session's options, so tests can change env before starting a session.
 */
#include "tests/setup/installfixture.h"

#include "base/pathrules.h"
#include "setup/tools/packagebuilder.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace testsupport {

// SETUP_PACKAGE_DIR is a build-time macro, so the text comes from the package's own data folder,
// not from a copy in the tests.
std::string englishLanguageFile() { return TempDir::read(SETUP_PACKAGE_DIR "/Englishku.lng"); }

InstallFixture::InstallFixture() : env(setup::SetupEnvironment::forHome(home)) {
    env.userFullName = "Ann Example";
    // Sessions unpack their KUTMP folders into this temporary folder, so it must exist first;
    // kutmpFolders lists what is left there afterwards.
    base::posixio::makePath(env.tempFolder);
    destination = home + "/.local/opt/Orvo";
}

std::string InstallFixture::buildPackage(const std::string& script, const std::vector<PackedSource>& sources) {
    const std::string data = dir.mkdir("data");
    dir.write("data/kusetup.ini", script);
    dir.write("data/Englishku.lng", englishLanguageFile());
    for (const auto& [name, content] : extraData) dir.write("data/" + name, content);
    setup::tools::PackageInput input;
    // The image is never run. The builder only needs bytes to place before the payload, and the
    // trailer records their length.
    input.setupExecutable = dir.write("image", "not a program, only the bytes before the payload");
    input.dataFolder = data;
    input.output = dir.file("package");
    for (const PackedSource& s : sources) {
        const std::string path = dir.write("sources/" + s.name, s.content);
        ::chmod(path.c_str(), s.mode);
        // Access and modification times are both set to mtime, so a test can compare the installed
        // file's time with the one given here.
        struct timespec times[2] = {{s.mtime, 0}, {s.mtime, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        input.files.push_back(path);
    }
    setup::tools::buildPackage(input);
    return input.output;
}

std::unique_ptr<setup::SetupSession> InstallFixture::startSession(const std::string& package) {
    setup::SetupSession::Options options;
    options.environment = env;
    options.systemLanguageId = 1033;
    // A fixed date keeps any text that includes the short date the same from run to run.
    options.shortDate = [] { return std::string("01/02/2024"); };
    auto session = std::make_unique<setup::SetupSession>(options);
    session->unpack(package);
    session->readScriptAndLanguage();
    // The destination and program group come from the script's own values after expansion, as the
    // wizard would show them before the user edits them.
    session->wizard().installDir =
        setup::pathField(session->expand(session->script().text(setup::keys::InstallationPath)));
    session->wizard().programGroup = session->expand(session->script().text(setup::keys::ProgramGroup));
    return session;
}

setup::InstallResult InstallFixture::install(const std::string& package, SyncJob& job,
                                             const setup::InstallChoices& choices) {
    auto session = startSession(package);
    try {
        auto result = setup::RunInstallation(*session, choices, view, job);
        session->finish();
        return result;
    } catch (...) {
        session->finish();
        throw;
    }
}

}  // namespace testsupport
