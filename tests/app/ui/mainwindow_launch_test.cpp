// The Quick Launch, Folders and Hex Viewer pages in the main window: where
// they sit, what they keep in the settings file, and read-only mode.
#include "app/ui/dockarea.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/main.h"
#include "app/ui/maintoolbars.h"
#include "editor/hex/ui/hexview.h"
#include "editor/hex/ui/hexviewerpage.h"
#include "launch/core/launcherfile.h"
#include "launch/ui/folderspage.h"
#include "launch/ui/launchtabset.h"
#include "launch/ui/quicklaunchpage.h"
#include "launch/ui/shortcutlist.h"
#include "panes/ui/filepane.h"
#include "tests/app/ui/install.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Searches every descendant of the page control by object name and returns null when none matches;
// callers dereference the result directly.
QWidget* sheet(TfrmMain& w, const char* name) { return w.pageControl()->findChild<QWidget*>(name); }

// The buttons' texts (the bar's own handle has none).
QStringList actionTexts(QToolBar* bar) {
    QStringList out;
    // Separators also have empty text and are dropped the same way, so the expected list holds
    // only labelled buttons, in the bar's order.
    for (QAction* a : bar->actions())
        if (!a->text().isEmpty()) out << a->text();
    return out;
}

}  // namespace

// Placement is checked through widget ancestry, not geometry, so the checks hold even though this
// window is never shown.
TEST(MainWindowLaunch, ThePagesSitOnTheirSheetsAndTheToolbarHoldsTheQuickLaunchButtons) {
    Install in;
    // An unknown name makes sheet() return null, and the checks below would crash rather than
    // fail.
    in.dir.mkdir("cfg/links/Tools");  // a tab made before the start
    auto w = in.startInConfig();
    ASSERT_TRUE(w->quickLaunchPage());
    EXPECT_TRUE(sheet(*w, "TabSheetQL")->isAncestorOf(w->quickLaunchPage()));
    EXPECT_TRUE(sheet(*w, "TabSheetQL")->isAncestorOf(w->toolbars().dock("QLTopDock")));
    EXPECT_TRUE(sheet(*w, "TabSheetFolders")->isAncestorOf(w->foldersPage()));
    EXPECT_TRUE(sheet(*w, "TabSheetHexView")->isAncestorOf(w->hexViewerPage()));
    EXPECT_EQ(actionTexts(w->toolbars().toolbar("QLToolbar")),
              (QStringList{"Refresh", "New Tab", "Large Icons", "List", "Single-Click Launch"}));

    // Tab 0 shows the links folder itself (its current folder is cfg/links) and the Tools
    // subfolder made before the start becomes tab 1, hence a count of 2.
    launch::TabStripModel& tabs = w->quickLaunchPage()->tabSet()->tabs();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.caption(1), "Tools");
    EXPECT_EQ(tabs.tabIndex(), 0);
    EXPECT_EQ(w->quickLaunchPage()->tabs().currentFolder(), in.cfg + "/links");
}

TEST(MainWindowLaunch, TheTabStripStaysInViewInALowLaunchArea) {
    Install in;
    auto w = in.startInConfig();
    // The window is set to 948x633 and the launch area restored, so the check runs at the height
    // restore() gives.
    w->resize(948, 633);
    w->show();
    w->launchSplitter()->restore();  // the designed 178 pixels
    w->pageControl()->setCurrentWidget(sheet(*w, "TabSheetQL"));
    QCoreApplication::processEvents();
    QScrollArea* area = nullptr;
    // Walks up from the page to the nearest enclosing QScrollArea; the loop stops at the first
    // match or past the top-level widget.
    for (QWidget* p = w->quickLaunchPage(); p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
    ASSERT_TRUE(area);
    // A maximum of 0 means the content fits vertically and nothing can be scrolled out of view.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    // Maps the tab strip's top-left corner into viewport coordinates so its rectangle can be
    // compared with the viewport's own rect.
    const QRect strip(w->quickLaunchPage()->tabSet()->mapTo(area->viewport(), QPoint()),
                      w->quickLaunchPage()->tabSet()->size());
    EXPECT_TRUE(area->viewport()->rect().contains(strip));
}

TEST(MainWindowLaunch, ViewChoicesOfBothListsSurviveARestart) {
    Install in;
    {
        // The braces end this window's life after close(), so the settings file is read only once
        // that window has written it.
        auto w = in.startInConfig();
        EXPECT_TRUE(w->quickLaunchPage()->largeIcons());
        EXPECT_FALSE(w->quickLaunchPage()->singleClickLaunch());
        EXPECT_TRUE(w->foldersPage()->largeIcons());
        w->quickLaunchPage()->toolbarActions()[3]->trigger();  // List
        w->quickLaunchPage()->toolbarActions()[4]->trigger();  // Single-Click Launch
        // The Folders page is switched through its popup menu's second entry rather than through a
        // toolbar.
        w->foldersPage()->popupMenu()->actions()[1]->trigger();  // List
        w->close();
    }
    const base::IniFile ini = in.settings();
    // Flags are stored as "0" or "1" strings; the two Quick Launch choices go to the OrvoFM
    // section and the Folders choice to its own section.
    EXPECT_EQ(ini.value("OrvoFM", "LargeIcon"), "0");
    EXPECT_EQ(ini.value("OrvoFM", "UseSingleClickLink"), "1");
    EXPECT_EQ(ini.value("Folders", "Icons"), "0");
    auto w = in.startInConfig();
    EXPECT_FALSE(w->quickLaunchPage()->largeIcons());
    EXPECT_TRUE(w->quickLaunchPage()->singleClickLaunch());
    EXPECT_FALSE(w->foldersPage()->largeIcons());
    // The list widget is checked as well as the page flag, so the loaded setting reaches what the
    // list actually shows.
    EXPECT_FALSE(w->foldersPage()->list()->largeIcons());
}

TEST(MainWindowLaunch, AFolderShortcutOpensInThePrimaryPane) {
    Install in;
    const std::string target = in.dir.mkdir("Projects");
    // The Folders page reads this file, as the row count of 1 below confirms.
    in.dir.write("opt/orvo/folders/Projects.desktop",
                 launch::launcherText(launch::linkLauncher("Projects", target)));
    auto w = in.startInConfig();
    launch::ui::ShortcutList* list = w->foldersPage()->list();
    ASSERT_EQ(list->model()->rowCount(), 1);
    list->setCurrentIndex(list->model()->index(0, 0));
    // Return on the selected row opens the shortcut; the check shows that it navigates the primary
    // pane.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w->primaryPane()->currentFolder(), QString::fromStdString(target));
}

TEST(MainWindowLaunch, FilesDraggedOverAPageTabWithShiftBringThatPageUp) {
    Install in;
    auto w = in.startInConfig();
    w->show();
    QTabBar* bar = w->pageControl()->tabBar();
    w->pageControl()->setCurrentIndex(0);
    // In the designed page order tab 5 is Hex Viewer, so its centre is the drag position.
    const QPoint overHex = bar->tabRect(5).center();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(in.exe))});
    // The enter event goes first, as in a real drag, so that the bar takes the move events that
    // follow.
    QDragEnterEvent enter(overHex, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &enter);
    QDragMoveEvent plain(overHex, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &plain);
    // Without Shift, hovering leaves page 0 current.
    EXPECT_EQ(w->pageControl()->currentIndex(), 0);
    QDragMoveEvent shifted(overHex, Qt::CopyAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(bar, &shifted);
    EXPECT_EQ(w->pageControl()->currentWidget()->objectName(), "TabSheetHexView");
    EXPECT_FALSE(shifted.isAccepted());  // the tab takes no drop
}

TEST(MainWindowLaunch, ReadOnlyModeHidesTheQuickLaunchToolbarAndStripAndDisablesBothLists) {
    Install in;
    in.dir.write("opt/orvo/links/Editor.desktop", launch::launcherText(launch::linkLauncher("Editor", "/etc")));
    in.dir.write("opt/orvo/folders/Etc.desktop", launch::launcherText(launch::linkLauncher("Etc", "/etc")));
    ::chmod(in.exe.c_str(), 0555);
    auto w = in.start({});
    ASSERT_TRUE(w->locations().readOnlyMode);
    w->show();
    w->pageControl()->setCurrentWidget(sheet(*w, "TabSheetQL"));
    EXPECT_FALSE(w->toolbars().toolbar("QLToolbar")->isShown());
    EXPECT_FALSE(w->quickLaunchPage()->tabSet()->isVisible());
    EXPECT_FALSE(w->quickLaunchPage()->list()->isEnabled());
    EXPECT_EQ(w->quickLaunchPage()->list()->model()->rowCount(), 0);  // the data folders are not opened
    EXPECT_FALSE(w->foldersPage()->list()->isEnabled());
    EXPECT_EQ(w->foldersPage()->list()->model()->rowCount(), 0);
    // The hex viewer writes nothing and stays usable.
    w->hexViewerPage()->loadFirst({QString::fromStdString(in.dir.file("opt/orvo/links/Editor.desktop"))});
    // Loading a file fills the view even in read-only mode.
    EXPECT_FALSE(w->hexViewerPage()->view()->isEmpty());
}
