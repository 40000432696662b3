#pragma once
// The main window's command registry: one QAction per command of the list
// (base/commandlist.h), with the work the modules registered for it. It
// builds the menus, the extra pop-up entries, the toolbar buttons and the
// window-level keys from the list, and applies the command states.
#include "base/commandregistry.h"

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;
namespace panes { class CommandStates; }

namespace app::ui {

class ActionRegistry : public QObject, public base::CommandRegistry {
    Q_OBJECT
public:
    explicit ActionRegistry(QWidget* window);
    ~ActionRegistry() override;

    QAction* action(base::Command id) const;
    QMenu* menu(base::MenuId id) const;

    // A pop-up a widget owns; the list's rows for it are added by buildMenus.
    void attachMenu(base::MenuId id, QMenu* menu);
    // Builds every menu of the list in list order, the file manager's and the
    // editor's top menus into their bars.
    void buildMenus(QMenuBar* fileManagerBar, QMenuBar* editorBar = nullptr);
    // Adds the buttons the list gives the toolbar (by its object name), in order.
    void fillToolbar(QToolBar* toolbar);
    // The window-level keys, seen by the window before the focused control.
    void bindKeys(QWidget* window);

    // Enables what the command-state routine decides; placeholders stay off.
    void apply(const panes::CommandStates& states);

    bool isRegistered(base::Command id) const;
    bool isPlaceholder(base::Command id) const;
    // Menus, actions, separators, entries and buttons in creation order, for translation.
    const std::vector<QObject*>& components() const { return components_; }

    void handle(base::Command id, std::function<void()> work) override;
    void placeholder(base::Command id) override;
    void setEnabled(base::Command id, bool on) override;
    bool isChecked(base::Command id) const override;
    void setChecked(base::Command id, bool on) override;
    void run(base::Command id) override;

private:
    struct Entry {
        QAction* action = nullptr;
        std::function<void()> work;
        bool registered = false;
        bool placeholder = false;
    };
    void invoke(base::Command id);
    bool isSubMenu(const QMenu* menu) const;
    QAction* addEntry(base::Command id, const char* name, const char* caption, const char* hint, QMenu* menu);

    QWidget* window_;
    std::vector<Entry> entries_;      // by command
    std::vector<QMenu*> menus_;       // by menu id
    std::vector<QObject*> components_;
};

}  // namespace app::ui
