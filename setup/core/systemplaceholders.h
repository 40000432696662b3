#pragma once
// The values of the built-in placeholders on this system: special folders,
// registry store values, the script's product keys, the wizard's current
// fields and the running setup's own facts. Values are computed at each call,
// so a text expands with the wizard's fields as they are at that moment.
#include "setup/core/placeholders.h"
#include "setup/core/registrystore.h"
#include "setup/core/script.h"
#include "setup/core/knownfolders.h"

#include <functional>
#include <string>

namespace setup {

// The wizard's fields that placeholders read (owned by the wizard).
struct WizardFields {
    std::string installDir;    // destination folder currently shown
    std::string programGroup;  // program group text
    std::string userName, userCompany, customUserInfo;
    std::string language;      // selected language name
    std::string lng, lngId;    // [Info] lng and id of the current language file
};

struct RunFacts {
    std::string setupExe;       // full path of the running setup executable
    std::string setupTempDir;   // the setup data folder
    int systemLanguageId = 0;   // Windows language identifier of the system
    std::function<std::string()> shortDate;  // today in the user's short date format
};

class SystemPlaceholders : public PlaceholderSource {
public:
    SystemPlaceholders(const SetupScript& script, const RegistryStore& registry, const SpecialFolders& folders,
                       const WizardFields& wizard, RunFacts facts)
        : script_(script), registry_(registry), folders_(folders), wizard_(wizard), facts_(std::move(facts)) {}

    std::optional<std::string> PlaceholderValue(std::string_view placeholder) const override;

private:
    std::optional<std::string> raw(std::string_view placeholder) const;
    std::string registryText(RegistryRoot root, const char* key, const char* name) const;

    const SetupScript& script_;
    const RegistryStore& registry_;
    const SpecialFolders& folders_;
    const WizardFields& wizard_;
    RunFacts facts_;
};

}  // namespace setup
