#include "tools/ui/toolcommands.h"

namespace tools {

void registerCommands(base::CommandRegistry& registry) {
    using base::Command;
    // Their work comes with the tools themselves.
    for (Command c : {Command::SetFileDateTime, Command::SaveListToFile, Command::WipeFile, Command::MultipleFolders,
                      Command::NewTextFile})
        registry.placeholder(c);
}

}  // namespace tools
