#pragma once
// The Quick Launch page: the shortcut list of the current tab (LinkShellList)
// with the tab strip (QLTabSet) along its bottom edge, the buttons of the
// Quick Launch toolbar and the list's pop-up menu. The tab commands are
// QuickLaunchTabs'; this page shows them and starts the shortcuts.
#include "launch/core/quicklaunchtabs.h"
#include "launch/core/tabstripmodel.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace base {
class Prompts;
}

namespace launch::ui {

class LauncherListModel;
class ShortcutList;
class TLaunchTabSet;

class QuickLaunchPage : public QWidget {
    Q_OBJECT
public:
    struct Context {
        QString linksFolder;
        bool readOnly = false;
        base::Prompts* prompts = nullptr;
        // Defaults: the name dialog, the desktop's Trash, its opener, the system beep.
        std::function<NameAnswer(const NameRequest&)> askName;
        std::function<bool(const std::string& folder)> trashFolder;
        std::function<void(const QString& url)> openUrl;
        std::function<void()> beep;
    };

    QuickLaunchPage(Context context, QWidget* parent = nullptr);
    ~QuickLaunchPage() override;

    // The Quick Launch toolbar's buttons in order: Refresh, New Tab, Large
    // Icons, List, Single-Click Launch.
    QList<QAction*> toolbarActions() const;

    // Reads the tabs again and shows "Main" (also the end of start-up).
    void refresh();
    void setLargeIcons(bool on);
    bool largeIcons() const;
    void setSingleClickLaunch(bool on);
    bool singleClickLaunch() const;

    ShortcutList* list() const { return list_; }
    TLaunchTabSet* tabSet() const { return tabSet_; }
    QuickLaunchTabs& tabs() { return *tabs_; }
    QMenu* popupMenu() const { return popup_; }
    QAction* removeTabAction() const { return removeTab_; }
    QAction* renameTabAction() const { return renameTab_; }

private:
    void buildActions();
    void launchPaths(const QStringList& paths);
    void showPopup(const QPoint& pos);

    Context context_;
    LauncherListModel* model_;
    ShortcutList* list_;
    TLaunchTabSet* tabSet_;
    std::unique_ptr<QuickLaunchTabs> tabs_;
    QAction* refresh_ = nullptr;
    QAction* newTab_ = nullptr;
    QAction* largeIcons_ = nullptr;
    QAction* listView_ = nullptr;
    QAction* singleClick_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* removeTab_ = nullptr;
    QAction* renameTab_ = nullptr;
};

}  // namespace launch::ui
