#pragma once
// The docks and toolbars of the main window, with their designed places and
// their layout sections in the settings file.
#include "base/commands.h"

#include <QObject>
#include <QString>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;
namespace base { class IniFile; }

namespace app::ui {

class ActionRegistry;
class DockArea;
class OrvoToolbar;

class MainToolbars : public QObject {
    Q_OBJECT
public:
    MainToolbars(QWidget* window, ActionRegistry& commands);

    DockArea* dock(const QString& name) const;
    OrvoToolbar* toolbar(const QString& name) const;
    const std::vector<OrvoToolbar*>& all() const { return toolbars_; }

    // Creates every dock; the window places them around its areas.
    void createDocks(QWidget* parent);
    // Creates every toolbar in its designed dock, row and visibility.
    void createToolbars(QMenuBar* menuBar, QMenuBar* editorMenuBar);

    // The toolbar a "Toolbars" toggle command stands for (empty if none).
    static QString toolbarForToggle(base::Command command);
    // Every toggle command shows or hides its toolbar.
    void registerCommands();
    void setShown(const QString& toolbar, bool on);
    // Keeps the View > Toolbars check marks in line with what is shown.
    void syncToggleChecks();

    void load(const base::IniFile& ini);
    void save(base::IniFile& ini) const;

    QMenu* toolbarsMenu() const;

signals:
    // A toggle command has just shown the toolbar.
    void shownByCommand(const QString& toolbar);

public:
    // Toolbars and the controls on them, in creation order, for translation.
    const std::vector<QObject*>& components() const { return components_; }

private:
    OrvoToolbar* make(const char* name, const char* title, const char* dock, int row, bool shown);

    QWidget* window_;
    ActionRegistry& commands_;
    std::vector<DockArea*> docks_;
    std::vector<OrvoToolbar*> toolbars_;
    std::vector<QObject*> components_;
};

}  // namespace app::ui
