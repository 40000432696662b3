#pragma once
// What a module sees of the window's command registry: it contributes the
// work behind its commands and reads or sets check marks. The window's
// registry owns the actions, the menus, the buttons and the keys; modules
// never look a command up by name.
#include "base/commands.h"

#include <functional>

namespace base {

class CommandRegistry {
public:
    virtual ~CommandRegistry() = default;

    // The command's work. For a check item the mark has already changed when
    // it runs (read it with isChecked).
    virtual void handle(Command id, std::function<void()> work) = 0;
    // A command whose work is not built yet: it is listed and placed, stays
    // disabled whatever the command states say, and does nothing if run.
    virtual void placeholder(Command id) = 0;

    // For commands whose availability their module decides (a placeholder stays off).
    virtual void setEnabled(Command id, bool on) = 0;
    virtual bool isChecked(Command id) const = 0;
    virtual void setChecked(Command id, bool on) = 0;
    // Runs the command as its menu entry would: nothing when it is disabled.
    virtual void run(Command id) = 0;
};

}  // namespace base
