/*
 * Carries one setup run through its phases. The constructor builds the special folders and the
 * registry store from the environment; unpack extracts the package and only then creates the
 * placeholder source from the script, registry store, folders, wizard fields and run facts.
 * readScriptAndLanguage loads the script, prefills the name fields, evaluates the variables and
 * loads the preselected language. Until unpack has succeeded, expand returns text unchanged and
 * evaluateVariables does nothing. finish releases the language file and deletes the setup folder
 * once, and the destructor calls it.
 */
#include "setup/core/session.h"

#include "base/pathrules.h"
#include "setup/core/setupfolder.h"
#include "setup/core/variables.h"

namespace setup {

// folders_ and registry_ read options_.environment after it was moved in; this works only because
// options_ is declared before them, so reordering the members would hand them a moved-from object.
SetupSession::SetupSession(Options options)
    : options_(std::move(options)),
      folders_(SpecialFolders::from(options_.environment)),
      registry_(std::make_unique<RegistryStore>(options_.environment)) {}

// The setup folder is removed even when the window never calls finish; the finished_ guard makes
// the second call a no-op.
SetupSession::~SetupSession() { finish(); }

void SetupSession::unpack(const std::string& exePath) {
    // If unpacking throws, placeholders_ stays null, so expand keeps passing text through
    // unchanged.
    data_ = unpackSetupData(exePath, options_.environment.tempFolder);
    RunFacts facts{data_.exePath, data_.folder, options_.systemLanguageId, options_.shortDate};
    // Built here and not in the constructor because the run facts need the exe path and the folder
    // that unpacking produced.
    placeholders_ = std::make_unique<SystemPlaceholders>(script_, *registry_, folders_, wizard_, std::move(facts));
}

std::string SetupSession::setupFile(const std::string& name) const { return base::pathrules::join(data_.folder, name); }

void SetupSession::readScriptAndLanguage() {
    script_.load(setupFile(kScriptName));
    // Owner and organization are taken only when the value exists and is text; otherwise the
    // wizard fields keep what they held.
    if (auto owner = registry_->readValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                          "RegisteredOwner"))
        if (owner->isText()) wizard_.userName = owner->text;
    if (auto company = registry_->readValue(RegistryRoot::LocalMachine,
                                            "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOrganization"))
        if (company->isText()) wizard_.userCompany = company->text;
    // Runs after the script is loaded and the name fields are filled.
    evaluateVariables();

    languages_ = listLanguages(data_.folder);
    if (languages_.empty()) throw PackageError(0, "the setup data holds no language file");
    preselected_ = selectLanguage(languages_, data_.folder, script_.text(keys::DefaultLanguage),
                                  script_.flag(keys::AutoDetectLanguage), options_.systemLanguageId);
    loadLanguage(preselected_);
}

void SetupSession::loadLanguage(const std::string& name) {
    // The previous language file is released before the next one loads; the wizard's language
    // fields follow the file just loaded.
    language_.release();
    language_.load(data_.folder, name);
    wizard_.language = name;
    wizard_.lng = language_.lng();
    wizard_.lngId = language_.id();
}

void SetupSession::evaluateVariables() {
    if (placeholders_) setup::evaluateVariables(script_, *registry_, *placeholders_, variables_);
}

std::string SetupSession::expand(std::string_view text) const {
    if (!placeholders_) return std::string(text);
    return ExpandPlaceholders(text, variables_, *placeholders_);
}

std::string SetupSession::expandedText(std::string_view section, int key) const {
    return expand(language_.text(section, key));
}

void SetupSession::finish() {
    // finished_ is set before the work, so a failure during removal never leads to a second
    // attempt.
    if (finished_) return;
    finished_ = true;
    language_.release();
    // An empty folder means unpack never ran or failed, so there is nothing to delete.
    if (!data_.folder.empty()) RemoveSetupFolder(data_.folder);
}

}  // namespace setup
