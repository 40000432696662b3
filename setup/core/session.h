#pragma once
// One run of the setup program, without its window: the unpacked package,
// the script, the language file, the registry store, the script variables and
// the wizard's fields that placeholders read. The window drives it and shows
// what it holds; the setup data folder goes when the session finishes (at the
// latest when it is destroyed).
#include "setup/core/environment.h"
#include "setup/core/langfile.h"
#include "setup/core/package.h"
#include "setup/core/placeholders.h"
#include "setup/core/registrystore.h"
#include "setup/core/script.h"
#include "setup/core/knownfolders.h"
#include "setup/core/systemplaceholders.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace setup {

class SetupSession {
public:
    struct Options {
        SetupEnvironment environment;
        int systemLanguageId = 0;
        std::function<std::string()> shortDate;
    };

    explicit SetupSession(Options options);
    ~SetupSession();
    SetupSession(const SetupSession&) = delete;
    SetupSession& operator=(const SetupSession&) = delete;

    // Unpacks the setup data of the package exePath into a new setup data
    // folder in the environment's temporary folder. Throws PackageError (code 1).
    void unpack(const std::string& exePath);
    // Opens the script, prefills the user name, evaluates the variables and
    // loads the preselected language. Throws PackageError (code 0) when the
    // setup data holds no language file.
    void readScriptAndLanguage();

    // The language list, the name preselected at start-up, and a language change.
    const std::vector<std::string>& languages() const { return languages_; }
    const std::string& preselectedLanguage() const { return preselected_; }
    void loadLanguage(const std::string& name);

    void evaluateVariables();
    std::string expand(std::string_view text) const;
    // A language text passed through ExpandPlaceholders.
    std::string expandedText(std::string_view section, int key) const;

    // Releases the language file and removes the setup data folder; runs once.
    void finish();

    const SetupData& data() const { return data_; }
    const SetupScript& script() const { return script_; }
    const LanguageFile& language() const { return language_; }
    const RegistryStore& registry() const { return *registry_; }
    RegistryStore& registry() { return *registry_; }
    const VariableList& variables() const { return variables_; }
    WizardFields& wizard() { return wizard_; }
    const SpecialFolders& folders() const { return folders_; }
    const SetupEnvironment& environment() const { return options_.environment; }
    std::string setupFile(const std::string& name) const;

private:
    Options options_;
    SpecialFolders folders_;
    std::unique_ptr<RegistryStore> registry_;
    SetupData data_;
    SetupScript script_;
    LanguageFile language_;
    WizardFields wizard_;
    VariableList variables_;
    std::unique_ptr<SystemPlaceholders> placeholders_;
    std::vector<std::string> languages_;
    std::string preselected_;
    bool finished_ = false;
};

}  // namespace setup
