#include "tests/setup/installfixture.h"

#include "base/pathrules.h"
#include "setup/tools/packagebuilder.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace testsupport {

const char* const kEnglishLanguageFile =
    "[Info]\r\nid=1033\r\nlng=en\r\n"
    "[Title]\r\n0=Setup - <AppName> <AppVersion>\r\n"
    "[Install]\r\n0=Installing...\r\n1=Please wait while Setup Wizard installs <AppName> on your computer.\r\n"
    "2=Installing files...\r\n3=Creating shortcuts...\r\n4=Creating registry entries...\r\n"
    "5=Modifying INI files...\r\n6=Creating associations...\r\n10=Finishing setup...\r\n"
    "[Uninstall]\r\n0=Uninstall <AppName> <AppVersion>\r\n"
    "1=Are you sure you want to completely remove <AppName> <AppVersion>?%n%nBefore uninstalling the "
    "application, make sure <AppName> is not running.\r\n"
    "2=<AppName> <AppVersion> has been successfully removed from your computer.\r\n"
    "3=Would you like to visit the product uninstall web page?\r\n"
    "4=<AppName> must be closed to proceed with the uninstall.%n%nClick OK to exit <AppName> automatically "
    "and continue.\r\n"
    "5=To complete the uninstallation of <AppName>, your computer must be restarted.%n%nWould you like to "
    "restart now?\r\n"
    "6=<AppName> <AppVersion> can only be uninstalled by a user with administrative privileges.\r\n"
    "[Updater]\r\n0=Product Details\r\n1=Name:\r\n2=Installed Version:\r\n3=Check Update\r\n4=Close\r\n"
    "5=Incorrect update information.\r\n6=Unable to connect to the update site.\r\n"
    "7=New version available: %s%n%nWould you like to download and install this version?\r\n"
    "8=No updates available.\r\n"
    "[Messages]\r\n0=Exit Setup\r\n1=Are you sure you want to abort the installation?\r\n"
    "12=File \"%s\" already exists.<#><#>Would you like to overwrite it?\r\n"
    "13=Error creating directory:<#>%s<#><#>Access is denied.<#><#>Installation cannot continue. Log on as "
    "administrator or contact your system administrator.\r\n"
    "14=Error creating file:<#>%s<#><#>Access is denied.\r\n"
    "15=Error creating registry key:<#>%s<#><#>Access is denied.\r\n"
    "16=Error creating shortcut:<#>%s<#><#>Access is denied.\r\n";

InstallFixture::InstallFixture() : env(setup::SetupEnvironment::forHome(home)) {
    env.userFullName = "Ann Example";
    base::posixio::makePath(env.tempFolder);
    destination = home + "/.local/opt/Orvo";
}

std::string InstallFixture::buildPackage(const std::string& script, const std::vector<PackedSource>& sources) {
    const std::string data = dir.mkdir("data");
    dir.write("data/kusetup.ini", script);
    dir.write("data/Englishku.lng", kEnglishLanguageFile);
    setup::tools::PackageInput input;
    input.setupExecutable = dir.write("image", "not a program, only the bytes before the payload");
    input.dataFolder = data;
    input.output = dir.file("package");
    for (const PackedSource& s : sources) {
        const std::string path = dir.write("sources/" + s.name, s.content);
        ::chmod(path.c_str(), s.mode);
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
    options.shortDate = [] { return std::string("01/02/2024"); };
    auto session = std::make_unique<setup::SetupSession>(options);
    session->unpack(package);
    session->readScriptAndLanguage();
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
