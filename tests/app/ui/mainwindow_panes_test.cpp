// The file panes inside the main window: their folders and options persist.
#include "app/core/startup.h"
#include "app/ui/main.h"
#include "panes/ui/filepane.h"
#include "tests/support/qtprint.h"
#include "tests/app/ui/install.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Converts std::string paths so they can be compared with the panes' QString folders.
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TEST(MainWindowPanes, FoldersOfBothPanesSurviveARestart) {
    Install in;
    const std::string docs = in.dir.mkdir("home/Documents"), pics = in.dir.mkdir("home/Pictures");
    {
        auto w = in.startInConfig();
        w->primaryPane()->navigate(q(docs));
        w->extraPane()->navigate(q(pics));
        w->close();
    }
    // The primary pane's folder is stored as LastFolder and the extra pane's as ExtraLastFolder,
    // both in OrvoFM.
    EXPECT_EQ(in.settings().readString("OrvoFM", "LastFolder", ""), docs);
    EXPECT_EQ(in.settings().readString("OrvoFM", "ExtraLastFolder", ""), pics);
    auto w = in.startInConfig();
    EXPECT_EQ(w->primaryPane()->currentFolder(), q(docs));
    EXPECT_EQ(w->extraPane()->currentFolder(), q(pics));
    // The window title carries the primary pane's folder name.
    EXPECT_EQ(w->windowTitle().contains("Documents"), true);
}

TEST(MainWindowPanes, MissingLastFolderStartsAtTheExecutablesDriveRoot) {
    Install in;
    // LastFolder names a path under the temp folder that was never created.
    in.dir.write("cfg/Orvo.ini", "[OrvoFM]\nLastFolder=" + in.dir.file("gone") + "\n");
    auto w = in.startInConfig();
    // QStorageInfo gives the root of the mount that holds the executable; the primary pane falls
    // back to it.
    EXPECT_EQ(w->primaryPane()->currentFolder(), QStorageInfo(q(in.exe)).rootPath());
}

TEST(MainWindowPanes, FolderArgumentOverridesTheRememberedFolder) {
    Install in;
    const std::string remembered = in.dir.mkdir("a"), given = in.dir.mkdir("b");
    in.dir.write("cfg/Orvo.ini", "[OrvoFM]\nLastFolder=" + remembered + "\n");
    // The folder passed as an argument wins over the stored LastFolder.
    auto w = in.startInConfig({given});
    EXPECT_EQ(w->primaryPane()->currentFolder(), q(given));
}

TEST(MainWindowPanes, ViewOptionsApplyToBothPanesAndPersist) {
    Install in;
    {
        auto w = in.startInConfig();
        // ViewList sets view style 2; checking the extra pane shows the choice reaches both panes.
        w->runCommand(base::Command::ViewList);
        QAction* grid = w->findChild<QAction*>("menuGridlines");
        // Gridlines toggles, so one trigger from the default turns it on.
        grid->trigger();  // on
        EXPECT_TRUE(w->extraPane()->gridLines());
        EXPECT_EQ(w->extraPane()->viewStyle(), 2);
        w->close();
    }
    // Both options are stored as integers: ListView=2 and GridLines=1.
    EXPECT_EQ(in.settings().readInteger("OrvoFM", "ListView", -1), 2);
    EXPECT_EQ(in.settings().readInteger("OrvoFM", "GridLines", -1), 1);
    auto w = in.startInConfig();
    EXPECT_EQ(w->primaryPane()->viewStyle(), 2);
    EXPECT_TRUE(w->primaryPane()->gridLines());
    // The check mark on actViewList is restored from the saved style.
    EXPECT_TRUE(w->findChild<QAction*>("actViewList")->isChecked());
}

TEST(MainWindowPanes, RecentListsAreSavedInTheirOrder) {
    Install in;
    auto w = in.startInConfig();
    w->primaryPane()->navigate(q(in.dir.mkdir("x")));
    w->extraPane()->navigate(q(in.dir.mkdir("y")));
    // saveSettings() writes the file while the window stays open.
    ASSERT_TRUE(w->saveSettings());
    std::vector<std::string> lists;
    // A section whose name ends in the 7 characters "MRUList" is a recent list; the size test
    // keeps substr in range and excludes a section named only that.
    for (const auto& s : in.settings().sections())
        if (s.size() > 7 && s.substr(s.size() - 7) == "MRUList") lists.push_back(s);
    // Only lists holding entries get a section; their order is fixed.
    const std::vector<std::string> order{"TEMRUList", "FMMRUList", "FAVMRUList", "FAV2MRUList",
                                         "FM2MRUList", "EXTMRUList", "BrowseMRUList"};
    // Each list's position in order must never decrease, so the sections appear in the file in
    // that order; a name not in order fails ASSERT_LT.
    size_t last = 0;
    for (const auto& l : lists) {
        const size_t at = size_t(std::find(order.begin(), order.end(), l) - order.begin());
        ASSERT_LT(at, order.size()) << l;
        EXPECT_GE(at, last) << l;
        last = at;
    }
    // The pane navigations leave entries in FMMRUList, so its section must be present.
    EXPECT_NE(std::find(lists.begin(), lists.end(), "FMMRUList"), lists.end());
}

TEST(MainWindowPanes, BackAndForwardFollowThePrimaryHistory) {
    Install in;
    auto w = in.startInConfig();
    const std::string a = in.dir.mkdir("a"), b = in.dir.mkdir("b");
    w->primaryPane()->navigate(q(a));
    w->primaryPane()->navigate(q(b));
    // Command states are refreshed explicitly before isEnabled is read, here and again after going
    // back.
    w->updateCommandStates();
    QAction* back = w->findChild<QAction*>("menuBack");
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(w->primaryPane()->currentFolder(), q(a));
    w->updateCommandStates();
    EXPECT_TRUE(w->findChild<QAction*>("menuForward")->isEnabled());
}

TEST(MainWindowPanes, ReadOnlyModeStartsBothPanesAtTheDriveRoot) {
    Install in;
    const std::string docs = in.dir.mkdir("docs");
    in.dir.write("opt/orvo/Orvo.ini", "[OrvoFM]\nLastFolder=" + docs + "\nExtraLastFolder=" + docs + "\n");
    ::chmod(in.exe.c_str(), 0555);
    // The window is built directly from locate() with an empty command line, without the Install
    // start helpers.
    app::CommandLine cmd({});
    TfrmMain w(app::locate(in.exe, cmd), cmd);
    ASSERT_TRUE(w.locations().readOnlyMode);
    const QString root = QStorageInfo(q(in.exe)).rootPath();
    // The stored LastFolder and ExtraLastFolder are both ignored; each pane opens at the drive
    // root.
    EXPECT_EQ(w.primaryPane()->currentFolder(), root);
    EXPECT_EQ(w.extraPane()->currentFolder(), root);
}

TEST(MainWindowPanes, ViewStyleChosenInThePopupMovesTheCheckMarks) {
    Install in;
    auto w = in.startInConfig();
    QAction* list = nullptr;
    for (QAction* a : w->primaryPane()->listPopupMenu()->actions())
        if (a->menu() && a->text() == "View") list = a->menu()->actions().value(2);
    ASSERT_NE(list, nullptr);
    list->trigger();
    // A style chosen in the primary pane's popup reaches the extra pane and moves the check mark
    // from Details to List.
    EXPECT_EQ(w->extraPane()->viewStyle(), 2);
    EXPECT_TRUE(w->findChild<QAction*>("actViewList")->isChecked());
    EXPECT_FALSE(w->findChild<QAction*>("actViewDetails")->isChecked());
}
