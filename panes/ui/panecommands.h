#pragma once
// The file panes' share of the window's commands: navigation, favourites,
// view options and the file commands on the primary selection.
#include "base/commandregistry.h"

#include <functional>
#include <optional>

class QWidget;
namespace base {
class Prompts;
}
namespace tools::browse {
class FolderAsker;
}

namespace panes {

class FavoritesBar;
class FileCommands;
class FilePane;
enum class PaneCommand;

struct PaneCommandContext {
    FilePane& primary;
    FilePane& extra;
    FavoritesBar& favorites;
};

// What the file commands need of the window.
struct FileCommandContext {
    base::Prompts& prompts;
    QWidget* window;
    // The browse dialog for "Copy to Folder" (null while there is none).
    std::function<tools::browse::FolderAsker*()> folderAsker;
};

// Returns the file commands (owned by the window) for the panes' own keys.
FileCommands* registerCommands(base::CommandRegistry& registry, const PaneCommandContext& context,
                               const FileCommandContext& files);

// Applies the check marks of the View menu's pane options to both panes.
void applyViewOptions(base::CommandRegistry& registry, const PaneCommandContext& context);
// Checks the view-style command that matches the primary pane.
void syncViewStyleChecks(base::CommandRegistry& registry, const FilePane& primary);

// The window command a pane's key asks for; none for the shell's own menu.
std::optional<base::Command> commandFor(PaneCommand c);

}  // namespace panes
