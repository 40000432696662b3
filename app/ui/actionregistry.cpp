/*
 * Turns the shared command table into Qt objects for one window. The constructor makes one QAction
 * per command; buildMenus, fillToolbar and bindKeys then walk the table rows and add menus, menu
 * entries, toolbar buttons and shortcuts. Every added view forwards to its command's action, and
 * the action's triggered signal reaches invoke, which runs the work registered through handle.
 * apply sets enabled states from the panes' command states, and placeholder keeps a command
 * disabled.
 */
#include "app/ui/actionregistry.h"

#include "app/ui/commandicons.h"
#include "app/ui/hints.h"
#include "panes/core/commandstates.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace app::ui {

using base::Command;
using base::CommandRow;
using base::MenuId;
using Kind = CommandRow::Kind;

namespace {

// With one slot per byte value, menus_ can be indexed by any MenuId without a bounds check.
constexpr std::size_t kMenuSlots = 256;  // MenuId is a byte

QString q(const char* s) { return QString::fromUtf8(s); }

// Another view of a command (a pop-up entry, a toolbar button): it shows the
// command's enabled and checked state, and choosing it runs the command.
template <class View, class Signal>
void standFor(View* view, QAction* command, Signal chosen) {
    view->setCheckable(command->isCheckable());
    // follow copies the command's enabled and checked state to the view, once now and again on
    // every changed signal of the command.
    auto follow = [view, command] {
        view->setEnabled(command->isEnabled());
        if (command->isCheckable()) view->setChecked(command->isChecked());
    };
    follow();
    QObject::connect(command, &QAction::changed, view, follow);
    QObject::connect(view, chosen, command, [view, command] {
        // A check view has toggled itself; trigger() toggles the command to match.
        if (command->isCheckable()) command->setChecked(!view->isChecked());
        command->trigger();
    });
}

}  // namespace

ActionRegistry::ActionRegistry(QWidget* window)
    : QObject(window), window_(window), entries_(base::kCommandCount), menus_(kMenuSlots, nullptr) {
    for (Command id : base::allCommands()) {
        const CommandRow& row = base::commandInfo(id);
        auto* a = new QAction(q(row.caption), window_);
        a->setObjectName(q(row.objectName));
        a->setCheckable(row.checkable);
        // A command with an empty hint in the table gets no hint.
        if (*row.hint) setHint(a, q(row.hint));
        connect(a, &QAction::triggered, this, [this, id] { invoke(id); });
        entries_[base::indexOf(id)].action = a;
    }
}

ActionRegistry::~ActionRegistry() = default;

QAction* ActionRegistry::action(Command id) const { return entries_[base::indexOf(id)].action; }
QMenu* ActionRegistry::menu(MenuId id) const { return menus_[size_t(id)]; }

void ActionRegistry::attachMenu(MenuId id, QMenu* menu) { menus_[size_t(id)] = menu; }

QAction* ActionRegistry::addEntry(Command id, const char* name, const char* caption, const char* hint, QMenu* menu) {
    QAction* command = action(id);
    auto* entry = new QAction(q(caption), menu);
    entry->setObjectName(q(name));
    // An entry's own empty hint falls back to the command's hint.
    setHint(entry, q(*hint ? hint : base::commandInfo(id).hint));
    standFor(entry, command, &QAction::triggered);
    menu->addAction(entry);
    return entry;
}

void ActionRegistry::buildMenus(QMenuBar* bar, QMenuBar* editorBar) {
    for (const CommandRow& row : base::commandRows()) {
        switch (row.kind) {
        case Kind::Menu: {
            QMenu* m = nullptr;
            // A Supplied menu must be handed over with attachMenu before buildMenus runs. A child
            // menu's row must come after its parent's row, since the parent is looked up in menus_
            // as the rows are read.
            if (row.parent == MenuId::Supplied) {
                m = menu(row.menu);
            } else if (row.parent == MenuId::FileManagerBar) {
                m = bar->addMenu(q(row.caption));
            } else if (row.parent == MenuId::EditorBar) {
                if (editorBar) m = editorBar->addMenu(q(row.caption));
            } else if (QMenu* parent = menu(row.parent)) {
                m = parent->addMenu(q(row.caption));
            }
            // Without an editor bar, the editor's menus are skipped, and so are all later rows
            // aimed at them, because menu() returns null for them.
            if (!m) break;  // its pop-up was not handed over
            // Supplied menus keep the object names they already have.
            if (row.parent != MenuId::Supplied) {
                m->setObjectName(q(row.objectName));
                m->menuAction()->setObjectName(q(row.objectName) + "Item");
            }
            menus_[size_t(row.menu)] = m;
            components_.push_back(m);
            break;
        }
        case Kind::Command:
            if (QMenu* m = menu(row.menu)) m->addAction(action(row.command));
            // The command is listed in components_ even when its menu was not built.
            components_.push_back(action(row.command));
            break;
        case Kind::Separator:
            if (QMenu* m = menu(row.menu)) {
                QAction* sep = m->addSeparator();
                sep->setObjectName(q(row.objectName));
                components_.push_back(sep);
            }
            break;
        case Kind::Entry:
            if (QMenu* m = menu(row.menu))
                components_.push_back(addEntry(row.command, row.objectName, row.caption, row.hint, m));
            break;
        case Kind::Button:
        case Kind::Key:
            break;
        }
    }
}

void ActionRegistry::fillToolbar(QToolBar* toolbar) {
    const QString name = toolbar->objectName();
    for (const CommandRow& row : base::commandRows()) {
        // Buttons are matched by the bar's objectName, so the name must be set before fillToolbar
        // is called.
        if (row.kind != Kind::Button || name != q(row.toolbar)) continue;
        // Placed as an action, the button is also offered by the bar's "»" menu
        // when the bar is too narrow to show it.
        auto* entry = new QAction(q(row.caption), toolbar);
        const QIcon icon = commandIcon(row.command, toolbar->style());
        entry->setIcon(icon);
        setHint(entry, q(row.hint));
        standFor(entry, action(row.command), &QAction::triggered);
        toolbar->addAction(entry);
        // For an action added to a toolbar, widgetForAction returns the tool button the toolbar
        // made for it.
        auto* b = qobject_cast<QToolButton*>(toolbar->widgetForAction(entry));
        b->setObjectName(q(row.objectName));
        b->setAutoRaise(true);
        // Icon only, as desktop file managers show them; the short hint names it.
        b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        components_.push_back(b);
    }
}

void ActionRegistry::bindKeys(QWidget* window) {
    for (const CommandRow& row : base::commandRows()) {
        if (row.kind != Kind::Key) continue;
        // For Key rows, the caption field holds the key sequence text. The shortcut fires whenever
        // its window is active.
        auto* s = new QShortcut(QKeySequence(q(row.caption)), window);
        s->setContext(Qt::WindowShortcut);
        const Command id = row.command;
        // Shortcuts go through run, so a disabled command does nothing, as from a menu.
        connect(s, &QShortcut::activated, this, [this, id] { run(id); });
    }
}

void ActionRegistry::apply(const panes::CommandStates& states) {
    QSet<const QAction*> decided;
    for (Command id : base::allCommands()) {
        if (!states.decides(id)) continue;
        // A placeholder stays disabled whatever the states decide.
        action(id)->setEnabled(states.enabled(id) && !isPlaceholder(id));
        decided.insert(action(id));
    }
    // A sub-menu made only of decided commands (UnPack) is enabled when one
    // of them is, so a menu that offers nothing is not opened for nothing.
    for (QMenu* sub : menus_) {
        // Only menus that appear as an entry of another registered menu are checked, so top-level
        // bar menus are never disabled here.
        if (!sub || sub->actions().isEmpty() || !isSubMenu(sub)) continue;
        bool any = false, onlyDecided = true;
        for (const QAction* a : sub->actions()) {
            if (a->isSeparator()) continue;
            onlyDecided = onlyDecided && decided.contains(a);
            any = any || a->isEnabled();
        }
        // A sub-menu holding any undecided command keeps its current enabled state.
        if (onlyDecided) sub->menuAction()->setEnabled(any);
    }
}

bool ActionRegistry::isSubMenu(const QMenu* menu) const {
    for (const QMenu* m : menus_)
        if (m && m != menu && m->actions().contains(menu->menuAction())) return true;
    return false;
}

bool ActionRegistry::isRegistered(Command id) const { return entries_[base::indexOf(id)].registered; }
bool ActionRegistry::isPlaceholder(Command id) const { return entries_[base::indexOf(id)].placeholder; }

void ActionRegistry::handle(Command id, std::function<void()> work) {
    Entry& e = entries_[base::indexOf(id)];
    e.work = std::move(work);
    e.registered = true;
    // Registering work clears an earlier placeholder mark, but the action's enabled state is left
    // as it is.
    e.placeholder = false;
}

void ActionRegistry::placeholder(Command id) {
    Entry& e = entries_[base::indexOf(id)];
    e.work = nullptr;
    e.registered = true;
    e.placeholder = true;
    // After this call, setEnabled and apply keep the action disabled until handle is called for
    // the command.
    e.action->setEnabled(false);
}

void ActionRegistry::setEnabled(Command id, bool on) { action(id)->setEnabled(on && !isPlaceholder(id)); }

bool ActionRegistry::isChecked(Command id) const { return action(id)->isChecked(); }
void ActionRegistry::setChecked(Command id, bool on) { action(id)->setChecked(on); }

// As a menu entry would: a disabled command does nothing, a check item toggles first.
void ActionRegistry::run(Command id) { action(id)->trigger(); }

void ActionRegistry::invoke(Command id) {
    const Entry& e = entries_[base::indexOf(id)];
    // A command without work beeps, unless it is a placeholder; an empty function passed to handle
    // also beeps.
    if (e.work) e.work();
    else if (!e.placeholder) QApplication::beep();
}

}  // namespace app::ui
