#include "editor/ui/editorcommands.h"

namespace editor {

void registerCommands(base::CommandRegistry& registry) {
    // Its work comes with the editor.
    registry.placeholder(base::Command::TextEditor);
}

}  // namespace editor
