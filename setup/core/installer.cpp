/*
 * RunInstallation drives one installation through fixed steps: the destination is tidied, the
 * uninstall log opened, files installed, shortcuts created, then each kind of other entry is
 * handed to the EntryHandlers in turn, the uninstall entry is written and the log left beside the
 * installed files. Every step shares one InstallRun, whose log gathers what is recorded for
 * uninstallation and whose errors flag becomes the InstallResult. The extension, registry,
 * environment and other phases each run inside their own RegistryStore::batch call. Failures go
 * through InstallRun::reportError, which shows a [Messages] text through the job's prompts, sets
 * the flag and lets the run go on.
 */
#include "setup/core/installer.h"

#include "base/pathrules.h"
#include "base/posixio.h"
#include "setup/core/installentries.h"
#include "setup/core/installsteps.h"
#include "setup/core/langfile.h"
#include "setup/core/session.h"

#include <sys/stat.h>

namespace setup {
namespace {

// Indexed directly by the [Install] caption key, so a key must lie in 0..10; a null slot has no
// built-in caption.
const char* const kInstallTaskDefaults[] = {nullptr, nullptr, "Installing files...", "Creating shortcuts...",
                                            "Creating registry entries...", "Modifying INI files...",
                                            "Creating associations...", nullptr, nullptr, nullptr,
                                            "Finishing setup..."};

// An [Install] caption, used as written (not expanded).
std::string installTask(const SetupSession& s, int key) {
    // A key with no built-in caption reads with "" as its default.
    const char* fallback = kInstallTaskDefaults[key];
    return s.language().text("Install", key, fallback ? fallback : "");
}

// Booleans go into the log as "1" or "0".
std::string flag(bool value) { return value ? "1" : "0"; }

// Steps 2 and 3: the log, continued for an upgrade in place, with its fixed sections.
void openLog(InstallRun& run, const std::string& destination) {
    SetupSession& s = run.session;
    const std::string existing = base::pathrules::join(destination, kLogName);
    struct stat st{};
    // The existing log is continued only for an upgrade in place whose folder already holds it;
    // otherwise, or when that file is missing, a fresh log starts.
    if (run.choices.destinationLocked && ::stat(existing.c_str(), &st) == 0) run.log.continueFrom(existing);
    else run.log.start();

    // Keys "0" to "6" of [Uninstall] and "0" to "8" of [Updater] go into the log with their
    // placeholders expanded.
    for (int k = 0; k <= 6; ++k) run.log.write(logsections::Messages, std::to_string(k), s.expandedText("Uninstall", k));
    for (int k = 0; k <= 8; ++k) run.log.write(logsections::Updater, std::to_string(k), s.expandedText("Updater", k));
    const SetupScript& script = s.script();
    auto general = [&](std::string_view key, std::string_view value) { run.log.write(logsections::General, key, value); };
    general("AppName", script.text(keys::AppName));
    general("AppVersion", script.text(keys::AppVersion));
    general("Admin", flag(script.flag(keys::Admin)));
    general("x64", flag(script.flag(keys::x64)));
    const std::string mainExecutable = pathField(s.expand(script.text(keys::MainExecutable)));
    // An expanded MainExecutable that comes out empty is left out of the log altogether.
    if (!mainExecutable.empty()) general("MainExecutable", mainExecutable);
    general("InstallDir", destination);
    general("ProgramGroupDir", pathField(s.expand("<ProgramGroup>")));
    // These keys are written only when the script's Uninstall flag is set; UninstallURL is then
    // always present, empty when VisitUninstallPage is off.
    if (run.keepsLog()) {
        general("UninstallURL",
                script.flag(keys::VisitUninstallPage) ? s.expand(script.text(keys::UninstallURL)) : std::string());
        general("UninstallForce", flag(script.flag(keys::UninstallForce)));
        general("UninstallRestart", flag(script.flag(keys::UninstallRestart)));
        general("SilentMode", flag(script.flag(keys::SilentUninstall)));
    }
    if (script.flag(keys::Updater)) general("UpdateURL", s.expand(script.text(keys::UpdateURL)));
}

// One phase of the other entries: its caption, each entry, then the file caption cleared.
template <class Entry, class Handle>
void phase(InstallRun& run, int task, const std::vector<Entry>& entries, Handle&& handle) {
    run.view.task(installTask(run.session, task));
    for (const Entry& e : entries) {
        // A handler returning false ends the phase early; only the registry phase does so, on a
        // cancel request.
        if (!handle(e)) break;
    }
    run.view.file("");
}

// Step 15: the log goes beside the installed files, replacing an older one whole.
void leaveLog(InstallRun& run, const std::string& destination) {
    // Nothing is written when the script keeps no log or the log was never opened.
    if (!run.keepsLog() || !run.log.isOpen()) return;
    const std::string text = run.log.text();
    const std::string target = base::pathrules::join(destination, kLogName);
    try {
        // The working copy, the target and then the stamps file computed for the target are
        // written in that order; the first failure skips the rest, and the error names the target
        // whichever write failed.
        base::posixio::writeFileAtomic(run.session.setupFile(kLogWorkingName), text);
        base::posixio::writeFileAtomic(target, text);
        base::posixio::writeFileAtomic(base::pathrules::join(destination, kStampsName), run.log.stampsText(target));
    } catch (const std::exception&) {
        run.reportError(14, "Error creating file:", target);
    }
}

}  // namespace

bool InstallRun::keepsLog() const { return session.script().flag(keys::Uninstall); }

std::string InstallRun::messageText(int key, std::string_view fallback, std::string_view argument) const {
    return FormatMessageText(session.language().text("Messages", key, fallback), argument);
}

void InstallRun::showError(int key, std::string_view fallback, std::string_view argument) {
    job.prompts().error("Setup", messageText(key, fallback, argument));
}

void InstallRun::reportError(int key, std::string_view fallback, std::string_view argument) {
    showError(key, fallback, argument);
    // Setting the flag here, and not stopping, is what lets the next entry follow a failed one.
    errors = true;
}

std::string shortPathForDisplay(std::string_view path) {
    if (path.size() <= 60) return std::string(path);
    const auto parts = base::pathrules::splitStoredName(path);
    // A path of four or fewer parts stays whole however long; a longer one keeps its first three
    // parts after "/" (or "." when relative), then "/../" and its last part.
    if (parts.size() <= 4) return std::string(path);
    std::string head = path.front() == '/' ? "" : ".";
    for (size_t i = 0; i < 3; ++i) head += "/" + parts[i];
    return head + "/../" + parts.back();
}

std::string normalisedDestination(std::string_view field, const std::string& home) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    std::string dest(field);
    // Only one trailing "/" goes, and "/" alone is kept because of the size check; "  apps/tool/ "
    // becomes the home folder joined with "apps/tool".
    if (dest.size() > 1 && dest.back() == '/') dest.pop_back();
    if (!dest.empty() && dest.front() != '/') dest = base::pathrules::join(home, dest);
    return dest;
}

InstallResult RunInstallation(SetupSession& s, const InstallChoices& choices, InstallView& view, base::JobContext& job,
                              EntryHandlers* handlers) {
    InstallEntries standard;
    // A null handlers pointer falls back to the local InstallEntries.
    EntryHandlers& h = handlers ? *handlers : standard;
    InstallRun run(s, choices, view, job);

    // 1. The destination as typed, tidied; the progress bar at its start.
    s.wizard().installDir = normalisedDestination(s.wizard().installDir, s.environment().home);
    const std::string destination = s.wizard().installDir;
    job.progress(0, 100);
    view.task(installTask(s, 2));

    // The log is opened before any step that records into it.
    openLog(run, destination);
    installFiles(run);
    // A locked destination continues the log already there, so the log file is recorded for
    // removal only on a new destination.
    if (run.keepsLog() && !choices.destinationLocked)
        run.log.record(UninstallLog::List::Files, base::pathrules::join(destination, kLogName));

    view.task(installTask(s, 3));
    createShortcuts(run);
    view.file("");

    // The steps that keep entries in the registry store each take it once.
    const SetupScript& script = s.script();
    RegistryStore& store = s.registry();
    store.batch([&] {
        phase(run, 6, extensionEntries(script), [&](const ExtensionEntry& e) { return h.extension(run, e), true; });
    });
    store.batch([&] {
        phase(run, 4, registryEntries(script), [&](const RegistryEntry& e) {
            // Only this phase checks for cancellation between entries.
            if (job.cancelled()) return false;
            h.registry(run, e);
            return true;
        });
    });
    // The INI phase touches no store, so it runs outside a batch.
    phase(run, 5, iniEntries(script), [&](const IniEntry& e) { return h.ini(run, e), true; });
    const auto environments = environmentEntries(script);
    store.batch([&] {
        phase(run, 10, environments, [&](const EnvironmentEntry& e) { return h.environment(run, e), true; });
    });
    // Called once, after the whole environment phase, and only when the script has environment
    // entries.
    if (!environments.empty()) h.environmentChanged(run);
    store.batch([&] {
        phase(run, 10, otherEntries(script), [&](const OtherEntry& e) { return h.other(run, e), true; });
    });
    // The handler runs what belongs to this phase and records the uninstall-time commands.
    for (const CommandEntry& c : commandEntries(script)) h.command(run, c);

    job.progress(100, 100);
    view.task(installTask(s, 10));
    // The uninstall entry needs both the Uninstall and ShowAddRemove flags.
    if (run.keepsLog() && script.flag(keys::ShowAddRemove)) writeUninstallEntry(run);
    leaveLog(run, destination);

    InstallResult result;
    result.errors = run.errors;
    // Reflects the cancel request as it stands after every step.
    result.cancelled = job.cancelled();
    return result;
}

}  // namespace setup
