#pragma once
// The uninstaller: reads an uninstall log ("Uninstall.ini") and the product's
// uninstall entry in the registry store, and removes what the log says the
// installation made, the last made first: the uninstall-time commands, login
// profile blocks and environment values, fonts and the wallpaper, INI values,
// store values and keys, file types, then files (one changed since it was
// installed only when the user agrees), folders (only when empty), the
// uninstall entry, and the commands that run after. What it cannot remove it
// lists in its outcome.
#include "base/inifile.h"
#include "base/prompts.h"
#include "setup/core/commandstarter.h"
#include "setup/core/environment.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace setup {

class UninstallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RegistryStore;

struct UninstallOutcome {
    std::vector<std::string> leftBehind;  // files, folders (with what is left in them), keys
};

class Uninstaller {
public:
    Uninstaller(const SetupEnvironment& env, base::Prompts& prompts, CommandStarter& commands);
    ~Uninstaller();

    // Reads the log. Throws UninstallError when it cannot be read.
    void load(const std::string& logPath);

    // The log's [Messages] texts ("%n" as a line break); key 0 is the caption.
    std::string message(int key) const;
    std::string installFolder() const;
    // A value of the log's [General] section, and one of its "1"/"0" flags.
    std::string generalValue(std::string_view key) const;
    bool flag(std::string_view key) const { return generalValue(key) == "1"; }
    // The uninstall entry's command of the product, if the store has one.
    std::string uninstallCommand() const;

    UninstallOutcome run();

private:
    std::vector<std::string> list(const char* section) const;  // values in key order
    std::string stampsPath() const;
    void removeLoginProfiles();
    void undoEnvironment();
    void undoOthers();
    void removeIniValues();
    void removeStoreItems();
    void removeAssociations();
    void removeFiles();
    void removeFolders();
    void removeUninstallEntry();
    void runCommands(const char* section);
    void leave(const std::string& what) { outcome_.leftBehind.push_back(what); }

    SetupEnvironment env_;
    base::Prompts& prompts_;
    CommandStarter& commands_;
    std::unique_ptr<RegistryStore> store_;
    base::IniFile log_{base::IniFile::Mode::PrivateProfile};
    base::IniFile stamps_{base::IniFile::Mode::PrivateProfile};
    std::string logPath_;
    UninstallOutcome outcome_;
};

}  // namespace setup
