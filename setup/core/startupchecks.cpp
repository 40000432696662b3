/*
 * Runs the checks before the wizard. CheckSystem first tests each custom prerequisite, then loops
 * over the checks the script's flags turn on; a failing check either warns and throws SetupAborted
 * through refuse, or asks to run an installer and, once it ran, restarts the loop so every check
 * is repeated. System facts come from SystemProbe, so each pass queries them afresh.
 * FindPreviousVersion reads the product's uninstall string and either runs that uninstaller after
 * a question and looks again, or returns the old folder and program group to install over.
 */
#include "setup/core/startupchecks.h"

#include "base/inifile.h"
#include "base/pathrules.h"
#include "base/prompts.h"
#include "base/utf8.h"
#include "setup/core/desktopentry.h"
#include "setup/core/installer.h"
#include "setup/core/placeholders.h"
#include "setup/core/prerequisites.h"
#include "setup/core/registrystore.h"
#include "setup/core/session.h"
#include "setup/core/systemprobe.h"

#include <filesystem>

namespace setup {
namespace {

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// "/opt/app/run" gives "/opt/app", "/run" gives "/", and a text without "/" gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : slash == 0 ? "/" : path.substr(0, slash);
}

// The systems a script can allow, with the words that list them in the refusal.
struct SystemFlag {
    FlagKey key;
    const char* listed;
};
// The order here is the order in the refusal; with XP and 7 allowed the text becomes "XP/7" once
// the final "/" is dropped.
const SystemFlag kSystems[] = {
    {keys::Win9x, "95/98/ME/"},   {keys::WinNT, "NT/"},      {keys::Win2000, "2000/"}, {keys::WinXP, "XP/"},
    {keys::WinSrv2003, "Server 2003/"}, {keys::WinVista, "Vista/"}, {keys::Win7, "7/"}, {keys::Win8, "8/"},
};

const std::string kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

}  // namespace

StartupChecks::StartupChecks(SetupSession& session, SystemProbe& probe, base::Prompts& prompts)
    : session_(session), probe_(probe), prompts_(prompts) {}

std::string StartupChecks::caption() const { return "Setup - " + productTitle(session_.script()); }

std::string StartupChecks::message(int key, const std::string& argument) const {
    return FormatMessageText(session_.language().text("Messages", key), argument);
}

void StartupChecks::refuse(int key, const std::string& argument) {
    prompts_.warning(caption(), message(key, argument));
    throw SetupAborted();
}

bool StartupChecks::offerInstaller(int key, const std::string& argument, const std::string& installer) {
    if (!prompts_.yesNo(caption(), message(key, argument))) throw SetupAborted();
    // Declining aborts, and so does an installer that could not be run and waited for; the result
    // is always true so the caller can restart its checks.
    if (!RunCommandLine(installer, true, true)) throw SetupAborted();
    return true;
}

void StartupChecks::CheckSystem() {
    const SetupScript& script = session_.script();
    // Each entry repeats its own check until it passes, and all of them run once, before the loop.
    for (const PrerequisiteEntry& entry : prerequisiteEntries(script)) CheckCustomPrerequisite(entry);
    const RegistryStore& store = probe_.registry();
    auto expanded = [&](const TextKey& key) { return session_.expand(script.text(key)); };
    for (;;) {
        probe_.pause(50);
        if (script.flag(keys::x64) && !probe_.is64Bit()) refuse(2);
        const std::string name = probe_.systemName();
        // The flag named after the probe's system name decides; when it is off, the refusal lists
        // every system the script allows.
        if (!script.flag(FlagKey{name.c_str(), true})) {
            std::string allowed;
            for (const SystemFlag& s : kSystems)
                if (script.flag(s.key)) allowed += s.listed;
            if (!allowed.empty()) allowed.pop_back();
            refuse(3, allowed);
        }
        if (script.flag(keys::Admin) && !probe_.isUserAdmin()) refuse(4);
        if (script.flag(keys::Internet) && !probe_.internetConnected()) refuse(5);
        if (script.flag(keys::CloseApp) && probe_.processIsRunning(pathField(expanded(keys::CloseAppFile)))) {
            // Retry starts again from the first check; cancel ends the setup.
            if (prompts_.retryCancel(caption(), message(6, expanded(keys::CloseAppText)))) continue;
            throw SetupAborted();
        }
        // offerInstaller either throws or returns true, so an unmet requirement always restarts
        // the loop once its installer ran.
        if (script.flag(keys::dotNET) && dotNetLevel(store) < script.integer(keys::dotNETVersion) &&
            offerInstaller(7, dotNetLevelName(script.integer(keys::dotNETVersion)), expanded(keys::LinkDN)))
            continue;
        if (script.flag(keys::IE) && !versionAtLeast(internetExplorerVersion(store), script.text(keys::IEVersion)) &&
            offerInstaller(8, script.text(keys::IEVersion), expanded(keys::LinkIE)))
            continue;
        if (script.flag(keys::AR) && !versionAtLeast(acrobatReaderVersion(store), script.text(keys::ARVersion)) &&
            offerInstaller(9, script.text(keys::ARVersion), expanded(keys::LinkAR)))
            continue;
        if (script.flag(keys::Java) && !versionAtLeast(javaVersion(store), script.text(keys::JavaVersion)) &&
            offerInstaller(10, script.text(keys::JavaVersion), expanded(keys::LinkJR)))
            continue;
        if (script.flag(keys::SQL) && sqlCompactLevel(store) < script.integer(keys::SQLVersion) &&
            offerInstaller(24, sqlCompactLevelName(script.integer(keys::SQLVersion)), expanded(keys::LinkSQL)))
            continue;
        if (script.flag(keys::SQLE) && sqlExpressLevel(store) < script.integer(keys::SQLEVersion) &&
            offerInstaller(26, sqlExpressLevelName(script.integer(keys::SQLEVersion)), expanded(keys::LinkSQLE)))
            continue;
        // Reached only when every enabled check passed in the same pass.
        return;
    }
}

void StartupChecks::CheckCustomPrerequisite(const PrerequisiteEntry& entry) {
    // X64 entries are passed over on 32-bit systems and X86 entries on 64-bit ones; Any entries
    // are always checked.
    if (entry.platform == Platform::X64 && !probe_.is64Bit()) return;
    if (entry.platform == Platform::X86 && probe_.is64Bit()) return;
    while (prerequisiteMissing(entry.condition, session_.expand(entry.path), session_.expand(entry.text),
                               probe_.registry()))
        offerInstaller(27, session_.expand(entry.displayName), session_.expand(entry.installer));
}

bool StartupChecks::RunCommandLine(const std::string& text, bool wait, bool warn) {
    // Splits at the first " /": "setup.run /S /D=x" gives the file "setup.run" and the parameters
    // "/S /D=x".
    const auto split = text.find(" /");
    const std::string file = text.substr(0, split);
    const std::string parameters = split == std::string::npos ? std::string() : text.substr(split + 1);
    if (wait && isFile(file)) {
        std::vector<std::string> argv = {file};
        for (std::string& a : splitArguments(parameters)) argv.push_back(std::move(a));
        probe_.runAndWait(argv);
        return true;
    }
    if (warn) prompts_.warning(caption(), message(28, ""));
    // Without waiting, or when the file does not exist, the text is opened through the shell;
    // parameters go along only for an existing file, so an address gets none.
    probe_.openWithShell(file, isFile(file) ? parameters : std::string());
    return false;
}

std::vector<std::string> StartupChecks::uninstallCommand(const std::string& uninstallString) {
    // The whole text is tried first so a program path with spaces and no arguments still works.
    if (isFile(uninstallString)) return {uninstallString};
    std::vector<std::string> argv = splitArguments(uninstallString);
    if (argv.empty() || !isFile(argv[0])) return {};
    return argv;
}

std::optional<PreviousVersion> StartupChecks::FindPreviousVersion() {
    const SetupScript& script = session_.script();
    // Any UpgradeMode other than 0 skips the lookup entirely.
    if (script.integer(keys::UpgradeMode) != 0) return std::nullopt;
    const std::string appName = script.text(keys::AppName);
    for (;;) {
        const auto entry = probe_.registry().readValue(RegistryRoot::LocalMachine, kUninstallKey + appName,
                                                       "UninstallString");
        // A missing or non-text value counts as empty and so yields no uninstaller.
        const std::vector<std::string> uninstaller = uninstallCommand(entry && entry->isText() ? entry->text : "");
        if (uninstaller.empty()) {
            if (script.flag(keys::DisableUpdate)) refuse(25, appName);
            return std::nullopt;
        }
        if (!script.flag(keys::PromptUninstall)) {
            PreviousVersion previous;
            // The old installation's folder is taken from the folder of its uninstaller program.
            previous.destination = folderOf(uninstaller[0]);
            base::IniFile log(base::IniFile::Mode::PrivateProfile);
            if (log.load(base::pathrules::join(previous.destination, "Uninstall.ini"))) {
                const std::string groupDir = log.readString("General", "ProgramGroupDir", "");
                // UserMenu 1 selects the common programs menu, any other value the user's own.
                const std::string menu =
                    session_.expand(script.integer(keys::UserMenu) == 1 ? "<CommonProgramsMenu>" : "<ProgramsMenu>") +
                    "/";
                std::string group = groupDir;
                // Removes the first case-insensitive occurrence of the menu path: with menu
                // "/m/Programs/", "/m/Programs/Acme" becomes "Acme".
                for (size_t at = 0; at + menu.size() <= group.size(); ++at) {
                    if (!base::utf8::equalsNoCase(std::string_view(group).substr(at, menu.size()), menu)) continue;
                    group.erase(at, menu.size());
                    break;
                }
                // What is still a full path was never below the menu: no group to keep.
                if (group.size() > 2 && group[0] != '/') previous.programGroup = group;
            }
            return previous;
        }
        // After the uninstaller, the loop reads the entry again, so one that is still present
        // brings the question back.
        if (!prompts_.yesNo(caption(), message(11, appName))) throw SetupAborted();
        probe_.runAndWait(uninstaller);
        while (probe_.processIsRunning("DARerizuzev.exe")) probe_.pause(500);
        probe_.pause(300);
    }
}

}  // namespace setup
