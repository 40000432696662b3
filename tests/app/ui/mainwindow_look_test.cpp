// What a user sees at the designed window size: a whole menu bar, toolbars that
// wrap instead of vanishing, a working "»" menu, list menus that stay right and
// a launch area that opens at its stored height.
#include "app/ui/actionregistry.h"
#include "app/ui/dockarea.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/main.h"
#include "app/ui/maintoolbars.h"
#include "app/ui/reservedpage.h"
#include "panes/ui/filepane.h"
#include "tests/app/ui/install.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using app::ui::DockArea;
using app::ui::OrvoToolbar;

namespace {

// Waits for the window to be exposed, then sets the width at the fixed height 633 and lets layout
// settle through pending events and a 20 ms wait. An ASSERT failure here only leaves the helper,
// so the calling test goes on.
void showAt(TfrmMain& w, int width) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(width, 633);
    QApplication::processEvents();
    QTest::qWait(20);
}

// Every action of every visible bar in the top dock is on screen at its full
// width, and the menu bar is whole.
void expectBarsWhole(TfrmMain& w, const char* when) {
    // The menu bar is found by object name; a width below its size hint would cut off menus.
    auto* menuBar = w.findChild<QMenuBar*>("FMMenu");
    ASSERT_NE(menuBar, nullptr);
    EXPECT_TRUE(menuBar->isVisible()) << when;
    EXPECT_GE(menuBar->width(), menuBar->sizeHint().width()) << when;
    for (OrvoToolbar* bar : w.toolbars().dock("FMTopDock")->toolbars()) {
        if (!bar->isVisible()) continue;
        EXPECT_GE(bar->width(), bar->sizeHint().width()) << when << ": " << bar->objectName().toStdString();
        // The bar's right edge must lie inside its parent, so a wrapped bar never runs past the
        // dock.
        EXPECT_LE(bar->geometry().right(), bar->parentWidget()->width()) << when << ": " << bar->objectName().toStdString();
        for (QAction* a : bar->actions()) {
            QWidget* item = bar->widgetForAction(a);
            // Separators and actions without a widget are skipped; every other item must be
            // visible, which a button moved into the overflow menu is not.
            if (!item || a->isSeparator()) continue;
            EXPECT_TRUE(item->isVisible()) << when << ": " << bar->objectName().toStdString() << " / "
                                           << item->objectName().toStdString();
        }
    }
}

}  // namespace

// Five checks run across three starts: a first start, a restart, widening to 1280, narrowing back
// to 948, and a restart after narrowing. Each start reads the layout that the previous window
// saved.
TEST(MainWindowLook, BarsStayWholeAtTheDefaultSizeAfterARestartAndAfterNarrowing) {
    Install in;
    {
        auto w = in.startInConfig();
        showAt(*w, 948);
        expectBarsWhole(*w, "first start");
        w->close();
    }
    {
        auto w = in.startInConfig();
        showAt(*w, 948);
        expectBarsWhole(*w, "after a restart");
        showAt(*w, 1280);
        expectBarsWhole(*w, "at 1280");
        showAt(*w, 948);
        expectBarsWhole(*w, "narrowed to 948");
        w->close();
    }
    auto w = in.startInConfig();
    showAt(*w, 948);
    expectBarsWhole(*w, "restart after narrowing");
}

TEST(MainWindowLook, ANarrowedBarOffersItsHiddenButtonsInAWorkingOverflowMenu) {
    Install in;
    auto w = in.startInConfig();
    showAt(*w, 948);
    OrvoToolbar* bar = w->toolbars().toolbar("ListViewToolBar");
    // Capping the bar at half its preferred width pushes some buttons out, which makes the
    // overflow button appear.
    bar->setMaximumWidth(bar->sizeHint().width() / 2);
    QApplication::processEvents();
    QStringList hidden;
    for (QAction* a : bar->actions()) {
        QWidget* item = bar->widgetForAction(a);
        // Only tool buttons count; the hidden ones, in the bar's order, are the entries the
        // overflow menu must offer.
        if (qobject_cast<QToolButton*>(item) && !item->isVisible()) hidden << a->text();
    }
    ASSERT_FALSE(hidden.isEmpty());
    // The overflow button is found by the object name Qt gives it.
    auto* ext = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(ext, nullptr);
    ASSERT_TRUE(ext->isVisible());

    // Refresh is a control: only Select All is chosen, so Refresh must stay at zero triggers.
    QAction* refresh = w->commands().action(base::Command::Refresh);
    QAction* selectAll = w->commands().action(base::Command::SelectAll);
    ASSERT_TRUE(selectAll->isEnabled());
    int refreshes = 0, selections = 0;
    QObject::connect(refresh, &QAction::triggered, [&refreshes] { ++refreshes; });
    QObject::connect(selectAll, &QAction::triggered, [&selections] { ++selections; });
    QStringList offered;
    // The timer fires inside the menu's own event loop started by showMenu(). It records the
    // popup's entries, triggers Select All and closes the menu, which lets showMenu() return. If
    // no popup is active, nothing is recorded and the comparisons below fail.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) offered << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == "Select All") a->trigger();
        menu->close();
    });
    ext->showMenu();  // as a press on it does; returns when the menu closes
    // The menu must list exactly the hidden buttons, in the same order.
    EXPECT_EQ(offered, hidden);
    EXPECT_EQ(selections, 1) << "choosing the entry runs its command";
    EXPECT_EQ(refreshes, 0);
}

TEST(MainWindowLook, GoAndFavoritesMenusKeepOneCopyOfEachEntry) {
    Install in;
    const std::string a = in.dir.mkdir("alpha"), b = in.dir.mkdir("beta");
    auto w = in.startInConfig();
    panes::FilePane* pane = w->primaryPane();
    // Both folders are visited and added to Favorites, so both menus have entries that could be
    // duplicated.
    for (const std::string& folder : {a, b}) {
        ASSERT_TRUE(pane->navigate(QString::fromStdString(folder)));
        pane->addCurrentToFavorites();
    }
    struct Case {
        base::MenuId menu;
        const char* entry;  // a folder shown in the list
    };
    // Favorites is checked for alpha and Go for beta; only Favorites has "Add Current Folder",
    // hence the expected 1 or 0.
    for (const Case& c : {Case{base::MenuId::Favorites, "alpha"}, Case{base::MenuId::Go, "beta"}}) {
        QMenu* menu = w->commands().menu(c.menu);
        qsizetype firstCount = -1;
        // Three openings catch a menu that appends its entries on every aboutToShow without
        // removing the old ones; the first opening's action count is the reference.
        for (int opening = 1; opening <= 3; ++opening) {
            // Emitting aboutToShow runs the menu's rebuild without displaying it.
            emit menu->aboutToShow();
            int clearLists = 0, adds = 0, listed = 0;
            for (QAction* act : menu->actions()) {
                if (act->text() == "Clear List") ++clearLists;
                if (act->text() == "Add Current Folder") ++adds;
                if (act->text().contains(c.entry)) ++listed;
            }
            EXPECT_EQ(clearLists, 1) << "opening " << opening;
            EXPECT_EQ(adds, c.menu == base::MenuId::Favorites ? 1 : 0) << "opening " << opening;
            EXPECT_EQ(listed, 1) << "opening " << opening;
            if (firstCount < 0) firstCount = menu->actions().size();
            EXPECT_EQ(menu->actions().size(), firstCount) << "opening " << opening;
        }
    }
}

TEST(MainWindowLook, LaunchAreaOpensAtItsStoredHeightAndNamesItsPagesWhenClosed) {
    using S = app::LaunchSplitterState;
    Install in;
    auto w = in.startInConfig();
    showAt(*w, 948);
    app::ui::LaunchSplitter* split = w->launchSplitter();
    // At start the launch area is collapsed, and its hint must name every page's tab text.
    ASSERT_EQ(split->state(), S::Collapsed);
    const QString hint = split->pagesHintShown();
    for (int i = 0; i < w->pageControl()->count(); ++i)
        EXPECT_TRUE(hint.contains(w->pageControl()->tabText(i))) << hint.toStdString();

    // F7 restores the launch area, after which the hint is empty.
    QTest::keyClick(w.get(), Qt::Key_F7);
    QApplication::processEvents();
    ASSERT_EQ(split->state(), S::Restored);
    EXPECT_TRUE(split->pagesHintShown().isEmpty());
    // Each page is made current in turn, and each must keep the second splitter section at 178
    // pixels rather than resizing it to fit its content.
    for (int i = 0; i < w->pageControl()->count(); ++i) {
        w->pageControl()->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(split->sizes().at(1), 178) << "page " << w->pageControl()->tabText(i).toStdString();
    }
}

TEST(MainWindowLook, APageNotBuiltYetSaysSoInOneLine) {
    app::ui::ReservedPage page("TabSheetHexView", "Hex Viewer");
    // Exactly one label is expected, holding the page caption inside a fixed sentence.
    const auto labels = page.widget()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "Hex Viewer is not available in this version yet.");
    delete page.widget();
}
