#pragma once
// The Folders page: shortcuts to often used folders (FoldersShellList over the
// folders folder). Opening one shows its folder in the primary pane; folders
// dropped on the list become shortcuts; large icons or a list.
#include <QWidget>
#include <functional>

class QAction;
class QMenu;

namespace base {
class Prompts;
}

namespace launch::ui {

class LauncherListModel;
class ShortcutList;

class FoldersPage : public QWidget {
    Q_OBJECT
public:
    struct Context {
        QString foldersFolder;
        bool readOnly = false;
        base::Prompts* prompts = nullptr;
        std::function<void(const QString& folder)> showInPrimaryPane;
        std::function<void()> collapseAllPrimary;  // F6
    };

    FoldersPage(Context context, QWidget* parent = nullptr);

    // Shows the folders folder (once it exists; nothing in read-only mode).
    void openFolder();

    void setLargeIcons(bool on);
    bool largeIcons() const;

    ShortcutList* list() const { return list_; }
    QMenu* popupMenu() const { return popup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const QStringList& shortcuts);
    void makeShortcuts(const QStringList& paths);

    Context context_;
    LauncherListModel* model_;
    ShortcutList* list_;
    QMenu* popup_;
    QAction* largeIcons_;
    QAction* listView_;
};

}  // namespace launch::ui
