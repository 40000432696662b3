#pragma once
// The file panes' share of the window's commands: navigation, favourites,
// view options and the file commands on the primary selection.
#include "base/commandregistry.h"

#include <optional>

namespace panes {

class FavoritesBar;
class FilePane;
enum class PaneCommand;

struct PaneCommandContext {
    FilePane& primary;
    FilePane& extra;
    FavoritesBar& favorites;
};

void registerCommands(base::CommandRegistry& registry, const PaneCommandContext& context);

// Applies the check marks of the View menu's pane options to both panes.
void applyViewOptions(base::CommandRegistry& registry, const PaneCommandContext& context);
// Checks the view-style command that matches the primary pane.
void syncViewStyleChecks(base::CommandRegistry& registry, const FilePane& primary);

// The window command a pane's key asks for; none for the shell's own menu.
std::optional<base::Command> commandFor(PaneCommand c);

}  // namespace panes
