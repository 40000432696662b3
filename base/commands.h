#pragma once
// Command ids, menu ids and the rows of the command list (commandlist.h):
// code names a command by its id, so a misspelt command does not compile.
#include "base/commandlist.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace base {

#define ORVO_IGNORE_MENU(id, name, title, parent)
#define ORVO_IGNORE_COMMAND(id, name, caption, hint, checkable, menu)
#define ORVO_IGNORE_SEPARATOR(name, menu)
#define ORVO_IGNORE_ENTRY(id, name, caption, hint, menu)
#define ORVO_IGNORE_BUTTON(id, name, caption, hint, toolbar)
#define ORVO_IGNORE_KEY(id, keys)

enum class Command : std::uint16_t {
#define ORVO_COMMAND_ID(id, name, caption, hint, checkable, menu) id,
    ORVO_COMMAND_LIST(ORVO_IGNORE_MENU, ORVO_COMMAND_ID, ORVO_IGNORE_SEPARATOR, ORVO_IGNORE_ENTRY,
                      ORVO_IGNORE_BUTTON, ORVO_IGNORE_KEY)
#undef ORVO_COMMAND_ID
};

// Menus, plus four places that are not menus of the list: no menu at all,
// the file manager's menu bar, the Text Editor page's menu bar, and a pop-up
// a widget owns and hands over.
enum class MenuId : std::uint8_t {
    None,
    FileManagerBar,
    EditorBar,
    Supplied,
#define ORVO_MENU_ID(id, name, title, parent) id,
    ORVO_COMMAND_LIST(ORVO_MENU_ID, ORVO_IGNORE_COMMAND, ORVO_IGNORE_SEPARATOR, ORVO_IGNORE_ENTRY,
                      ORVO_IGNORE_BUTTON, ORVO_IGNORE_KEY)
#undef ORVO_MENU_ID
};

inline constexpr std::size_t kCommandCount = 0
#define ORVO_COUNT_COMMAND(id, name, caption, hint, checkable, menu) +1
    ORVO_COMMAND_LIST(ORVO_IGNORE_MENU, ORVO_COUNT_COMMAND, ORVO_IGNORE_SEPARATOR, ORVO_IGNORE_ENTRY,
                      ORVO_IGNORE_BUTTON, ORVO_IGNORE_KEY)
#undef ORVO_COUNT_COMMAND
    ;

inline std::size_t indexOf(Command c) { return std::size_t(c); }

// One row of the list, in list order.
struct CommandRow {
    enum class Kind : std::uint8_t { Menu, Command, Separator, Entry, Button, Key };
    Kind kind;
    Command command;   // Command, Entry, Button, Key
    MenuId menu;       // Menu: the menu itself; Command, Separator, Entry: the menu it sits in
    MenuId parent;     // Menu: where the menu sits
    const char* objectName;
    const char* caption;  // Menu: its title; Key: the key sequence
    const char* hint;     // "short|long" or one text for both; Entry: empty takes the command's
    bool checkable;
    const char* toolbar;  // Button
};

const std::vector<CommandRow>& commandRows();
// The Command row of `c`.
const CommandRow& commandInfo(Command c);
// Every command, in list order.
const std::vector<Command>& allCommands();

}  // namespace base
