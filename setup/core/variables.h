#pragma once
// Script variables from [Variables]: each one is a registry value or its
// default, evaluated in file order so a default may use the variables before it.
#include "setup/core/placeholders.h"
#include "setup/core/registrystore.h"
#include "setup/core/script.h"

namespace setup {

// Clears the list and evaluates every [Variables] entry into it.
void evaluateVariables(const SetupScript& script, const RegistryStore& registry, const PlaceholderSource& source,
                       VariableList& variables);

}  // namespace setup
