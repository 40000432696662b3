#pragma once
// Every command of the main window, built in one place: caption, hint and
// name. Menus, toolbar buttons and keys all trigger these same actions; the
// command-state routine enables and disables them here.
#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace app::ui {

class MainActions : public QObject {
    Q_OBJECT
public:
    explicit MainActions(QWidget* window);

    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    const std::vector<QObject*>& components() const { return components_; }

    // A command that lives outside the menu bar (toolbar-only or key-only).
    QAction* addCommand(const char* name, const char* caption, const char* hint, bool checkable = false) {
        return add(nullptr, name, caption, hint, checkable);
    }
    // Registers a control for translation, in creation order.
    void registerComponent(QObject* c) { components_.push_back(c); }

    // Fills the menu bar with every menu in its designed order.
    void buildMenuBar(QMenuBar* bar);
    // A toolbar button with its own name and hint that triggers `command`
    // and follows its enabled and checked state.
    QToolButton* makeButton(const QString& name, const QString& caption, const QString& hint,
                            const QString& command, QWidget* parent);

    // Commands whose work is not part of this program yet: always disabled.
    bool isPlaceholder(const QString& name) const { return placeholders_.contains(name); }
    void markPlaceholder(const QString& name);

signals:
    void triggered(const QString& name);

private:
    QAction* add(QMenu* menu, const char* name, const char* caption, const char* hint, bool checkable = false);
    void sep(QMenu* menu, const char* name);
    QMenu* addMenu(QMenuBar* bar, QMenu* parent, const char* name, const char* title);

    QWidget* window_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, bool> placeholders_;
    std::vector<QObject*> components_;  // in creation order, for translation
};

}  // namespace app::ui
