#pragma once
// The editor's commands, built in one place from one table: the actions with
// their names, captions and hints, the menu bar TEMenubar (File, Edit,
// Search, View), the buttons of EditorToolbar and the right-click menu
// Memo1PopupMenu. Captions carry their key names as plain text; the keys
// are handled by the editor on key release, as the editor did.
#include <QObject>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace editor::ui {

enum class EditorCommand {
    New, Open, InsertFile, Save, SaveAs, AddToZip, Print,
    Cut, Copy, Paste, Delete, UpperCase, LowerCase, InsertDate, InsertTime, InsertDateTime, SelectAll, WordWrap,
    Undo, Redo,
    Find, FindNext,
    ScratchPad, LineNumbers, GutterColor, GutterFontColor, EditorFont, EditorColor, EditorFontColor,
    Count
};

class EditorActions : public QObject {
    Q_OBJECT
public:
    explicit EditorActions(QWidget* owner);

    QAction* action(EditorCommand c) const { return actions_[std::size_t(c)]; }
    void handle(EditorCommand c, std::function<void()> work);
    void setEnabled(EditorCommand c, bool on);
    bool isChecked(EditorCommand c) const;
    void setChecked(EditorCommand c, bool on);

    // The four menus, into `bar`; `recent` receives the "Recent" sub-menu.
    void buildMenus(QMenuBar* bar);
    QMenu* recentMenu() const { return recent_; }
    const std::array<QMenu*, 4>& menus() const { return menus_; }
    void fillToolbar(QToolBar* toolbar);
    void fillPopup(QMenu* popup);
    // Only while the editor is in use do its menu titles answer Alt+letter
    // and Ctrl+L toggle the line numbers.
    void setShortcutsActive(bool on);

signals:
    // A menu of the bar or the pop-up is about to open.
    void menuAboutToShow();

private:
    QWidget* owner_;
    std::array<QAction*, std::size_t(EditorCommand::Count)> actions_{};
    std::array<std::function<void()>, std::size_t(EditorCommand::Count)> work_;
    std::array<QMenu*, 4> menus_{};
    QMenu* recent_ = nullptr;
    bool shortcutsActive_ = true;
};

}  // namespace editor::ui
