/*
 * Fills the variable list from the script's [Variables] entries in file order. Each entry's
 * default, key and value name are expanded against the variables already added, so an entry can
 * use only those before it. A stored registry value replaces the default only when the key exists
 * and the value's kind matches the entry.
 */
#include "setup/core/variables.h"

#include "setup/core/scriptentries.h"

namespace setup {

void evaluateVariables(const SetupScript& script, const RegistryStore& registry, const PlaceholderSource& source,
                       VariableList& variables) {
    variables.clear();
    for (const VariableEntry& entry : variableEntries(script)) {
        std::string value = ExpandPlaceholders(entry.defaultValue, variables, source);
        const std::string key = ExpandPlaceholders(entry.path.key, variables, source);
        const std::string name = ExpandPlaceholders(entry.valueName, variables, source);
        if (registry.keyExists(entry.path.root, key)) {
            // A value of the other kind is a read error and keeps the default.
            if (auto stored = registry.readValue(entry.path.root, key, name)) {
                // A string entry takes any text value; a number entry takes only a DWORD. A
                // mismatch keeps the expanded default.
                if (entry.isString && stored->isText()) value = stored->text;
                else if (!entry.isString && stored->type == RegValue::Type::Dword)
                    value = std::to_string(int32_t(stored->dword));  // read as a signed integer
            }
        }
        variables.emplace_back(entry.name, std::move(value));
    }
}

}  // namespace setup
