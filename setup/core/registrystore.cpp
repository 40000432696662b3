/*
 * Keeps registry keys and values in INI files and answers reads in layers: first the file that
 * changes go to, then the system file beneath it, then a fixed set of synthesised Windows keys and
 * values. Every public method first normalises the key path with normalKey and checks it with
 * usableKey; readers answer "nothing" for an unusable key, while writers throw RegistryError.
 * Reads load their file into a scratch IniFile, or use the copy a running batch holds. Every
 * change goes through change(), whose callback edits the file and returns whether it changed
 * anything; only then is the file saved, either at once under a folder lock or at the end of the
 * batch.
 */
#include "setup/core/registrystore.h"

#include "base/errors.h"
#include "base/inifile.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <algorithm>
#include <exception>
#include <map>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

using base::IniFile;
using base::utf8::equalsNoCase;

// Keys that are treated as always present under the local machine or current user root, some of
// them with synthesised values.
constexpr const char* kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kNtCurrentVersion = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kSessionEnvironment = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// "\a\\b\" -> "a\b": empty components dropped.
std::string normalKey(std::string_view key) {
    std::string out;
    size_t i = 0;
    while (i < key.size()) {
        size_t j = key.find('\\', i);
        if (j == std::string_view::npos) j = key.size();
        if (j > i) {
            if (!out.empty()) out += '\\';
            out.append(key.substr(i, j - i));
        }
        i = j + 1;
    }
    return out;
}

// Key paths become section names: no "]", no control characters, no blanks
// at either end (the INI reader trims them).
bool usableKey(std::string_view key) {
    // The empty key, which is the root, passes.
    if (!key.empty() && (key.front() == ' ' || key.back() == ' ' || key.front() == '\t' || key.back() == '\t'))
        return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == ']' || c == 0x7f) return false;
    return true;
}

// The lower-cased form, used for case-insensitive prefix tests on section names.
std::string folded(std::string_view s) { return base::utf8::toLower(s); }

// Loads a store file into `ini`; one that exists but cannot be read is an error.
void loadInto(IniFile& ini, const std::string& path) {
    // With no file, the scratch is cleared, so a file loaded into it by an earlier call is not
    // read as this one.
    if (path.empty()) {
        ini.clear();
        return;
    }
    const base::posixio::ReadResult read = ini.load(path);
    // Only a failed read throws, so a file that exists but cannot be read is never replaced by an
    // empty one.
    if (read.failed()) throw RegistryError(path + ": could not be read: " + read.reason);
}

std::optional<RegValue> valueIn(const IniFile& ini, const std::string& key, std::string_view name) {
    if (!ini.sectionExists(key)) return std::nullopt;
    for (const auto& [stored, data] : ini.sectionValues(key))
        if (equalsNoCase(decodeValueName(stored), name)) return decodeRegValue(data);
    return std::nullopt;
}

// The stored key line of a value, if any (the name as written in the file).
std::optional<std::string> storedNameIn(const IniFile& ini, const std::string& key, std::string_view name) {
    for (const std::string& stored : ini.keys(key))
        if (equalsNoCase(decodeValueName(stored), name)) return stored;
    return std::nullopt;
}

// Compares without regard to case; the first spelling and position win, so overlay names come
// before those of the system file.
void addUnique(std::vector<std::string>& list, const std::string& item) {
    for (const std::string& s : list)
        if (equalsNoCase(s, item)) return;
    list.push_back(item);
}

// Holds an exclusive flock on the folder's ".lock" file for its whole lifetime, creating the
// folder and the file (mode 0600, no symbolic link followed) when needed; flock waits for any
// other holder and is retried when a signal interrupts it.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        if (!base::posixio::makePath(folder))
            throw RegistryError(folder + ": " + base::posixio::errnoText(errno));
        const std::string path = base::pathrules::join(folder, ".lock");
        fd_.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd_) throw RegistryError(path + ": " + base::posixio::errnoText(errno));
        while (::flock(fd_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) throw RegistryError(path + ": " + base::posixio::errnoText(errno));
        }
    }
    ~FolderLock() { ::flock(fd_.get(), LOCK_UN); }

private:
    base::posixio::UniqueFd fd_;
};

}  // namespace

// The files a batch holds: each locked (its folder) and loaded once.
struct RegistryStore::Batch {
    struct File {
        IniFile ini{IniFile::Mode::Memory};
        bool changed = false;
    };
    // The locks stay held until the batch is destroyed, so every folder the batch changed stays
    // locked to its end.
    std::map<std::string, std::unique_ptr<FolderLock>> locks;  // by folder
    std::map<std::string, File> files;                         // by path

    // The lock is taken before the lookup: a new lock evicts copies read before it, so a change
    // never edits a stale copy.
    File& open(const std::string& path, bool forChange) {
        if (forChange) lock(path);
        auto it = files.find(path);
        if (it != files.end()) return it->second;
        File& f = files[path];
        try {
            loadInto(f.ini, path);
        } catch (...) {
            // A failed load leaves no empty entry behind, so a later open retries instead of
            // reading an empty file.
            files.erase(path);
            throw;
        }
        return f;
    }
    void lock(const std::string& path) {
        const std::string folder = base::pathrules::parentOf(path);
        if (locks.count(folder)) return;
        locks.emplace(folder, std::make_unique<FolderLock>(folder));
        // What was read there before the lock may have changed since: read it again.
        std::erase_if(files, [&](const auto& f) { return base::pathrules::parentOf(f.first) == folder; });
    }
    // Saves every changed file; the first failure is raised after the others were tried.
    void save() {
        // Only IoError is collected; any other exception leaves at once.
        std::exception_ptr failure;
        for (auto& [path, f] : files) {
            if (!f.changed) continue;
            try {
                f.ini.save(path);
            } catch (const base::IoError& e) {
                if (!failure) failure = std::make_exception_ptr(RegistryError(e.what()));
            }
        }
        if (failure) std::rethrow_exception(failure);
    }
};

RegistryStore::RegistryStore(const SetupEnvironment& env) : env_(env), folders_(SpecialFolders::from(env)) {}

RegistryStore::~RegistryStore() = default;

void RegistryStore::batch(const std::function<void()>& changes) {
    // A nested batch just runs inside the outer one, which saves at its own end.
    if (batch_) {
        changes();
        return;
    }
    batch_ = std::make_unique<Batch>();
    try {
        changes();
    } catch (...) {
        // What was changed before the throw is kept; a save failure here is swallowed so that the
        // original exception is the one raised, and resetting batch_ releases the locks.
        try {
            batch_->save();
        } catch (...) {
        }
        batch_.reset();
        throw;
    }
    // batch_ is emptied before saving, so a failing save does not leave the store in batch mode;
    // the locks are released when done is destroyed.
    std::unique_ptr<Batch> done = std::move(batch_);
    done->save();
}

const IniFile& RegistryStore::fileForRead(const std::string& path, IniFile& scratch) const {
    // An empty path goes on to loadInto, which clears the scratch.
    if (batch_ && !path.empty()) return batch_->open(path, false).ini;
    loadInto(scratch, path);
    return scratch;
}

// CurrentUser goes to <xdgConfigHome>/setup-registry; other roots go to systemRegistryFolder when
// running as root, else to <xdgDataHome>/setup-registry; each file is "<root name>.reg".
std::string RegistryStore::writeFile(RegistryRoot root) const {
    const std::string name = std::string(registryRootName(root)) + ".reg";
    if (root == RegistryRoot::CurrentUser)
        return base::pathrules::join(base::pathrules::join(env_.xdgConfigHome, "setup-registry"), name);
    if (env_.isRoot) return base::pathrules::join(env_.systemRegistryFolder, name);
    return base::pathrules::join(base::pathrules::join(env_.xdgDataHome, "setup-registry"), name);
}

std::string RegistryStore::underlyingFile(RegistryRoot root) const {
    // "" means nothing lies beneath: this is so for the current user, and for root, whose writes
    // already go to the system file.
    if (root == RegistryRoot::CurrentUser || env_.isRoot) return {};
    return base::pathrules::join(env_.systemRegistryFolder, std::string(registryRootName(root)) + ".reg");
}

// The keys every Windows registry has, and their parents, exist here too: an
// entry below them never records them as its own, so its uninstaller never
// takes them (and every other product's keys in them) away.
bool RegistryStore::synthesisedKey(RegistryRoot root, std::string_view key) const {
    // True when key equals known or is one of its parents, matched without regard to case up to a
    // backslash: "SOFTWARE\Microsoft" lies within kCurrentVersion, but "SOFTWARE\Micro" does not.
    auto within = [&](std::string_view known) {
        return equalsNoCase(key, known) ||
               (key.size() < known.size() && known[key.size()] == '\\' && equalsNoCase(key, known.substr(0, key.size())));
    };
    if (root == RegistryRoot::LocalMachine)
        return within(kCurrentVersion) || within(kNtCurrentVersion) || within(kShellFolders) ||
               within(kSessionEnvironment) || within("HARDWARE");
    if (root == RegistryRoot::CurrentUser)
        return within(kShellFolders) || within("Control Panel\\Desktop") || within("Environment");
    return false;
}

// These must be the names synthesised() answers for the same key, so that valueNames lists them.
std::vector<std::string> RegistryStore::synthesisedNames(RegistryRoot root, std::string_view key) const {
    if (root == RegistryRoot::LocalMachine) {
        if (equalsNoCase(key, kCurrentVersion)) return {"ProgramFilesDir", "ProgramFilesDir (x86)", "CommonFilesDir"};
        if (equalsNoCase(key, kNtCurrentVersion)) return {"RegisteredOwner", "RegisteredOrganization"};
        if (equalsNoCase(key, kShellFolders)) return {"Common AppData", "Common Documents", "Common Templates"};
    }
    if (root == RegistryRoot::CurrentUser && equalsNoCase(key, kShellFolders))
        return {"AppData", "Local AppData", "Local Settings"};
    return {};
}

std::optional<RegValue> RegistryStore::synthesised(RegistryRoot root, std::string_view key,
                                                   std::string_view name) const {
    auto is = [&](const char* k, const char* n) { return equalsNoCase(key, k) && equalsNoCase(name, n); };
    if (root == RegistryRoot::LocalMachine) {
        if (is(kCurrentVersion, "ProgramFilesDir") || is(kCurrentVersion, "ProgramFilesDir (x86)"))
            return RegValue::sz(folders_.programFiles);
        if (is(kCurrentVersion, "CommonFilesDir")) return RegValue::sz(folders_.commonFiles);
        if (is(kNtCurrentVersion, "RegisteredOwner")) return RegValue::sz(env_.userFullName);
        // Always an empty string.
        if (is(kNtCurrentVersion, "RegisteredOrganization")) return RegValue::sz("");
        if (is(kShellFolders, "Common AppData")) return RegValue::sz(folders_.commonAppData);
        if (is(kShellFolders, "Common Documents")) return RegValue::sz(folders_.commonMyDocuments);
        if (is(kShellFolders, "Common Templates")) return RegValue::sz(folders_.commonTemplates);
    }
    if (root == RegistryRoot::CurrentUser) {
        if (is(kShellFolders, "AppData")) return RegValue::sz(folders_.appData);
        if (is(kShellFolders, "Local AppData") || is(kShellFolders, "Local Settings"))
            return RegValue::sz(folders_.localAppData);
    }
    return std::nullopt;
}

bool RegistryStore::keyExists(RegistryRoot root, std::string_view key) const {
    const std::string k = normalKey(key);
    // Reads never throw over a key name the store cannot hold; such a key simply does not exist.
    if (!usableKey(k)) return false;
    IniFile scratch;
    // Both calls share scratch; || tests the first file before the second call reloads it.
    if (fileForRead(writeFile(root), scratch).sectionExists(k) || fileForRead(underlyingFile(root), scratch).sectionExists(k))
        return true;
    return synthesisedKey(root, k);
}

std::optional<RegValue> RegistryStore::readValue(RegistryRoot root, std::string_view key,
                                                 std::string_view name) const {
    const std::string k = normalKey(key);
    if (!usableKey(k)) return std::nullopt;
    IniFile scratch;
    const IniFile& top = fileForRead(writeFile(root), scratch);
    if (top.sectionExists(k)) {
        // A value in the overlay wins; an overlay section without the name falls through to the
        // system file.
        if (storedNameIn(top, k, name)) return valueIn(top, k, name);
    }
    // Outside a batch this reloads scratch, so top no longer holds the overlay.
    const IniFile& below = fileForRead(underlyingFile(root), scratch);
    if (below.sectionExists(k) && storedNameIn(below, k, name)) return valueIn(below, k, name);
    // A stored value in either file takes precedence over a synthesised one.
    return synthesised(root, k, name);
}

std::vector<std::string> RegistryStore::subKeys(RegistryRoot root, std::string_view key) const {
    const std::string k = normalKey(key);
    // For "A" with sections "a\B\C" and "A\b", the rests "B\C" and "b" give the single name "B".
    const std::string prefix = k.empty() ? std::string() : folded(k) + "\\";
    std::vector<std::string> out;
    for (const std::string& file : {writeFile(root), underlyingFile(root)}) {
        if (file.empty()) continue;
        IniFile scratch;
        for (const std::string& section : fileForRead(file, scratch).sections()) {
            // A section counts only if it starts with the folded prefix and reaches past it.
            if (folded(section).rfind(prefix, 0) != 0 || section.size() <= prefix.size()) continue;
            std::string rest = section.substr(prefix.size());
            addUnique(out, rest.substr(0, rest.find('\\')));
        }
    }
    return out;
}

std::vector<std::string> RegistryStore::valueNames(RegistryRoot root, std::string_view key) const {
    const std::string k = normalKey(key);
    std::vector<std::string> out;
    for (const std::string& file : {writeFile(root), underlyingFile(root)}) {
        if (file.empty()) continue;
        IniFile scratch;
        for (const std::string& stored : fileForRead(file, scratch).keys(k)) addUnique(out, decodeValueName(stored));
    }
    // Synthesised names come last, and only those not already stored.
    for (const std::string& name : synthesisedNames(root, k)) addUnique(out, name);
    return out;
}

template <class Change>
bool RegistryStore::change(RegistryRoot root, Change&& fn) {
    const std::string file = writeFile(root);
    if (batch_) {
        Batch::File& open = batch_->open(file, true);
        if (!fn(open.ini)) return false;
        open.changed = true;
        return true;
    }
    // The lock is taken before loading, so the file saved is the one just read plus this change.
    FolderLock lock(base::pathrules::parentOf(file));
    IniFile ini(IniFile::Mode::Memory);
    loadInto(ini, file);
    if (!fn(ini)) return false;
    try {
        ini.save(file);
    } catch (const base::IoError& e) {
        // Callers only ever see RegistryError.
        throw RegistryError(e.what());
    }
    return true;
}

namespace {

// "A\B\C" adds "A", "A\B" and "A\B\C", so every level is its own section and keyExists finds it.
void addKeyWithParents(IniFile& ini, const std::string& key) {
    size_t at = 0;
    while ((at = key.find('\\', at)) != std::string::npos) {
        ini.addSection(key.substr(0, at));
        ++at;
    }
    ini.addSection(key);
}

// Writers reject an unusable key loudly, whereas readers just see no key.
void checkKey(const std::string& key) {
    if (!usableKey(key)) throw RegistryError("registry key name not allowed: " + key);
}

}  // namespace

void RegistryStore::createKey(RegistryRoot root, std::string_view key) {
    const std::string k = normalKey(key);
    checkKey(k);
    change(root, [&](IniFile& ini) {
        // A key that already exists means nothing is saved.
        if (ini.sectionExists(k)) return false;
        addKeyWithParents(ini, k);
        return true;
    });
}

bool RegistryStore::writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                               const RegValue& value, bool replaceExisting) {
    const std::string k = normalKey(key);
    checkKey(k);
    // This first check uses readValue, which also sees the system file and synthesised values; the
    // callback repeats the check against the freshly locked file.
    if (!replaceExisting && readValue(root, k, name)) return false;
    return change(root, [&](IniFile& ini) {
        auto existing = storedNameIn(ini, k, name);
        if (existing && !replaceExisting) return false;
        addKeyWithParents(ini, k);
        // The name keeps its first stored spelling; a new name is encoded.
        ini.writeString(k, existing ? *existing : encodeValueName(name), encodeRegValue(value));
        return true;
    });
}

// Whether the file changes to a root go to may hold anything: removing from
// one that is not there must not create its folder and lock.
bool RegistryStore::writeFileMayHold(RegistryRoot root) const {
    const std::string file = writeFile(root);
    struct stat st{};
    // A file already loaded in the batch counts even before it is saved; lstat does not follow a
    // link at that path.
    return (batch_ && batch_->files.count(file)) || ::lstat(file.c_str(), &st) == 0;
}

bool RegistryStore::deleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    const std::string k = normalKey(key);
    if (!usableKey(k) || !writeFileMayHold(root)) return false;
    return change(root, [&](IniFile& ini) {
        auto existing = storedNameIn(ini, k, name);
        if (!existing) return false;
        ini.deleteKey(k, *existing);
        return true;
    });
}

bool RegistryStore::deleteKey(RegistryRoot root, std::string_view key) {
    const std::string k = normalKey(key);
    // The root itself cannot be deleted.
    if (!usableKey(k) || k.empty() || !writeFileMayHold(root)) return false;
    // Because the prefix ends in a backslash, deleting "A\B" takes "a\b" and "A\B\C" but leaves
    // "A\BC".
    const std::string prefix = folded(k) + "\\";
    return change(root, [&](IniFile& ini) {
        bool removed = false;
        for (const std::string& section : ini.sections()) {
            const std::string f = folded(section);
            if (f == folded(k) || f.rfind(prefix, 0) == 0) {
                ini.eraseSection(section);
                removed = true;
            }
        }
        return removed;
    });
}

// With "A", "A\B" and "A\B\C" all empty, this removes "A\B\C", then "A\B", then "A"; if "A\B"
// holds a value, only "A\B\C" goes. A level missing from the file is passed over and the walk
// continues upward.
void RegistryStore::pruneEmptyKeys(RegistryRoot root, std::string_view key) {
    std::string k = normalKey(key);
    if (!usableKey(k) || k.empty() || !writeFileMayHold(root)) return;
    change(root, [&](IniFile& ini) {
        bool removed = false;
        auto hasSubKey = [&](const std::string& parent) {
            const std::string prefix = folded(parent) + "\\";
            for (const std::string& section : ini.sections())
                if (folded(section).rfind(prefix, 0) == 0) return true;
            return false;
        };
        for (;;) {
            if (ini.sectionExists(k)) {
                // The first level that still holds something ends the walk, and the levels above
                // it stay untouched.
                if (!ini.keys(k).empty() || hasSubKey(k)) break;
                ini.eraseSection(k);
                removed = true;
            }
            const size_t slash = k.rfind('\\');
            if (slash == std::string::npos) break;
            k.resize(slash);
        }
        return removed;
    });
}

// Works on the write file of each of the four roots, each under its own lock.
void RegistryStore::dropEmptyFiles() {
    for (RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine,
                              RegistryRoot::Users}) {
        const std::string file = writeFile(root);
        const std::string folder = base::pathrules::parentOf(file);
        struct stat st{};
        // A root whose file does not exist is skipped.
        if (::stat(file.c_str(), &st) != 0) continue;
        {
            // The lock covers both the check and the unlink, so another Setup cannot write between
            // them; leaving the block releases the lock before the folder is examined.
            FolderLock lock(folder);
            IniFile ini(IniFile::Mode::Memory);
            loadInto(ini, file);
            // Any section, even an empty one, is a key, so the file stays.
            if (!ini.sections().empty()) continue;
            ::unlink(file.c_str());
        }
        // The lock file goes last, and only with the folder: nothing else may be in it.
        std::error_code ec;
        bool onlyLock = true;
        // If the folder cannot be opened, ec is set and the folder stays.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename() != ".lock") onlyLock = false;
        // rmdir leaves in place a folder that is not empty.
        if (!ec && onlyLock) {
            ::unlink(base::pathrules::join(folder, ".lock").c_str());
            ::rmdir(folder.c_str());
        }
    }
}

}  // namespace setup
