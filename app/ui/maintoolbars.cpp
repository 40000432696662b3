/*
 * MainToolbars creates the window's dock areas and toolbars and finds them later by object name.
 * It ties each toolbar-toggle command to the shown state of one toolbar. createDocks must run
 * before createToolbars, because make() docks every new toolbar into a dock it looks up by name.
 * After creation, load() applies placements read from the ini and save() writes them back.
 * syncToggleChecks runs after each change of visibility so that each toggle's checked state
 * matches its toolbar.
 */
#include "app/ui/maintoolbars.h"

#include "base/toolbarplacement.h"
#include "app/core/settingsmodel.h"
#include "app/ui/actionregistry.h"
#include "app/ui/dockarea.h"
#include "app/ui/hints.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace app::ui {
namespace {

struct ToggleDef {
    base::Command command;
    const char* toolbar;
};
// Each toggle command maps to the object name given to make(). Toolbars missing from this table,
// such as QLToolbar or EditorToolbar, have no toggle command.
constexpr ToggleDef kToggles[] = {
    {base::Command::ToolbarEdit, "ListViewToolBar"},
    {base::Command::ToolbarFavorites, "FavoritesToolBar"},
    {base::Command::ToolbarDrop, "DropToolbar"},
    {base::Command::ToolbarActions, "ActionsToolbar"},
    {base::Command::ToolbarZipOptions, "ZipOptionsToolbar"},
    {base::Command::ToolbarNavigation, "NavigationToolbar"},
    {base::Command::ToolbarViews, "ViewToolbar"},
    {base::Command::ToolbarFileMask, "FileMaskToolbar"},
    {base::Command::ToolbarDrive, "DrivesToolbar"},
};

struct DockDef {
    const char* name;
    Qt::Orientation orientation;
};
// Docks whose names start with "FM" belong to the file manager and offer the Toolbars menu.
constexpr DockDef kDocks[] = {
    {"FMTopDock", Qt::Horizontal},      {"FMBottomDock", Qt::Horizontal}, {"FMTreeLeftDock", Qt::Vertical},
    {"FMListLeftDock", Qt::Vertical},   {"FMListRightDock", Qt::Vertical}, {"QLTopDock", Qt::Horizontal},
    {"TETopDock", Qt::Horizontal},      {"TEBottomDock", Qt::Horizontal},
};

// Returns a sunken, centred label at least 44 pixels wide that accepts drops.
QLabel* dropArea(const char* name, const char* caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(44);
    l->setAcceptDrops(true);
    return l;
}

}  // namespace

MainToolbars::MainToolbars(QWidget* window, ActionRegistry& commands)
    : QObject(window), window_(window), commands_(commands) {}

// Linear search by object name. It returns null when no dock matches.
DockArea* MainToolbars::dock(const QString& name) const {
    for (DockArea* d : docks_)
        if (d->objectName() == name) return d;
    return nullptr;
}

OrvoToolbar* MainToolbars::toolbar(const QString& name) const {
    for (OrvoToolbar* t : toolbars_)
        if (t->objectName() == name) return t;
    return nullptr;
}

void MainToolbars::createDocks(QWidget* parent) {
    for (const DockDef& d : kDocks) {
        auto* dock = new DockArea(d.name, d.orientation, parent);
        connect(dock, &DockArea::contextMenuAsked, this, [this, name = QString(d.name)](const QPoint& at) {
            // The file manager docks offer the Toolbars menu; the page docks do not.
            if (name.startsWith("FM")) toolbarsMenu()->popup(at);
        });
        docks_.push_back(dock);
    }
}

// `pos` counts the toolbars already in the chosen row, so each new toolbar goes to the end of that
// row. For example, in FMTopDock row 0, after FMMenubar and FavoritesToolBar, ListViewToolBar gets
// position 2. `dockName` must name a dock made by createDocks, because the docking call does not
// check for null.
OrvoToolbar* MainToolbars::make(const char* name, const char* title, const char* dockName, int row, bool shown) {
    auto* t = new OrvoToolbar(name, title);
    t->setShown(shown);
    // Designed order within a row is creation order within that row.
    int pos = 0;
    if (DockArea* d = dock(dockName))
        for (OrvoToolbar* other : d->toolbars())
            if (d->rowOf(other) == row) ++pos;
    dock(dockName)->dockToolbar(t, row, pos);
    if (QString(dockName).startsWith("FM"))
        connect(t, &OrvoToolbar::contextMenuAsked, this, [this](const QPoint& at) { toolbarsMenu()->popup(at); });
    toolbars_.push_back(t);
    components_.push_back(t);
    return t;
}

void MainToolbars::createToolbars(QMenuBar* menuBar, QMenuBar* editorMenuBar) {
    // Created in the order their sections are written.
    OrvoToolbar* menuTb = make("FMMenubar", "Menu", "FMTopDock", 0, true);
    // A non-native menu bar stays a widget, so it can sit inside a toolbar.
    menuBar->setNativeMenuBar(false);
    menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    menuTb->addWidget(menuBar);
    menuTb->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The menu bar is always whole: its bar never gives way to a narrow window.
    menuTb->setMinimumWidth(menuTb->sizeHint().width());

    make("FavoritesToolBar", "Favorites", "FMTopDock", 0, true);  // the panes fill it

    commands_.fillToolbar(make("ListViewToolBar", "Edit", "FMTopDock", 0, true));

    OrvoToolbar* drop = make("DropToolbar", "Drop", "FMTopDock", 1, true);
    QLabel* zipDrop = dropArea("pnlZipDrop", "Zip", drop);
    QLabel* exeDrop = dropArea("pnlEXEDrop", "Exe", drop);
    QLabel* unzipDrop = dropArea("pnlUnZipDrop", "Unzip", drop);
    for (QLabel* l : {zipDrop, exeDrop, unzipDrop}) {
        drop->addWidget(l);
        components_.push_back(l);
    }

    commands_.fillToolbar(make("ActionsToolbar", "Actions", "FMTopDock", 1, true));

    commands_.fillToolbar(make("NavigationToolbar", "Navigation", "FMTopDock", 0, true));

    commands_.fillToolbar(make("ViewToolbar", "Views", "FMTopDock", 1, true));

    make("FileMaskToolbar", "File Mask", "FMTopDock", 1, true);  // the panes fill it
    // The Drive toolbar starts hidden and alone in row 2.
    make("DrivesToolbar", "Drive", "FMTopDock", 2, false);
    // The short bars keep their full length; the long ones give way first.
    for (const char* name : {"FavoritesToolBar", "NavigationToolbar", "DropToolbar"})
        toolbar(name)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    make("ZipOptionsToolbar", "Zip Options", "FMBottomDock", 0, true);  // the archive commands fill it

    make("QLToolbar", "Quick Launch", "QLTopDock", 0, true);
    OrvoToolbar* editorMenuTb = make("TEMenubar", "Editor Menu", "TETopDock", 0, true);
    editorMenuBar->setNativeMenuBar(false);
    editorMenuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    editorMenuTb->addWidget(editorMenuBar);
    editorMenuTb->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    commands_.fillToolbar(make("EditorToolbar", "Editor", "TETopDock", 0, true));
    // Runs once creation is complete, so the toggle commands start out matching the toolbars.
    syncToggleChecks();
}

QString MainToolbars::toolbarForToggle(base::Command command) {
    for (const ToggleDef& t : kToggles)
        if (command == t.command) return t.toolbar;
    return {};
}

// Each handler reads the command's checked state and shows or hides the mapped toolbar to match.
// shownByCommand is emitted only when the toolbar is turned on.
void MainToolbars::registerCommands() {
    for (const ToggleDef& t : kToggles) {
        const base::Command command = t.command;
        commands_.handle(command, [this, command] {
            const bool on = commands_.isChecked(command);
            setShown(toolbarForToggle(command), on);
            if (on) emit shownByCommand(toolbarForToggle(command));
        });
    }
}

// An unknown name changes nothing, but the toggle checks are still synced again.
void MainToolbars::setShown(const QString& name, bool on) {
    if (OrvoToolbar* t = toolbar(name)) t->setShown(on);
    syncToggleChecks();
}

void MainToolbars::syncToggleChecks() {
    for (const ToggleDef& t : kToggles)
        if (OrvoToolbar* bar = toolbar(t.toolbar)) commands_.setChecked(t.command, bar->isShown());
}

QMenu* MainToolbars::toolbarsMenu() const { return commands_.menu(base::MenuId::Toolbars); }

void MainToolbars::load(const base::IniFile& ini) {
    for (OrvoToolbar* t : toolbars_) {
        // The default visibility is the toolbar's current state, so the toolbar keeps it if the
        // stored placement leaves it unset.
        base::ToolbarPlacement p;
        p.visible = t->isShown();
        // A toolbar with no readable placement is skipped entirely and keeps its designed dock.
        if (!base::readToolbarPlacement(ini, t->objectName().toStdString(), p)) continue;
        t->setShown(p.visible);
        // Toolbars never float here: a floating one goes back to its last dock.
        QString target = QString::fromStdString(p.dockedTo);
        if (target.isEmpty() || target == "+") target = QString::fromStdString(p.lastDock);
        // If the target names no known dock, the toolbar stays where it is, but the visibility
        // read above is still applied.
        if (DockArea* d = dock(target)) d->dockToolbar(t, p.dockRow, p.dockPos);
    }
    syncToggleChecks();
}

void MainToolbars::save(base::IniFile& ini) const {
    for (const OrvoToolbar* t : toolbars_) {
        DockArea* d = t->dock();
        // Only docked toolbars are written. The row and position are asked of the dock that holds
        // the toolbar, so load() can put it back in the same slot.
        if (!d) continue;  // neither floating nor docked: no section
        base::ToolbarPlacement p;
        p.visible = t->isShown();
        p.dockedTo = d->objectName().toStdString();
        p.lastDock = t->lastDock().toStdString();
        p.dockRow = d->rowOf(t);
        p.dockPos = d->posOf(t);
        base::writeToolbarPlacement(ini, t->objectName().toStdString(), p);
    }
}

}  // namespace app::ui
