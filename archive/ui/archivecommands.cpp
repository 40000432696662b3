#include "archive/ui/archivecommands.h"

namespace orvo::archive {

void registerCommands(base::CommandRegistry& registry) {
    using base::Command;
    // Their work comes with the archive commands themselves.
    for (Command c : {Command::Zip, Command::MakeExe, Command::Unzip, Command::UnPackWithout, Command::UnPackWith,
                      Command::AddToZip})
        registry.placeholder(c);
}

}  // namespace orvo::archive
