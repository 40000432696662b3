/*
 * Tests the main window as a whole: page order and captions, what start-up and closing write to
 * Orvo.ini, read-only runs that leave files untouched, file and mask arguments, status hints, zip
 * options, and the Browse dialog shared by settings saving and Find File. Each test builds a
 * throwaway install with Install, starts a window from it and acts through named child widgets and
 * actions. It then reads the settings file back or starts a second window to see what persisted.
 */
#include "app/core/startup.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/main.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/qtprint.h"
#include "tests/support/readfailures.h"
#include "tests/app/ui/install.h"
#include "tests/support/tempdir.h"
#include "tools/ui/folderbrowse.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Collects each page's object name in tab order, so a test can tell which sheet moved.
std::vector<QString> pageNames(QTabWidget* pages) {
    std::vector<QString> out;
    for (int i = 0; i < pages->count(); ++i) out.push_back(pages->widget(i)->objectName());
    return out;
}

}  // namespace

TEST(MainWindow, StartAndCloseWritesSettingsAndMakesDataFolders) {
    Install in;
    auto w = in.startInConfig();
    w->show();
    EXPECT_TRUE(w->close());
    // stat() returns 0 when the path exists; the struct is reused, so S_ISDIR tests the links
    // folder just checked.
    struct stat st{};
    EXPECT_EQ(::stat((in.cfg + "/Orvo.ini").c_str(), &st), 0);
    EXPECT_EQ(::stat((in.cfg + "/links").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(::stat(in.dir.file("opt/orvo/folders").c_str(), &st), 0);
    const std::string text = testsupport::TempDir::read(in.cfg + "/Orvo.ini");
    EXPECT_NE(text.find("[OrvoFM]"), std::string::npos);
    // A fresh install saves the launch splitter position as 178.
    EXPECT_NE(text.find("LSplitPos=178"), std::string::npos);
}

TEST(MainWindow, PagesInDesignedOrderWithCaptions) {
    Install in;
    auto w = in.startInConfig();
    QTabWidget* pages = w->pageControl();
    const char* captions[] = {"Quick Launch", "Text Editor", "FM Extra", "Find File", "Folders", "Hex Viewer"};
    ASSERT_EQ(pages->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pages->tabText(i), captions[i]);
    EXPECT_EQ(pageNames(pages).front(), "TabSheetQL");
}

TEST(MainWindow, PageOrderAndLastPageSurviveARestart) {
    Install in;
    {
        auto w = in.startInConfig();
        // After Hex Viewer moves to the front, index 3 is TabSheetFMExtra, and the restart must
        // select that page again.
        w->pageControl()->tabBar()->moveTab(5, 0);  // Hex Viewer first
        w->pageControl()->setCurrentIndex(3);
        w->close();
    }
    auto w = in.startInConfig();
    auto names = pageNames(w->pageControl());
    EXPECT_EQ(names, (std::vector<QString>{"TabSheetHexView", "TabSheetQL", "TabSheetTE", "TabSheetFMExtra",
                                           "TabSheetFindFile", "TabSheetFolders"}));
    EXPECT_EQ(w->pageControl()->currentIndex(), 3);
}

TEST(MainWindow, LastTabBeyondThePagesSelectsTheFirst) {
    Install in;
    // LastTab=7 lies beyond the six pages, so the first page is selected.
    in.dir.write("cfg/Orvo.ini", "[Orvo]\nLastTab=7\n");
    auto w = in.startInConfig();
    EXPECT_EQ(w->pageControl()->currentIndex(), 0);
}

TEST(MainWindow, ReadOnlyRunLeavesTheSettingsFileByteForByte) {
    Install in;
    // CRLF line endings, a comment and an unknown section make any rewrite visible, even one that
    // only normalises the text.
    const std::string original = "[Orvo]\r\nWinTop=12\r\n; comment\r\n[Custom]\r\nx=y\r\n";
    const std::string settings = in.dir.write("opt/orvo/Orvo.ini", original);
    ::chmod(in.exe.c_str(), 0555);
    auto w = in.start({});
    ASSERT_TRUE(w->locations().readOnlyMode);
    EXPECT_FALSE(w->findChild<QAction*>("menuSaveSettings")->isEnabled());
    // The action is disabled, but triggering it anyway and closing must still leave the file
    // unchanged.
    w->findChild<QAction*>("menuSaveSettings")->trigger();
    w->close();
    EXPECT_EQ(testsupport::TempDir::read(settings), original);
    struct stat st{};
    EXPECT_NE(::stat(in.dir.file("opt/orvo/links").c_str(), &st), 0);  // nothing created
}

TEST(MainWindow, SaveSettingsNowKeepsUnknownKeys) {
    Install in;
    // An unknown key and an unknown section must both survive the rewrite.
    in.dir.write("cfg/Orvo.ini", "[OrvoFM]\nFutureOption=42\n[NavigationToolbar]\nRev=2000\n");
    auto w = in.startInConfig();
    w->findChild<QAction*>("menuSaveSettings")->trigger();
    const std::string text = testsupport::TempDir::read(in.cfg + "/Orvo.ini");
    EXPECT_NE(text.find("FutureOption=42"), std::string::npos);
    EXPECT_NE(text.find("[NavigationToolbar]\nRev=2000"), std::string::npos);
    // The LastTab entry shows that the save really rewrote the file.
    EXPECT_NE(text.find("LastTab="), std::string::npos);
}

TEST(MainWindow, FileArgumentOpensTheTextEditorPage) {
    Install in;
    // LastTab=4 would select Folders; the file arguments must override it with the Text Editor
    // page.
    in.dir.write("cfg/Orvo.ini", "[Orvo]\nLastTab=4\n");
    const std::string a = in.dir.write("docs/a.txt", "a"), b = in.dir.write("docs/b.txt", "b");
    auto args = in.iniAndLinks();
    args.push_back(a);
    args.push_back(b);
    auto w = in.start(args);
    EXPECT_EQ(w->pageControl()->currentWidget()->objectName(), "TabSheetTE");
    // Files enter TEMRUList newest first, so b, given last, is on top.
    EXPECT_EQ(w->recentList("TEMRUList").items(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(w->launchSplitter()->state(), app::LaunchSplitterState::Restored);
}

TEST(MainWindow, HintsGoToPanelZeroAfterABlank) {
    Install in;
    auto w = in.startInConfig();
    QStatusTipEvent tip("Saves the current configuration.");
    QApplication::sendEvent(w.get(), &tip);
    EXPECT_EQ(w->statusBar()->findChild<QLabel*>("StatusPanel0")->text(), " Saves the current configuration.");
}

TEST(MainWindow, ExtArgumentSetsTheMaskAndTopsTheMaskList) {
    Install in;
    // The mask list already holds *.doc and *.TXT; /ext=*.txt ends with *.txt first and *.doc
    // second, so the entry that differs only in case is replaced, not kept.
    in.dir.write("cfg/Orvo.ini", "[EXTMRUList]\nMRU1=*.doc\nMRU2=*.TXT\n");
    auto args = in.iniAndLinks();
    args.push_back("/ext=*.txt");
    auto w = in.start(args);
    EXPECT_EQ(w->findChild<QLineEdit*>("edtFileMask")->text(), "*.txt");
    EXPECT_EQ(w->recentList("EXTMRUList").items(), (std::vector<std::string>{"*.txt", "*.doc"}));
}

TEST(MainWindow, SaveTakesTheBrowseDialogOptions) {
    Install in;
    auto w = in.startInConfig();
    testsupport::FakePrompts prompts;
    // The test's own Browse dialog is handed to the window, so saveSettings() reads its options.
    TfrmBrowse browse(w->locations().settingsFile, false, w->recentList("BrowseMRUList"), prompts);
    w->setBrowseDialog(&browse);
    browse.findChild<QCheckBox*>("cbxFollowUnzip")->setChecked(true);
    ASSERT_TRUE(w->saveSettings());
    base::IniFile ini;
    ASSERT_TRUE(ini.load(in.cfg + "/Orvo.ini"));
    // The ticked box is saved as "1", and the tree height as the value the dialog reports.
    EXPECT_EQ(ini.readString("BrowseFolder", "FollowUnzip", ""), "1");
    EXPECT_EQ(ini.readInteger("BrowseFolder", "TreeHeight", 0), browse.folderSettings().treeHeight);
}

// A settings file that is there but cannot be read: one warning at start-up
// says which file and why, and nothing is saved over it, on close or on
// "Save Settings Now".
TEST(MainWindow, AnUnreadableSettingsFileIsReportedOnceAndNeverSavedOver) {
    // Each case makes the settings file unreadable in its own way, and the trace names the case
    // when a check fails.
    for (const auto& c : testsupport::readFailureCases()) {
        SCOPED_TRACE(c.name);
        Install in;
        testsupport::FakePrompts prompts;
        in.prompts = &prompts;
        const std::string file = in.cfg + "/Orvo.ini";
        // failing keeps the failure in place until reset(); the file is then compared with the
        // snapshot taken before the start.
        auto failing = c.arrange(file, "[Orvo]\nWinTop=5\n\n[Elsewhere]\nkept=1\n");
        const std::string before = testsupport::snapshotOf(file);
        {
            auto w = in.startInConfig();
            ASSERT_EQ(prompts.asked().size(), 1u);
            const auto said = prompts.asked()[0];
            EXPECT_EQ(said.kind, "warning");
            EXPECT_NE(said.text.find(file), std::string::npos) << said.text;
            EXPECT_NE(said.text.find(c.reason), std::string::npos) << said.text;
            // Saving returns false instead of writing over the unreadable file.
            EXPECT_FALSE(w->saveSettings());
            w->show();
            EXPECT_TRUE(w->close());
        }
        // Checked after the window is gone, so closing added no second warning.
        EXPECT_EQ(prompts.asked().size(), 1u) << "said once";
        failing.reset();
        EXPECT_EQ(testsupport::snapshotOf(file), before);
    }
}

TEST(MainWindow, ZipOptionsSurviveARestart) {
    Install in;
    in.dir.write("cfg/Orvo.ini", "[OrvoFM]\nOverwrite=1\nCompIndex=3\n");
    {
        auto w = in.startInConfig();
        EXPECT_TRUE(w->findChild<QCheckBox*>("cbxOverwrite")->isChecked());
        EXPECT_EQ(w->findChild<QComboBox*>("CompComboBox")->currentIndex(), 3);
        // The clicks turn HiddenSystem on and Overwrite off; the untouched CompIndex must stay 3.
        w->findChild<QCheckBox*>("cbxHiddenSystem")->click();
        w->findChild<QCheckBox*>("cbxOverwrite")->click();
        w->close();
    }
    EXPECT_EQ(in.settings().readString("OrvoFM", "HiddenSystem", ""), "1");
    EXPECT_EQ(in.settings().readString("OrvoFM", "Overwrite", ""), "0");
    EXPECT_EQ(in.settings().readString("OrvoFM", "CompIndex", ""), "3");
}

TEST(MainWindow, FindFileLooksInTheFolderChosenInTheBrowseDialog) {
    Install in;
    const std::string target = in.dir.mkdir("search/here");
    auto w = in.startInConfig();
    testsupport::FakePrompts prompts;
    TfrmBrowse browse(w->locations().settingsFile, false, w->recentList("BrowseMRUList"), prompts);
    w->setBrowseDialog(&browse);
    QString heading;
    bool followShown = true;
    // Queued so that it runs inside the dialog's event loop: it records the heading and whether
    // the unzip box shows, selects the target and presses OK.
    QTimer::singleShot(0, &browse, [&] {
        heading = browse.findChild<QLabel*>("lblInfo")->text();
        followShown = browse.findChild<QCheckBox*>("cbxFollowUnzip")->isVisible();
        browse.selectFolder(QString::fromStdString(target));
        browse.findChild<QPushButton*>("btnOK")->click();
    });
    // The click opens the Browse dialog and returns once OK has closed it.
    w->findChild<QToolButton*>("btnFindBrowse")->click();
    EXPECT_EQ(heading, "Select a location to start the search.");
    EXPECT_FALSE(followShown);
    EXPECT_EQ(w->findChild<QLineEdit*>("EditFindLocation")->text(), QString::fromStdString(target));
    // The dialog is as designed for the next command.
    EXPECT_EQ(browse.findChild<QLabel*>("lblInfo")->text(), "Extract files to folder:");
    // The whole exchange raises no prompt.
    EXPECT_TRUE(prompts.asked().empty());
}
