#include "app/ui/maintoolbars.h"

#include "base/toolbarplacement.h"
#include "app/core/settingsmodel.h"
#include "app/ui/dockarea.h"
#include "app/ui/hints.h"
#include "app/ui/mainactions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace app::ui {
namespace {

struct ToggleDef {
    const char* command;
    const char* toolbar;
};
constexpr ToggleDef kToggles[] = {
    {"menuTBEdit", "ListViewToolBar"},     {"menuTBFavorites", "FavoritesToolBar"},
    {"menuTBDrop", "DropToolbar"},         {"menuTBActions", "ActionsToolbar"},
    {"menuTBZipOptions", "ZipOptionsToolbar"}, {"menuTBNavigation", "NavigationToolbar"},
    {"menuTBViews", "ViewToolbar"},        {"menuTBFileMask", "FileMaskToolbar"},
    {"menuTBDrive", "DrivesToolbar"},
};

struct DockDef {
    const char* name;
    Qt::Orientation orientation;
};
constexpr DockDef kDocks[] = {
    {"FMTopDock", Qt::Horizontal},      {"FMBottomDock", Qt::Horizontal}, {"FMTreeLeftDock", Qt::Vertical},
    {"FMListLeftDock", Qt::Vertical},   {"FMListRightDock", Qt::Vertical}, {"QLTopDock", Qt::Horizontal},
    {"TETopDock", Qt::Horizontal},      {"TEBottomDock", Qt::Horizontal},
};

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

MainToolbars::MainToolbars(QWidget* window, MainActions& actions) : QObject(window), window_(window), actions_(actions) {}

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
    actions_.registerComponent(t);
    return t;
}

void MainToolbars::createToolbars(QMenuBar* menuBar) {
    // Created in the order their sections are written.
    OrvoToolbar* menuTb = make("FMMenubar", "Menu", "FMTopDock", 0, true);
    menuBar->setNativeMenuBar(false);
    menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    menuTb->addWidget(menuBar);
    menuTb->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    make("FavoritesToolBar", "Favorites", "FMTopDock", 0, true);  // the panes fill it

    OrvoToolbar* edit = make("ListViewToolBar", "Edit", "FMTopDock", 0, true);
    struct Button { const char* name; const char* caption; const char* hint; const char* command; };
    const Button editButtons[] = {
        {"sbtnFMCut", "Cut", "Cut|Removes the selected items and copies them to the Clipboard.", "menuCut"},
        {"sbtnFMCopy", "Copy", "Copy|Copies the selected items to the Clipboard. To put them in a new location, use the Paste command.", "menuCopy"},
        {"sbtnCopyToFolder", "Copy to Folder", "Copy to Folder|Copy the selected items to a folder of your choice.", "menuCopyToFolder"},
        {"sbtnRefresh", "Refresh", "Refresh|Refresh the view of the file list.", "menuRefresh"},
        {"sbtnPaste", "Paste", "Paste|Insert the items you have copied or cut into the current location.", "menuPaste"},
        {"sbtnDelete", "Delete", "Delete|Deletes the selected items.", "menuDelete"},
        {"sbtnSelectAll", "Select All", "Select All|Selects all items in the file list view.", "menuSelectAll"},
        {"sbtnNewFolder", "New Folder", "New Folder|Allows you to create a new empty folder.", "menuNewFolder"},
    };
    for (const Button& b : editButtons) edit->addWidget(actions_.makeButton(b.name, b.caption, b.hint, b.command, edit));

    OrvoToolbar* drop = make("DropToolbar", "Drop", "FMTopDock", 1, true);
    QLabel* zipDrop = dropArea("pnlZipDrop", "Zip", drop);
    QLabel* exeDrop = dropArea("pnlEXEDrop", "Exe", drop);
    QLabel* unzipDrop = dropArea("pnlUnZipDrop", "Unzip", drop);
    for (QLabel* l : {zipDrop, exeDrop, unzipDrop}) {
        drop->addWidget(l);
        actions_.registerComponent(l);
    }

    OrvoToolbar* actionsTb = make("ActionsToolbar", "Actions", "FMTopDock", 1, true);
    const Button actionButtons[] = {
        {"sbtnZip", "Zip", "Zip|Add to an existing zip file or make a new zip file with the selected file(s)/folder(s).", "menuZip"},
        {"sbtnMakeExe", "Make EXE", "Make EXE|Convert the selected zip file(s) to self-extracting archive(s).", "menuMakeEXE"},
        {"sbtnUnzip", "Unzip", "Unzip|Extract contents of selected zip file to a folder of your choice.", "menuUnzip"},
        {"sbtnTextEditor", "Edit Text", "Edit Text|Open the selected file in Text Editor.", "menuTextEditor"},
        {"sbtnConsole", "Console Window", "Console Window|Open a terminal window.", "menuOpenConsole"},
    };
    for (const Button& b : actionButtons)
        actionsTb->addWidget(actions_.makeButton(b.name, b.caption, b.hint, b.command, actionsTb));

    OrvoToolbar* nav = make("NavigationToolbar", "Navigation", "FMTopDock", 0, true);
    const Button navButtons[] = {
        {"sbtnBack", "Back", "Back|Go to the previous folder.", "menuBack"},
        {"sbtnForward", "Forward", "Forward|Go to the next folder.", "menuForward"},
        {"sbtnUp", "Up One Level", "Up One Level|Go to the parent folder.", "menuUpOneLevel"},
    };
    for (const Button& b : navButtons) nav->addWidget(actions_.makeButton(b.name, b.caption, b.hint, b.command, nav));

    OrvoToolbar* views = make("ViewToolbar", "Views", "FMTopDock", 1, true);
    const Button viewButtons[] = {
        {"sbtnLargeIcons", "Large Icons", "Large Icons|Displays items by using large icons.", "actViewLargeIcons"},
        {"sbtnSmallIcons", "Small Icons", "Small Icons|Displays items by using small icons.", "actViewSmallIcons"},
        {"sbtnList", "List", "List|Displays items in a list.", "actViewList"},
        {"sbtnDetails", "Details", "Details|Displays information about each item in the window.", "actViewDetails"},
    };
    for (const Button& b : viewButtons) views->addWidget(actions_.makeButton(b.name, b.caption, b.hint, b.command, views));

    make("FileMaskToolbar", "File Mask", "FMTopDock", 1, true);  // the panes fill it
    make("DrivesToolbar", "Drive", "FMTopDock", 2, false);
    // The short bars keep their full length; the long ones give way first.
    for (const char* name : {"FavoritesToolBar", "NavigationToolbar", "DropToolbar"})
        toolbar(name)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    OrvoToolbar* zipOptions = make("ZipOptionsToolbar", "Zip Options", "FMBottomDock", 0, true);
    auto* comp = new QComboBox(zipOptions);
    comp->setObjectName("CompComboBox");
    comp->addItems({"Maximum (slowest)", "Normal", "Fast", "Fastest", "None (store)"});
    comp->setCurrentIndex(1);
    zipOptions->addWidget(comp);
    actions_.registerComponent(comp);
    struct Option { const char* name; const char* caption; };
    for (const Option& o : {Option{"cbxOverwrite", "Overwrite"}, Option{"cbxZipPassword", "Zip Password"},
                            Option{"cbxRelativePath", "Relative Path"}, Option{"cbxUpdate", "Update"},
                            Option{"cbxHiddenSystem", "Hidden/System"}}) {
        auto* box = new QCheckBox(o.caption, zipOptions);
        box->setObjectName(o.name);
        zipOptions->addWidget(box);
        actions_.registerComponent(box);
    }

    make("QLToolbar", "Quick Launch", "QLTopDock", 0, true);
    make("TEMenubar", "Editor Menu", "TETopDock", 0, true);
    make("EditorToolbar", "Editor", "TETopDock", 0, true);
    syncToggleChecks();
}

QString MainToolbars::toolbarForToggle(const QString& command) {
    for (const ToggleDef& t : kToggles)
        if (command == t.command) return t.toolbar;
    return {};
}

void MainToolbars::setShown(const QString& name, bool on) {
    if (OrvoToolbar* t = toolbar(name)) t->setShown(on);
    syncToggleChecks();
}

void MainToolbars::syncToggleChecks() {
    for (const ToggleDef& t : kToggles)
        if (QAction* a = actions_.action(t.command))
            if (OrvoToolbar* bar = toolbar(t.toolbar)) a->setChecked(bar->isShown());
}

QMenu* MainToolbars::toolbarsMenu() const { return actions_.menu("menuToolbars"); }

void MainToolbars::load(const base::IniFile& ini) {
    for (OrvoToolbar* t : toolbars_) {
        base::ToolbarPlacement p;
        p.visible = t->isShown();
        if (!base::readToolbarPlacement(ini, t->objectName().toStdString(), p)) continue;
        t->setShown(p.visible);
        // Toolbars never float here: a floating one goes back to its last dock.
        QString target = QString::fromStdString(p.dockedTo);
        if (target.isEmpty() || target == "+") target = QString::fromStdString(p.lastDock);
        if (DockArea* d = dock(target)) d->dockToolbar(t, p.dockRow, p.dockPos);
    }
    syncToggleChecks();
}

void MainToolbars::save(base::IniFile& ini) const {
    for (const OrvoToolbar* t : toolbars_) {
        DockArea* d = t->dock();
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
