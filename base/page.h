#pragma once
// One page of the main window's page control, as the window sees it: the
// window makes the page's sheet (named and captioned as the page says), puts
// the page's widget on it, lets the page register its commands, asks it to
// show its settings after a restore and to write them back before a save,
// and offers its components to the interface translation. A page is given
// its own settings struct when it is made.
#include <vector>

class QObject;
class QWidget;

namespace base {

class CommandRegistry;

class Page {
public:
    virtual ~Page() = default;

    // The sheet's component name ("TabSheetFindFile") and its designed caption.
    virtual const char* name() const = 0;
    virtual const char* caption() const = 0;
    virtual QWidget* widget() = 0;

    virtual void registerCommands(CommandRegistry& registry) {}
    virtual void restoreSettings() {}
    virtual void collectSettings() {}
    // The components the language file may name, in creation order.
    virtual std::vector<QObject*> translatableComponents() const { return {}; }
};

}  // namespace base
