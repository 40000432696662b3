#pragma once
// The editor's share of the window's commands: opening the selected file in
// the Text Editor page.
#include "base/commandregistry.h"

namespace editor {

void registerCommands(base::CommandRegistry& registry);

}  // namespace editor
