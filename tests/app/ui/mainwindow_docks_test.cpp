// Toolbars, docks, window keys and the language file on the main window.
#include "app/core/startup.h"
#include "app/ui/dockarea.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/main.h"
#include "app/ui/actionregistry.h"
#include "app/ui/maintoolbars.h"
#include "tests/support/qtprint.h"
#include "tests/app/ui/install.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using app::ui::DockArea;
using app::ui::OrvoToolbar;

// Every file-manager dock must refuse the three editor-side toolbars, and every editor-side dock
// the file-manager bars. A refusal must leave the toolbar's dock unchanged, and one allowed move
// on each side must succeed.
TEST(MainWindowDocks, EditorAndFileManagerToolbarsStayOnTheirSide) {
    Install in;
    auto w = in.startInConfig();
    auto& tb = w->toolbars();
    const char* fmDocks[] = {"FMTopDock", "FMBottomDock", "FMTreeLeftDock", "FMListLeftDock", "FMListRightDock"};
    for (const char* dock : fmDocks) {
        for (const char* bar : {"EditorToolbar", "TEMenubar", "QLToolbar"}) {
            OrvoToolbar* t = tb.toolbar(bar);
            DockArea* before = t->dock();
            EXPECT_FALSE(tb.dock(dock)->dockToolbar(t, 0, 0)) << bar << " into " << dock;
            EXPECT_EQ(t->dock(), before);
        }
    }
    for (const char* dock : {"TETopDock", "TEBottomDock", "QLTopDock"})
        for (const char* bar : {"ViewToolbar", "FMMenubar", "ZipOptionsToolbar"})
            EXPECT_FALSE(tb.dock(dock)->dockToolbar(tb.toolbar(bar), 0, 0)) << bar << " into " << dock;
    EXPECT_TRUE(tb.dock("TEBottomDock")->dockToolbar(tb.toolbar("EditorToolbar"), 0, 0));
    EXPECT_TRUE(tb.dock("FMListRightDock")->dockToolbar(tb.toolbar("ViewToolbar"), 0, 0));
    // After docking in the list's right dock, the toolbar turns vertical.
    EXPECT_EQ(tb.toolbar("ViewToolbar")->orientation(), Qt::Vertical);
}

TEST(MainWindowDocks, ToolbarSectionsRoundTripThroughTheSettingsFile) {
    Install in;
    {
        auto w = in.startInConfig();
        auto& tb = w->toolbars();
        tb.dock("FMBottomDock")->dockToolbar(tb.toolbar("NavigationToolbar"), 1, 0);
        // Toggles the Views toolbar's command, which hides the toolbar; its section then stores
        // `Visible=0`.
        w->commands().action(base::Command::ToolbarViews)->trigger();  // hide the Views toolbar
        w->close();
    }
    base::IniFile ini;
    ASSERT_TRUE(ini.load(in.cfg + "/Orvo.ini"));
    EXPECT_EQ(ini.readString("NavigationToolbar", "DockedTo", ""), "FMBottomDock");
    EXPECT_EQ(ini.readInteger("NavigationToolbar", "Rev", 0), 2000);
    EXPECT_EQ(ini.readString("ViewToolbar", "Visible", ""), "0");
    const auto sections = ini.sections();
    const std::vector<std::string> toolbarOrder{"FMMenubar", "FavoritesToolBar", "ListViewToolBar", "DropToolbar",
                                                "ActionsToolbar", "NavigationToolbar", "ViewToolbar",
                                                "FileMaskToolbar", "DrivesToolbar", "ZipOptionsToolbar",
                                                "QLToolbar", "TEMenubar", "EditorToolbar"};
    std::vector<std::string> found;
    // Other sections may sit between the toolbar sections; only their relative order is compared
    // with `toolbarOrder`.
    for (const auto& s : sections)
        if (std::find(toolbarOrder.begin(), toolbarOrder.end(), s) != toolbarOrder.end()) found.push_back(s);
    EXPECT_EQ(found, toolbarOrder);

    // A second window reads back the saved dock and visibility, and the toolbar commands' check
    // marks follow them.
    auto w = in.startInConfig();
    auto& tb = w->toolbars();
    EXPECT_EQ(tb.toolbar("NavigationToolbar")->dock()->objectName(), "FMBottomDock");
    EXPECT_FALSE(tb.toolbar("ViewToolbar")->isShown());
    EXPECT_FALSE(w->commands().action(base::Command::ToolbarViews)->isChecked());
    EXPECT_TRUE(w->commands().action(base::Command::ToolbarNavigation)->isChecked());
}

// F7 switches the splitter between `Collapsed` and `Restored` and F8 toggles `AutoHide`, while F9
// restores it and opens the Find File page. The handle is hidden only while the splitter is
// collapsed with auto hide on.
TEST(MainWindowDocks, F7AndF8DriveTheLaunchSplitter) {
    using S = app::LaunchSplitterState;
    Install in;
    auto w = in.startInConfig();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* split = w->launchSplitter();
    EXPECT_EQ(split->state(), S::Collapsed);
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(split->state(), S::Restored);
    QTest::keyClick(w.get(), Qt::Key_F8);  // auto hide on
    EXPECT_TRUE(w->commands().action(base::Command::AutoHide)->isChecked());
    EXPECT_TRUE(split->handleShown());      // only hidden while collapsed
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(split->state(), S::Collapsed);
    EXPECT_FALSE(split->handleShown());
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(split->state(), S::Restored);
    EXPECT_TRUE(split->handleShown());
    QTest::keyClick(w.get(), Qt::Key_F7);
    // Collapses first, so turning auto hide off here must show the hidden handle again.
    QTest::keyClick(w.get(), Qt::Key_F8);  // auto hide off while collapsed: shown again
    EXPECT_EQ(split->state(), S::Collapsed);
    EXPECT_TRUE(split->handleShown());
    QTest::keyClick(w.get(), Qt::Key_F9);
    EXPECT_EQ(split->state(), S::Restored);
    EXPECT_EQ(w->pageControl()->currentWidget()->objectName(), "TabSheetFindFile");
}

TEST(MainWindowDocks, DisabledCommandsDoNothingWhenChosen) {
    Install in;
    auto w = in.startInConfig();
    using C = base::Command;
    // These five commands start disabled in a fresh window, and `runCommand` on them must do
    // nothing.
    for (C id : {C::Zip, C::Delete, C::Copy, C::Paste, C::CopyToFolder}) {
        const char* name = base::commandInfo(id).objectName;
        QAction* a = w->commands().action(id);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        w->runCommand(id);  // never crashes
    }
}

// A `language.ini` beside the executable replaces texts by keys such as
// `frmMain.<objectName>.Caption`, `.Hint` and `.items[n]`. Each case starts a fresh install and
// runs its own check.
TEST(MainWindowLanguage, FileBesideTheExecutableOnly) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(TfrmMain&)> check;
    };
    const Case cases[] = {
        {"one caption changes one menu entry", "[frmMain]\nfrmMain.menuZip.Caption=Compresser...\n",
         [](TfrmMain& w) {
             EXPECT_EQ(w.commands().action(base::Command::Zip)->text(), "Compresser...");
             // Only the named entry changes: the Unzip caption keeps its default, padded text with
             // the key.
             EXPECT_EQ(w.commands().action(base::Command::Unzip)->text(), "Unzip...                         Ctrl+Alt+U");
         }},
        {"separator ignored", "[frmMain]\nfrmMain.N1.Caption=Oops\n",
         [](TfrmMain& w) {
             QAction* sep = w.findChild<QAction*>("N1");
             ASSERT_NE(sep, nullptr);
             EXPECT_TRUE(sep->isSeparator());
             EXPECT_TRUE(sep->text().isEmpty());
         }},
        {"items beyond the list ignored",
         "[frmMain]\nfrmMain.CompComboBox.items[7]=X\nfrmMain.CompComboBox.items[4]=Aucune\n",
         [](TfrmMain& w) {
             auto* box = w.findChild<QComboBox*>("CompComboBox");
             // The combo box holds five items, so `items[7]` is dropped and `items[4]` replaces
             // the last one.
             EXPECT_EQ(box->count(), 5);
             EXPECT_EQ(box->itemText(4), "Aucune");
         }},
        {"page caption", "[frmMain]\nfrmMain.TabSheetTE.Caption=Editeur\n",
         [](TfrmMain& w) { EXPECT_EQ(w.pageControl()->tabText(1), "Editeur"); }},
        {"a page's own controls", "[frmMain]\nfrmMain.btnFind.Caption=&Chercher\nfrmMain.btnFind.Hint=Lancer\n",
         [](TfrmMain& w) {
             auto* find = w.findChild<QPushButton*>("btnFind");
             ASSERT_NE(find, nullptr);
             EXPECT_EQ(find->text(), "&Chercher");
             EXPECT_EQ(find->statusTip(), "Lancer");
         }},
        {"a pop-up entry", "[frmMain]\nfrmMain.puRefresh.Caption=Actualiser\n",
         [](TfrmMain& w) { EXPECT_EQ(w.findChild<QAction*>("puRefresh")->text(), "Actualiser"); }},
        {"hint with short and long text", "[frmMain]\nfrmMain.menuZip.Hint=Zip|Compresser\n",
         [](TfrmMain& w) { EXPECT_EQ(w.commands().action(base::Command::Zip)->statusTip(), "Compresser"); }},
    };
    for (const auto& c : cases) {
        Install in;
        in.dir.write("opt/orvo/language.ini", c.text);
        auto w = in.startInConfig();
        SCOPED_TRACE(c.name);
        c.check(*w);
    }
    // A language file in the "/ini" folder is not used.
    Install in;
    // The same file in the `/ini` folder leaves the default caption in place.
    in.dir.write("cfg/language.ini", "[frmMain]\nfrmMain.menuZip.Caption=Compresser...\n");
    auto w = in.startInConfig();
    EXPECT_EQ(w->commands().action(base::Command::Zip)->text(), "Zip...                             Ctrl+Alt+Z");
}

TEST(MainWindowDocks, LaunchSplitterButtonsStepThroughTheStates) {
    using S = app::LaunchSplitterState;
    app::ui::LaunchSplitter split;
    split.addWidget(new QWidget);
    split.addWidget(new QWidget);
    split.resize(400, 600);
    // Collapsed first, so the first step checks that minimising an already collapsed splitter
    // leaves it collapsed.
    split.collapse();
    struct Step { void (app::ui::LaunchSplitter::*click)(); S expect; };
    // Maximise steps `Restored`, then `Maximized`, and stays there; minimise steps back down to
    // `Collapsed` and stays.
    const Step steps[] = {
        {&app::ui::LaunchSplitter::minimizeButtonClick, S::Collapsed},  // already collapsed
        {&app::ui::LaunchSplitter::maximizeButtonClick, S::Restored},
        {&app::ui::LaunchSplitter::maximizeButtonClick, S::Maximized},
        {&app::ui::LaunchSplitter::maximizeButtonClick, S::Maximized},
        {&app::ui::LaunchSplitter::minimizeButtonClick, S::Restored},
        {&app::ui::LaunchSplitter::minimizeButtonClick, S::Collapsed},
    };
    for (const Step& s : steps) {
        (split.*s.click)();
        EXPECT_EQ(split.state(), s.expect);
        // The handle can be dragged only in `Restored`; it is disabled in the other two states.
        EXPECT_EQ(split.handle(1)->isEnabled(), s.expect == S::Restored);  // only restored can be dragged
    }
}
