/*
 * Expands the command list macro once into a table of rows that lives for the whole program, and
 * derives from it two more tables: the command ids in list order, and a lookup from each id to its
 * Command row. Each accessor builds its table on its first call through a function-local static.
 * The derived tables read commandRows, so its vector is already built when they need it, and the
 * row pointers they keep stay valid because that vector is never changed.
 */
#include "base/commands.h"

namespace base {

namespace {

using Kind = CommandRow::Kind;
constexpr bool Plain = false;
constexpr bool Check = true;

std::vector<CommandRow> buildRows() {
    using enum MenuId;
    std::vector<CommandRow> rows;
#define ORVO_ROW_MENU(id, name, title, parentMenu) \
    rows.push_back({Kind::Menu, Command{}, MenuId::id, parentMenu, name, title, "", false, ""});
#define ORVO_ROW_COMMAND(id, name, caption, hint, checkable, inMenu) \
    rows.push_back({Kind::Command, Command::id, inMenu, None, name, caption, hint, checkable, ""});
#define ORVO_ROW_SEPARATOR(name, inMenu) rows.push_back({Kind::Separator, Command{}, inMenu, None, name, "", "", false, ""});
#define ORVO_ROW_ENTRY(id, name, caption, hint, inMenu) \
    rows.push_back({Kind::Entry, Command::id, inMenu, None, name, caption, hint, false, ""});
#define ORVO_ROW_BUTTON(id, name, caption, hint, toolbar) \
    rows.push_back({Kind::Button, Command::id, None, None, name, caption, hint, false, toolbar});
#define ORVO_ROW_KEY(id, keys) rows.push_back({Kind::Key, Command::id, None, None, "", keys, "", false, ""});
    // Each row is pushed in the order the list gives it, so rows keeps list order. Fields that a
    // kind does not use are MenuId::None, empty text or false.
    ORVO_COMMAND_LIST(ORVO_ROW_MENU, ORVO_ROW_COMMAND, ORVO_ROW_SEPARATOR, ORVO_ROW_ENTRY, ORVO_ROW_BUTTON,
                      ORVO_ROW_KEY)
    return rows;
}

}  // namespace

const std::vector<CommandRow>& commandRows() {
    static const std::vector<CommandRow> rows = buildRows();
    return rows;
}

const std::vector<Command>& allCommands() {
    static const std::vector<Command> commands = [] {
        std::vector<Command> out;
        for (const CommandRow& r : commandRows())
            if (r.kind == Kind::Command) out.push_back(r.command);
        return out;
    }();
    return commands;
}

const CommandRow& commandInfo(Command c) {
    // The enum takes its values from the same list's Command rows, counting up from zero in order.
    // Every slot below kCommandCount therefore receives a pointer, and the first Command row lands
    // in slot 0.
    static const std::vector<const CommandRow*> byId = [] {
        std::vector<const CommandRow*> out(kCommandCount, nullptr);
        for (const CommandRow& r : commandRows())
            if (r.kind == Kind::Command) out[indexOf(r.command)] = &r;
        return out;
    }();
    return *byId[indexOf(c)];
}

}  // namespace base
