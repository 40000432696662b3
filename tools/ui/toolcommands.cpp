/*
 * Creates one FileTools object for the window and binds five registry commands to its methods,
 * each acting on the primary pane. The object is then returned for callers outside the registry.
 */
#include "tools/ui/toolcommands.h"

#include "tools/ui/filetools.h"
#include "tools/ui/toolhost.h"

namespace tools {

ui::FileTools& registerCommands(base::CommandRegistry& registry, QWidget* window, base::Prompts& prompts,
                                ToolHost& host) {
    using base::Command;
    auto* tools = new ui::FileTools(window, prompts, host);
    // The lambdas capture the raw pointer, so the object must outlive these handlers.
    registry.handle(Command::WipeFile, [tools] { tools->wipeFile(); });
    registry.handle(Command::SetFileDateTime, [tools] { tools->setDateTime(); });
    registry.handle(Command::SaveListToFile, [tools] { tools->saveListToFile(); });
    registry.handle(Command::MultipleFolders, [tools] { tools->multipleFolders(ToolPane::Primary); });
    registry.handle(Command::NewTextFile, [tools] { tools->newTextFile(ToolPane::Primary); });
    return *tools;
}

}  // namespace tools
