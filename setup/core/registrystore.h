#pragma once
// Setup's registry: one INI file per root, a section per key path, a line per
// value. Key and value names compare without regard to case; a key exists when
// its section does (empty sections are kept). HKEY_CURRENT_USER lives in the
// user's configuration folder. The machine-wide roots are system files when
// Setup runs as root; otherwise reads merge a per-user overlay over the system
// file and writes go to the overlay.
//
// Every change loads the file afresh, changes it and replaces it through a
// temporary file and a rename, under an exclusive lock on "<folder>/.lock":
// a crash mid-write leaves the old file whole, and two Setups never lose each
// other's changes. A batch (one installation step) takes the lock and loads
// the file once, and saves it once at its end. A file that cannot be read is
// an error (RegistryError naming the reason), never taken for an empty one,
// so nothing is saved over it. A few well-known Windows values are
// synthesised when the store has none (program folders, shell folders, the
// registered owner).
#include "base/inifile.h"
#include "setup/core/environment.h"
#include "setup/core/regvalue.h"
#include "setup/core/scriptentries.h"
#include "setup/core/knownfolders.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RegistryStore {
public:
    explicit RegistryStore(const SetupEnvironment& env);
    ~RegistryStore();

    // Runs `changes` (any reads and changes of this store) as one batch: each
    // file they touch is locked and loaded once, and saved once when they end,
    // also when they throw (what was changed before stays, as it would
    // without the batch). A batch inside a batch is part of it.
    void batch(const std::function<void()>& changes);

    bool keyExists(RegistryRoot root, std::string_view key) const;
    std::optional<RegValue> readValue(RegistryRoot root, std::string_view key, std::string_view name) const;
    // Names of the direct sub-keys and of the values ("" = default value).
    std::vector<std::string> subKeys(RegistryRoot root, std::string_view key) const;
    std::vector<std::string> valueNames(RegistryRoot root, std::string_view key) const;

    // Creates the key and its missing parents. Throws RegistryError.
    void createKey(RegistryRoot root, std::string_view key);
    // Writes a value, creating the key. An existing value is replaced only with
    // replaceExisting; returns whether the value was written. Throws RegistryError.
    bool writeValue(RegistryRoot root, std::string_view key, std::string_view name, const RegValue& value,
                    bool replaceExisting = true);
    // Both return whether something was removed. deleteKey removes the sub-keys too.
    // Only the file that changes go to is touched: without root rights, a key of
    // the system file beneath stays visible.
    bool deleteValue(RegistryRoot root, std::string_view key, std::string_view name);
    bool deleteKey(RegistryRoot root, std::string_view key);
    // Removes the key, then each parent in turn, while it holds no value and
    // no sub-key in the file changes go to (what an uninstaller leaves behind
    // of the levels above its own keys).
    void pruneEmptyKeys(RegistryRoot root, std::string_view key);
    // Removes the files of the roots that hold no key any more, and their
    // folder when nothing else is left in it. Not inside a batch.
    void dropEmptyFiles();

    // The file that changes to a root go to, and the system file read beneath it (or "").
    std::string writeFile(RegistryRoot root) const;
    std::string underlyingFile(RegistryRoot root) const;

private:
    struct Batch;
    // The file as stored (or as the batch holds it); `scratch` keeps a loaded copy.
    const base::IniFile& fileForRead(const std::string& path, base::IniFile& scratch) const;
    std::optional<RegValue> synthesised(RegistryRoot root, std::string_view key, std::string_view name) const;
    std::vector<std::string> synthesisedNames(RegistryRoot root, std::string_view key) const;
    bool synthesisedKey(RegistryRoot root, std::string_view key) const;
    template <class Change>
    bool change(RegistryRoot root, Change&& fn);
    bool writeFileMayHold(RegistryRoot root) const;

    SetupEnvironment env_;
    SpecialFolders folders_;
    std::unique_ptr<Batch> batch_;
};

}  // namespace setup
