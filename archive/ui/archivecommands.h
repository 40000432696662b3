#pragma once
// The archive commands: zip, Make EXE, unzip, the two unpack commands and
// the editor's "Add to Zip File...".
#include "base/commandregistry.h"

namespace orvo::archive {

void registerCommands(base::CommandRegistry& registry);

}  // namespace orvo::archive
