#include "tools/ui/toolcommands.h"

#include "tools/ui/filetools.h"

namespace tools {

void registerCommands(base::CommandRegistry& registry, QWidget* window, base::Prompts& prompts, ToolHost& host) {
    using base::Command;
    auto* tools = new ui::FileTools(window, prompts, host);
    registry.handle(Command::WipeFile, [tools] { tools->wipeFile(); });
    registry.handle(Command::SetFileDateTime, [tools] { tools->setDateTime(); });
    registry.handle(Command::SaveListToFile, [tools] { tools->saveListToFile(); });
    registry.handle(Command::MultipleFolders, [tools] { tools->multipleFolders(); });
    registry.handle(Command::NewTextFile, [tools] { tools->newTextFile(); });
}

}  // namespace tools
