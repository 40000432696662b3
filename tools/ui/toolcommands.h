#pragma once
// The file tools' commands on the primary selection: date/time stamping,
// secure wipe, the file list report, multiple folders and new text files.
#include "base/commandregistry.h"

namespace tools {

void registerCommands(base::CommandRegistry& registry);

}  // namespace tools
