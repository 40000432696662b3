// Restoring and saving the main window's settings.
#include "app/core/pageorder.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/actionregistry.h"
#include "app/ui/maintoolbars.h"
#include "panes/ui/filemaskbox.h"
#include "panes/ui/filepane.h"
#include <QLineEdit>
#include "app/ui/main.h"
#include "app/ui/trayminimizer.h"
#include "archive/ui/zipoptionsbar.h"
#include "base/errors.h"
#include "search/ui/findfilepage.h"
#include "tools/ui/folderbrowse.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Collects the object names of the tab widget's pages in their current tab order, so a page's
// position can be looked up by name.
std::vector<std::string> currentPageOrder(const QTabWidget* pages) {
    std::vector<std::string> order;
    for (int i = 0; i < pages->count(); ++i) order.push_back(pages->widget(i)->objectName().toStdString());
    return order;
}

// Moves the tabs so the names in `order` take slots 0, 1, 2 and so on. For each slot it searches
// only the tabs from that slot onward, moves the first match into the slot and stops. A name with
// no matching tab still uses up its slot number, so each later name is placed one slot further on.
// For example, with tabs B A C and order A X B: A moves to slot 0 (A B C), X finds nothing, and B
// is sought only from slot 2, so it stays at slot 1.
void arrangePages(QTabWidget* pages, const std::vector<std::string>& order) {
    for (int target = 0; target < int(order.size()); ++target) {
        for (int i = target; i < pages->count(); ++i) {
            if (pages->widget(i)->objectName().toStdString() == order[size_t(target)]) {
                pages->tabBar()->moveTab(i, target);
                break;
            }
        }
    }
}

}  // namespace

void TfrmMain::restoreSettings() {
    // Values that default to the window's current state.
    const auto order = currentPageOrder(PageControl1);
    // Seeds each positioned page's index with its current position before restore() reads the ini.
    for (int i = 0; i < app::kPositionedPageCount; ++i)
        settings_.window.pageIndex[size_t(i)] = app::indexOfPage(order, app::kPositionedPageNames[i]);
    settings_.restore(ini_);

    // Window state and placement.
    const app::Placement& placed = settings_.window.placement;
    // Only the normal state (0) takes the stored position. Any other state, such as 1 or 2 in
    // showInRestoredState, keeps just the stored size.
    if (settings_.window.winState == 0)
        setGeometry(placed.left, placed.top, placed.width, placed.height);
    else
        resize(placed.width, placed.height);

    commands_->setChecked(base::Command::MinimizeToTray, settings_.window.useTray);
    commands_->setChecked(base::Command::AutoHide, settings_.window.hideSplitter);
    LaunchSplitter->setAutoHide(settings_.window.hideSplitter);
    LaunchSplitter->setRestoreHeight(settings_.window.lSplitPos);
    // The restore height is set first, so a splitter reopened here has the saved height to go back
    // to.
    if (settings_.window.splitterOpen) LaunchSplitter->restore();

    for (base::RecentList* list : recentLists_) list->load(ini_);
    // Pane settings are applied after the recent lists are loaded from the same ini.
    applyPaneSettings();
    zipOptions_->refresh();
    // "/ext" filters the primary list and goes to the top of the mask list.
    if (commandLine_.value("ext"))
        maskBox_->edit()->setText(primary_->applyMaskText(QString::fromStdString(locations_.fileMask)));

    // Page positions, then the last page (beyond the last page: the first).
    auto arranged = order;
    // Each positioned page name is paired with its saved index. restorePageOrder rewrites
    // `arranged`, which is a copy of the starting order, and arrangePages then moves the real tabs
    // to match it.
    std::vector<std::pair<std::string, int>> positions;
    for (int i = 0; i < app::kPositionedPageCount; ++i)
        positions.emplace_back(app::kPositionedPageNames[i], settings_.window.pageIndex[size_t(i)]);
    app::restorePageOrder(arranged, positions);
    arrangePages(PageControl1, arranged);
    // A saved tab that is negative or not below the page count (for example 7 with 5 pages) falls
    // back to page 0.
    PageControl1->setCurrentIndex(settings_.window.lastTab >= 0 && settings_.window.lastTab < PageControl1->count()
                                      ? settings_.window.lastTab : 0);
    toolbars_->load(ini_);
    // Each page restores its own settings last, after the tabs are already in their final order.
    for (const PlacedPage& p : pages_) p.page->restoreSettings();
}

// Copies the live window state into settings_ without writing anything. saveSettings calls this
// before settings_.save.
void TfrmMain::collectSettings() {
    // Geometry is captured only in the normal state, so a maximized or minimized window keeps its
    // last normal placement.
    if (windowState() == Qt::WindowNoState) {
        const QRect g = geometry();
        settings_.window.placement = {g.left(), g.top(), g.width(), g.height()};
    }
    settings_.window.lastTab = PageControl1->currentIndex();
    const auto order = currentPageOrder(PageControl1);
    for (int i = 0; i < app::kPositionedPageCount; ++i)
        settings_.window.pageIndex[size_t(i)] = app::indexOfPage(order, app::kPositionedPageNames[i]);
    collectPaneSettings();
    // If no browse dialog has been set, the previously restored browseDialog settings stay as they
    // are.
    if (browse_) settings_.browseDialog = browse_->folderSettings();
    for (const PlacedPage& p : pages_) p.page->collectSettings();
    settings_.window.useTray = commands_->isChecked(base::Command::MinimizeToTray);
    settings_.window.hideSplitter = LaunchSplitter->autoHide();
    settings_.window.lSplitPos = LaunchSplitter->restoreHeight();
}

app::SettingsModel::SaveContext TfrmMain::saveContext() const {
    app::SettingsModel::SaveContext ctx;
    // Maximized is checked before minimized. A window that is neither keeps SaveContext's default
    // state.
    if (isMaximized()) ctx.state = app::WindowState::Maximized;
    else if (isMinimized()) ctx.state = app::WindowState::Minimized;
    ctx.active = isActiveWindow();
    ctx.launchSplitter = LaunchSplitter->state();
    return ctx;
}

// Returns false, writing nothing, in read-only mode. Otherwise it collects the settings, puts the
// model, recent lists and toolbars into ini_, and then writes the file. Only a failure of that
// final write returns false.
bool TfrmMain::saveSettings() {
    if (locations_.readOnlyMode) return false;
    collectSettings();
    settings_.save(ini_, saveContext());
    for (const base::RecentList* list : recentLists_) list->save(ini_);
    toolbars_->save(ini_);
    try {
        ini_.save(locations_.settingsFile);
        return true;
    } catch (const base::UnreadableFileError&) {
        return false;  // said at start-up
    } catch (const base::IoError& e) {
        // Any other I/O failure is reported with the target path and the error's reason.
        prompts_->warning("Orvo", "The settings could not be saved to\n" + locations_.settingsFile + "\n\n" + e.reason());
        return false;
    }
}

// winState 1 shows the window maximized and 2 shows it minimized. Every other value uses a plain
// show().
void TfrmMain::showInRestoredState() {
    switch (settings_.window.winState) {
    case 1: showMaximized(); break;
    case 2: showMinimized(); break;
    default: show(); break;
    }
}

// `dialog` is dereferenced at once, so it must not be null. The file pane's hidden-file and
// grid-line choices are pushed to it here.
void TfrmMain::setBrowseDialog(TfrmBrowse* dialog) {
    browse_ = dialog;
    browse_->setShowHidden(settings_.filePanes.showHidden);
    browse_->setGridLines(settings_.filePanes.gridLines);
}
