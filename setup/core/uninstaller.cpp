/*
 * Undoes an installation from its log. load reads the uninstall log and the file stamps kept
 * beside it, and run then works through the logged sections in a fixed order. The order is: the
 * before commands, login profiles, environment values, wallpaper and font links, INI values, store
 * values and keys, file associations, files, the uninstall entry and folders. The desktop database
 * refreshes and the after commands come last. Most steps take records newest first, so later
 * changes are undone first. Anything that cannot be removed is added to the outcome's left-behind
 * list through leave instead of stopping the run.
 */
#include "setup/core/uninstaller.h"

#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"
#include "setup/core/associations.h"
#include "setup/core/installentries.h"
#include "setup/core/knownfolders.h"
#include "setup/core/loginprofile.h"
#include "setup/core/registrystore.h"
#include "setup/core/script.h"
#include "setup/core/uninstalllog.h"
#include "setup/core/userfiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

// The machine-wide environment values the installation changed.
constexpr const char* kEnvironmentKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
// Per-user desktop settings that hold the wallpaper.
constexpr const char* kDesktopKey = "Control Panel\\Desktop";

// Uses lstat, so a dangling link still counts as present.
bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// Pads the split record with empty fields up to count, so indexes below count are always in range;
// extra fields are kept.
std::vector<std::string> fields(std::string_view value, size_t count) {
    auto f = splitFields(value, kFieldSeparator);
    f.resize(std::max(f.size(), count));
    return f;
}

// "ROOT\key" as the log writes it.
std::pair<RegistryRoot, std::string> storeKey(std::string_view text) {
    const RegistryPath p = parseRegistryPath(text);
    return {p.root, p.key};
}

// The value without one ";"-separated part equal to `added` (the last such
// part: an appended text is found at the end).
std::optional<std::string> withoutPart(const std::string& value, const std::string& added) {
    // For "A;B;A" and added "A", the parts are A, B, A and the last A goes, giving "A;B". No
    // matching part gives nullopt, and a value equal to the part gives an empty string.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t semi = value.find(';', start);
        parts.push_back(value.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    auto it = std::find(parts.rbegin(), parts.rend(), added);
    if (it == parts.rend()) return std::nullopt;
    // std::next(it).base() turns the reverse iterator into the forward iterator of the same
    // element.
    parts.erase(std::next(it).base());
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
    return out;
}

// What the desktop's tools generated in a folder of ours from what we put
// there (a launcher cache, a font folder's id, a MIME database without any
// package left) goes with the folder.
void clearGeneratedFiles(const std::string& folder) {
    // The action is chosen by the folder's own name (mime, applications or fonts); any other
    // folder is left as it is.
    const std::string name = base::pathrules::fileNameOf(folder);
    std::error_code ec;
    if (name == "mime") {
        const std::string packages = base::pathrules::join(folder, "packages");
        // A mime folder goes whole, with everything inside, when its packages folder is empty or
        // missing; otherwise nothing in it is touched.
        if (std::filesystem::is_empty(packages, ec) || !exists(packages)) std::filesystem::remove_all(folder, ec);
        return;
    }
    // The generated file is deleted only when it is the sole entry: mimeinfo.cache in
    // applications, .uuid in fonts.
    const char* generated = name == "applications" ? "mimeinfo.cache" : name == "fonts" ? ".uuid" : nullptr;
    if (!generated) return;
    bool onlyGenerated = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename() != generated) onlyGenerated = false;
    // A listing error keeps the file; the folder itself is removed later by removeFolders.
    if (!ec && onlyGenerated) ::unlink(base::pathrules::join(folder, generated).c_str());
}

}  // namespace

// The registry store is built from the same environment and owned by the uninstaller.
Uninstaller::Uninstaller(const SetupEnvironment& env, base::Prompts& prompts, CommandStarter& commands)
    : env_(env), prompts_(prompts), commands_(commands), store_(std::make_unique<RegistryStore>(env)) {}

Uninstaller::~Uninstaller() = default;

// Throws UninstallError with the reader's reason, or "not found", when the log cannot be read. The
// stamps file path depends on logPath_, so load must come before run.
void Uninstaller::load(const std::string& logPath) {
    const auto read = log_.load(logPath);
    if (!read) throw UninstallError(logPath + ": " + (read.failed() ? read.reason : std::string("not found")));
    logPath_ = logPath;
    stamps_.load(stampsPath());
}

// The stamps file sits next to the log under kStampsName.
std::string Uninstaller::stampsPath() const {
    return base::pathrules::join(base::pathrules::parentOf(logPath_), kStampsName);
}

std::string Uninstaller::message(int key) const {
    std::string text = log_.readString(logsections::Messages, std::to_string(key), "");
    // Each "%n" in a logged message becomes a line break.
    for (size_t at = 0; (at = text.find("%n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

std::string Uninstaller::installFolder() const { return generalValue("InstallDir"); }

std::string Uninstaller::generalValue(std::string_view key) const {
    return log_.readString(logsections::General, key, "");
}

std::string Uninstaller::uninstallCommand() const {
    // Reads the UninstallString of the product's uninstall entry; the result is empty when that
    // value is missing or not text.
    const auto v = store_->readValue(RegistryRoot::LocalMachine,
                                     uninstallEntryKey(log_.readString(logsections::General, "AppName", "")),
                                     "UninstallString");
    return v && v->isText() ? v->text : std::string();
}

// Values are sorted by numeric key. stable_sort keeps log order among equal keys, and a
// non-numeric key sorts last through LLONG_MAX, so keys 10, 2, x come out as 2, 10, x.
std::vector<std::string> Uninstaller::list(const char* section) const {
    std::vector<std::pair<long long, std::string>> numbered;
    for (const auto& [key, value] : log_.sectionValues(section))
        numbered.emplace_back(base::IniFile::parseInteger(key).value_or(LLONG_MAX), value);
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [n, v] : numbered) out.push_back(std::move(v));
    return out;
}

UninstallOutcome Uninstaller::run() {
    // The outcome is reset so that a second run reports only its own leftovers.
    outcome_ = {};
    runCommands(logsections::ExecBeforeUninstall);
    removeLoginProfiles();
    try {
        // Environment and other store changes form one batch; an exception from it is recorded
        // through leave and the later steps still run.
        store_->batch([&] {
            undoEnvironment();
            undoOthers();
        });
    } catch (const std::exception& e) {
        leave(e.what());
    }
    removeIniValues();
    try {
        store_->batch([&] { removeStoreItems(); });
    } catch (const std::exception& e) {
        leave(e.what());
    }
    removeAssociations();
    // Files go before the folders, so the folders can be empty when rmdir is tried.
    removeFiles();
    removeUninstallEntry();
    // The store's own files may sit in folders the installation made.
    try {
        // A failure to drop the store's empty files is ignored.
        store_->dropEmptyFiles();
    } catch (const std::exception&) {
    }
    removeFolders();
    // The desktop's databases learn what went (where their folders are still there).
    const std::string dataHome = desktopDataFolder(env_);
    // Runs a tool only when its last argument, the folder it updates, still exists.
    auto refresh = [&](std::vector<std::string> argv) {
        if (exists(argv.back())) commands_.runTool(argv);
    };
    // The desktop and MIME databases are refreshed only when associations were logged, and the
    // font cache only when fonts were.
    if (!list(logsections::Associations).empty()) {
        refresh({"update-desktop-database", base::pathrules::join(dataHome, "applications")});
        refresh({"update-mime-database", base::pathrules::join(dataHome, "mime")});
    }
    if (!list(logsections::Fonts).empty()) refresh({"fc-cache", "-f", SpecialFolders::from(env_).fonts});
    runCommands(logsections::ExecAfterUninstall);
    return outcome_;
}

void Uninstaller::runCommands(const char* section) {
    for (const std::string& value : list(section)) {
        // The first, second and fourth fields are passed on; only "YES" in the fourth counts as
        // true.
        const auto f = fields(value, 4);
        runLoggedCommand({f[0], f[1], f[3] == "YES"}, commands_);
    }
}

void Uninstaller::removeLoginProfiles() {
    const std::string app = log_.readString(logsections::General, "AppName", "");
    for (const std::string& value : list(logsections::LoginProfile)) {
        // Fields are the file, a flag passed to rewriteUserFile and a flag passed to
        // withoutProfileBlock. A file that cannot be read is skipped without being reported.
        const auto f = fields(value, 3);
        std::string text;
        if (!base::posixio::readWholeFile(f[0], text)) continue;
        try {
            rewriteUserFile(f[0], withoutProfileBlock(text, app, f[2] == "1"), f[1] == "1");
        } catch (const std::exception&) {
            leave(f[0]);
        }
    }
}

void Uninstaller::undoEnvironment() {
    auto records = list(logsections::Environment);
    const RegistryRoot root = RegistryRoot::LocalMachine;
    // Records are undone newest first. D deletes the value, W writes the logged text back, and U
    // removes the appended part. Empty records and unknown kinds are skipped.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->empty()) continue;
        const char kind = (*it)[0];
        // The kind letter is the record's first character; the rest splits into name and text.
        const auto f = fields(std::string_view(*it).substr(1), 2);
        const std::string& name = f[0];
        if (kind == 'D') {
            store_->deleteValue(root, kEnvironmentKey, name);
        } else if (kind == 'W') {
            store_->writeValue(root, kEnvironmentKey, name, RegValue::sz(f[1]));
        } else if (kind == 'U') {
            const auto now = store_->readValue(root, kEnvironmentKey, name);
            // Only a text value is edited; a missing value is left alone.
            if (!now || !now->isText()) continue;
            if (auto rest = withoutPart(now->text, f[1])) {
                // When removing the part leaves nothing, the value is deleted instead of being
                // written empty.
                if (rest->empty()) store_->deleteValue(root, kEnvironmentKey, name);
                else store_->writeValue(root, kEnvironmentKey, name, RegValue::sz(*rest));
            }
        }
    }
    if (!records.empty()) store_->pruneEmptyKeys(root, kEnvironmentKey);
}

void Uninstaller::undoOthers() {
    for (const std::string& file : list(logsections::Wallpaper)) {
        const auto now = store_->readValue(RegistryRoot::CurrentUser, kDesktopKey, "Wallpaper");
        // The wallpaper and its tile setting are cleared only while the wallpaper is still set to
        // the logged file.
        if (!now || now->text != file) continue;
        store_->deleteValue(RegistryRoot::CurrentUser, kDesktopKey, "Wallpaper");
        store_->deleteValue(RegistryRoot::CurrentUser, kDesktopKey, "TileWallpaper");
        store_->pruneEmptyKeys(RegistryRoot::CurrentUser, kDesktopKey);
    }
    const std::string folder = SpecialFolders::from(env_).fonts;
    for (const std::string& file : list(logsections::Fonts)) {
        const std::string link = base::pathrules::join(folder, base::pathrules::fileNameOf(file));
        char target[PATH_MAX];
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
        // The link is removed only when it still points to the logged file; a link that cannot be
        // unlinked is left behind.
        if (n > 0 && std::string(target, size_t(n)) == file && ::unlink(link.c_str()) != 0) leave(link);
    }
}

void Uninstaller::removeIniValues() {
    std::set<std::string> wholeFiles;
    for (const std::string& f : list(logsections::Files)) wholeFiles.insert(f);
    auto records = list(logsections::IniValues);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // Records hold the file, section and key.
        const auto f = fields(*it, 3);
        // A file the installation created goes whole with the files.
        if (wholeFiles.count(f[0])) continue;
        std::string bytes;
        if (!base::posixio::readWholeFile(f[0], bytes)) continue;
        base::IniFile ini(base::IniFile::Mode::PrivateProfile);
        ini.parse(bytes);
        // A key that is already gone leaves the file untouched.
        if (!ini.valueExists(f[1], f[2])) continue;
        ini.deleteKey(f[1], f[2]);
        // A section with no key left is dropped.
        if (ini.keys(f[1]).empty()) ini.eraseSection(f[1]);
        try {
            // The file is written back with its own line ending.
            replaceUserFile(f[0], ini.serialize(iniLineEnd(bytes)));
        } catch (const std::exception&) {
            leave(f[0] + " [" + f[1] + "] " + f[2]);
        }
    }
}

void Uninstaller::removeStoreItems() {
    // The product's uninstall entry is kept out of the key loop and deleted later by
    // removeUninstallEntry.
    const std::string entry =
        "HKEY_LOCAL_MACHINE\\" + uninstallEntryKey(log_.readString(logsections::General, "AppName", ""));
    auto values = list(logsections::RegistryValues);
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        const auto f = fields(*it, 2);
        const auto [root, key] = storeKey(f[0]);
        store_->deleteValue(root, key, f[1]);
        // After each value is deleted, its key is pruned if it is left empty.
        store_->pruneEmptyKeys(root, key);
    }
    auto keys = list(logsections::RegistryKeys);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        // The entry is matched without regard to case.
        if (base::utf8::equalsNoCase(*it, entry)) continue;  // goes last
        const auto [root, key] = storeKey(*it);
        store_->deleteKey(root, key);
        store_->pruneEmptyKeys(root, key);
    }
}

void Uninstaller::removeAssociations() {
    auto records = list(logsections::Associations);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const auto f = fields(*it, 5);  // mimeapps.list, type, launcher, existed before, former default
        std::string text;
        if (!base::posixio::readWholeFile(f[0], text)) continue;
        // Only a default that is still ours is given back.
        if (defaultApplication(text, f[1]).value_or("") != f[2]) continue;
        try {
            // The former default is written back. The flag passed is true when the logged
            // existed-before field is "0".
            rewriteUserFile(f[0], withDefaultApplication(text, f[1], f[4]), f[3] == "0");
        } catch (const std::exception&) {
            leave(f[0]);
        }
    }
}

void Uninstaller::removeFiles() {
    std::vector<std::pair<std::string, std::string>> files = log_.sectionValues(logsections::Files);
    // Sorted by numeric key, with a non-numeric key counted as 0, and then removed newest first.
    std::stable_sort(files.begin(), files.end(), [](auto& a, auto& b) {
        return base::IniFile::parseInteger(a.first).value_or(0) < base::IniFile::parseInteger(b.first).value_or(0);
    });
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        const auto& [key, path] = *it;
        // The log itself and files that are already gone are skipped.
        if (path == logPath_ || !exists(path)) continue;
        const auto stamp = stamps_.value(logsections::FileStamps, key);
        // A file without a stamp is asked about too: nothing says it is as installed.
        if (!stamp || fileStamp(path) != *stamp) {
            const std::string question = "The file \"" + path +
                                         "\" has changed since it was installed.\n\nDo you want to remove it anyway?";
            // Answering no keeps the file and records it as left behind; the log's message 0 is
            // passed with the question.
            if (!prompts_.yesNo(message(0), question)) {
                leave(path);
                continue;
            }
        }
        if (::unlink(path.c_str()) != 0) leave(path);
    }
    // The log goes last: until then a second run can still finish the work.
    if (logPath_.empty()) return;
    ::unlink(stampsPath().c_str());
    ::unlink(logPath_.c_str());
}

// Folders are removed newest first, so inner folders created later go before their parents.
void Uninstaller::removeFolders() {
    auto folders = list(logsections::Folders);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        const std::string& folder = *it;
        clearGeneratedFiles(folder);
        // A folder that is already missing counts as removed.
        if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) continue;
        leave(folder);
        std::error_code ec;
        std::vector<std::string> inside;
        // Entries are sorted for a stable report; a listing error leaves the list empty.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) inside.push_back(entry.path());
        std::sort(inside.begin(), inside.end());
        // What keeps it, unless it is listed already (a kept file, a folder of its own).
        auto& left = outcome_.leftBehind;
        for (const std::string& path : inside)
            if (std::find(folders.begin(), folders.end(), path) == folders.end() &&
                std::find(left.begin(), left.end(), path) == left.end())
                leave(path);
    }
}

void Uninstaller::removeUninstallEntry() {
    // The entry key and its emptied parents go in one batch; a failure records the full
    // HKEY_LOCAL_MACHINE path.
    const std::string key = uninstallEntryKey(log_.readString(logsections::General, "AppName", ""));
    try {
        store_->batch([&] {
            store_->deleteKey(RegistryRoot::LocalMachine, key);
            store_->pruneEmptyKeys(RegistryRoot::LocalMachine, key);
        });
    } catch (const std::exception&) {
        leave("HKEY_LOCAL_MACHINE\\" + key);
    }
}

}  // namespace setup
