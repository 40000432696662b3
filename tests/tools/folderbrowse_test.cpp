/*
 * Exercises the folder browse dialog: its named controls and hint texts, the results of ask, the
 * recent-folder list it shares with its caller, and the settings it reads at creation and writes
 * back. TestBrowse looks up each control by object name once it is built. FolderBrowseTest gives
 * every test a temp folder, a settings path inside it, a recent list and fake prompts, all of
 * which make hands to a new dialog. Modal runs go through askAnd, which queues the test's actions
 * on the dialog's loop plus a ten-second fallback that closes it. Settings files are written
 * before make and read back after the dialog is destroyed.
 */
#include "tools/ui/folderbrowse.h"

#include "base/inifile.h"
#include "tests/support/qtprint.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/readfailures.h"
#include "tests/support/tempdir.h"
#include "tools/ui/computerfoldermodel.h"
#include "tools/ui/pathlabel.h"
#include "tools/ui/recentfolderlist.h"

#include <QAction>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

using tools::browse::BrowseRequest;
using tools::browse::BrowseResult;

// The dialog with its controls found by the names the settings and the
// language file use.
class TestBrowse : public TfrmBrowse {
public:
    using TfrmBrowse::TfrmBrowse;

    // Looks up a control by object name; a missing one fails the test and leaves the member null.
    template <class T>
    T* control(const char* name) const {
        T* c = findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Default member initialisers run after the base constructor, so the controls already exist
    // when these lookups happen.
    QLabel* lblInfo = control<QLabel>("lblInfo");
    tools::ui::PathLabel* lblBrowsePath = control<tools::ui::PathLabel>("lblBrowsePath");
    QSplitter* BrowseSplitter = control<QSplitter>("BrowseSplitter");
    QTreeView* ShellTreeBrowse = control<QTreeView>("ShellTreeBrowse");
    tools::ui::RecentFolderList* BrowseListBox = control<tools::ui::RecentFolderList>("BrowseListBox");
    QWidget* BrowseDock = control<QWidget>("BrowseDock");
    QToolBar* BrowseToolbar = control<QToolBar>("BrowseToolbar");
    QAction* sbtnNewFolder = control<QAction>("sbtnNewFolder");
    QAction* sbtnClearRecentFolders = control<QAction>("sbtnClearRecentFolders");
    QCheckBox* cbxRecentFolders = control<QCheckBox>("cbxRecentFolders");
    QCheckBox* cbxUseArchiveName = control<QCheckBox>("cbxUseArchiveName");
    QCheckBox* cbxFollowUnzip = control<QCheckBox>("cbxFollowUnzip");
    QPushButton* btnMove = control<QPushButton>("btnMove");
    QPushButton* btnOK = control<QPushButton>("btnOK");
    QPushButton* btnCancel = control<QPushButton>("btnCancel");
    QStatusBar* BrowseStatusBar = control<QStatusBar>("BrowseStatusBar");
    QAction* puRemove = control<QAction>("puRemove");
    QAction* puClearList = control<QAction>("puClearList");
};

class FolderBrowseTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Declared after dir, so the temp folder exists when this path is built; member order matters
    // here.
    std::string settings = dir.file("Orvo.ini");
    // Held by the fixture rather than by a dialog, so it outlives each dialog and can be checked
    // or handed to the next one.
    base::RecentList recent = tools::browse::makeRecentList();
    testsupport::FakePrompts prompts;

    std::unique_ptr<TestBrowse> make(bool readOnly = false) {
        // Makes a new dialog on each call, sharing the fixture's settings path, recent list and
        // prompts.
        return std::make_unique<TestBrowse>(settings, readOnly, recent, prompts);
    }
    // Asks the dialog; `inside` runs while it is up and must close it.
    static std::optional<BrowseResult> askAnd(TestBrowse& d, const BrowseRequest& request,
                                              const std::function<void()>& inside) {
        // Both timers are owned by the dialog, so they are dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, &d, inside);
        // A safety net: a case that fails to close the dialog must not hang the run.
        QTimer::singleShot(10000, &d, [&d] { d.done(-1); });
        return d.ask(request);
    }
    // A default request with the Move button turned on.
    static BrowseRequest withMove() {
        BrowseRequest r;
        r.showMove = true;
        return r;
    }
    // Creates the folder under the temp dir and returns its full path.
    QString folder(const char* rel) const { return q(dir.mkdir(rel)); }
    // The recent folders as the settings file holds them when the dialog is made, newest first.
    void seedRecent(const QStringList& folders) const {
        // Loads the existing file first, so the rest of its content is kept on save.
        base::IniFile ini;
        ini.load(settings);
        for (int i = 0; i < folders.size(); ++i)
            ini.writeString("BrowseMRUList", "MRU" + std::to_string(i + 1), folders[i].toStdString());
        ini.save(settings);
    }
    std::vector<std::string> recentItems() const { return recent.items(); }

    // Reads the recent rows as the list widget shows them, from the top.
    static QStringList rows(const TestBrowse& d) {
        QStringList out;
        for (int i = 0; i < d.BrowseListBox->topLevelItemCount(); ++i) out << d.BrowseListBox->topLevelItem(i)->text(0);
        return out;
    }
    // Chooses a folder in the tree and confirms it with OK, as the user would.
    static void chooseWithOk(TestBrowse& d, const QString& path) {
        // Shown without exec, so OK closes the dialog with no modal loop and the result code is
        // then read back.
        d.show();
        ASSERT_TRUE(d.selectFolder(path)) << path.toStdString();
        d.btnOK->click();
        ASSERT_EQ(d.result(), tools::browse::kResultOK);
    }
    static void clickRow(TestBrowse& d, int row) {
        QTreeWidgetItem* item = d.BrowseListBox->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        // A real mouse click at the row's centre, so the dialog's own click handling runs rather
        // than a direct selection change.
        QTest::mouseClick(d.BrowseListBox->viewport(), Qt::LeftButton, {},
                          d.BrowseListBox->visualItemRect(item).center());
    }
};

}  // namespace

TEST_F(FolderBrowseTest, ControlsCarryTheirNamesTextsAndInitialStates) {
    auto d = make();
    EXPECT_EQ(d->windowTitle(), "Browse for Folder");
    EXPECT_EQ(d->minimumSize(), QSize(392, 337));
    EXPECT_EQ(d->lblInfo->text(), "Extract files to folder:");
    EXPECT_EQ(d->btnMove->text(), "&Move");
    EXPECT_EQ(d->btnOK->text(), "&OK");
    EXPECT_EQ(d->btnCancel->text(), "C&ancel");
    EXPECT_EQ(d->cbxRecentFolders->text(), "Add to Recent");
    EXPECT_EQ(d->cbxUseArchiveName->text(), "Use Archive Name");
    EXPECT_EQ(d->cbxFollowUnzip->text(), "Follow Unzip ");
    EXPECT_EQ(d->BrowseListBox->headerItem()->text(0), "Recent Folders");

    struct Named {
        const char* name;
        QObject* object;
    };
    const Named named[] = {
        {"lblInfo", d->lblInfo},
        {"lblBrowsePath", d->lblBrowsePath},
        {"ShellTreeBrowse", d->ShellTreeBrowse},
        {"BrowseListBox", d->BrowseListBox},
        {"BrowseDock", d->BrowseDock},
        {"BrowseToolbar", d->BrowseToolbar},
        {"sbtnNewFolder", d->sbtnNewFolder},
        {"sbtnClearRecentFolders", d->sbtnClearRecentFolders},
        {"cbxRecentFolders", d->cbxRecentFolders},
        {"cbxUseArchiveName", d->cbxUseArchiveName},
        {"cbxFollowUnzip", d->cbxFollowUnzip},
        {"btnMove", d->btnMove},
        {"btnOK", d->btnOK},
        {"btnCancel", d->btnCancel},
    };
    for (const Named& n : named) {
        EXPECT_EQ(n.object->objectName(), n.name);
        EXPECT_EQ(d->findChild<QObject*>(n.name), n.object) << n.name;
    }
    EXPECT_EQ(d->BrowseToolbar->parentWidget(), d->BrowseDock);
    EXPECT_FALSE(d->BrowseToolbar->isMovable());
    EXPECT_FALSE(d->BrowseToolbar->isFloatable());

    // Before any request, Move is hidden and disabled, and OK and New Folder stay off until a
    // folder is selected.
    d->show();
    EXPECT_FALSE(d->btnMove->isVisible());
    EXPECT_FALSE(d->btnMove->isEnabled());
    EXPECT_FALSE(d->btnOK->isEnabled());
    EXPECT_FALSE(d->sbtnNewFolder->isEnabled());
    EXPECT_TRUE(d->cbxRecentFolders->isChecked());
    EXPECT_FALSE(d->cbxUseArchiveName->isVisible());
    EXPECT_TRUE(d->cbxFollowUnzip->isVisible());
    // With no tree height in the settings file, the splitter's first pane starts at 130.
    EXPECT_EQ(d->BrowseSplitter->sizes().value(0), 130);
    EXPECT_EQ(d->geometry().size(), QSize(392, 386));  // the designed 384 is below the minimum width
    // The tree shows its one column, also after the file system re-sorted it.
    d->folderModel()->sourceOf(d->folderModel()->indexForPath("/"))->sort(0);
    // A non-empty visual rect shows that the Computer row still has a column to draw in after the
    // sort.
    EXPECT_FALSE(d->ShellTreeBrowse->visualRect(d->folderModel()->computerIndex()).isEmpty());
}

TEST_F(FolderBrowseTest, HintsSplitIntoTooltipAndStatusText) {
    auto d = make();
    struct Hint {
        const char* name;
        QString tip, status;
    };
    const Hint hints[] = {
        {"sbtnNewFolder", "New Folder", "Allows you to create a new empty folder."},
        {"sbtnClearRecentFolders", "Clear List", "Clear the Recent Folder list of all entries."},
        {"cbxRecentFolders", "", "Toggles adding this selection to the Recent Folders list."},
        {"cbxUseArchiveName", "",
         "Toggles creating a folder with the archive name in the selected folder for the extracted files."},
        {"cbxFollowUnzip", "", "Toggles going to the folder of the extracted files upon extraction."},
        {"puRemove", "Remove the selected item from the Recent Folder list.",
         "Remove the selected item from the Recent Folder list."},
        {"puClearList", "Clear the Recent Folder list of all entries.", "Clear the Recent Folder list of all entries."},
    };
    // Actions are tried first because QAction is not a QWidget; an empty tip means only the status
    // text is fixed for that action.
    for (const Hint& h : hints) {
        if (auto* a = d->findChild<QAction*>(h.name)) {
            EXPECT_EQ(a->statusTip(), h.status) << h.name;
            if (!h.tip.isEmpty()) {
                EXPECT_EQ(a->toolTip(), h.tip) << h.name;
            }
        } else if (auto* w = d->findChild<QWidget*>(h.name)) {
            // For the checkboxes the expected tooltip is empty, so only the status text carries
            // the hint.
            EXPECT_EQ(w->toolTip(), h.tip) << h.name;
            EXPECT_EQ(w->statusTip(), h.status) << h.name;
        } else {
            ADD_FAILURE() << "no " << h.name;
        }
    }
    EXPECT_EQ(d->puRemove->text(), "Remove");
    EXPECT_EQ(d->puClearList->text(), "Clear List");

    QStatusTipEvent tip("Toggles going to the folder of the extracted files upon extraction.");
    // A status-tip event sent to a checkbox must end up on the dialog's own status bar.
    QCoreApplication::sendEvent(d->cbxFollowUnzip, &tip);
    EXPECT_EQ(d->BrowseStatusBar->currentMessage(), tip.tip());
}

TEST_F(FolderBrowseTest, ModalResults) {
    const QString target = folder("target");
    struct Case {
        const char* name;
        std::function<void(TestBrowse&)> close;
        int result;  // 1 OK, 10 Move, 2 Cancel
    };
    const Case cases[] = {
        {"OK", [](TestBrowse& d) { d.btnOK->click(); }, 1},
        {"Move", [](TestBrowse& d) { d.btnMove->click(); }, 10},
        {"Cancel", [](TestBrowse& d) { d.btnCancel->click(); }, 2},
        {"Escape", [](TestBrowse& d) { QTest::keyClick(d.ShellTreeBrowse, Qt::Key_Escape); }, 2},
        {"close button", [](TestBrowse& d) { d.close(); }, 2},
    };
    for (const Case& c : cases) {
        auto d = make();
        BrowseRequest request = withMove();
        request.startFolder = target.toStdString();
        const auto result = askAnd(*d, request, [&] { c.close(*d); });
        // Maps the optional result onto the table's codes: no result is Cancel (2), a Move choice
        // is 10 and any other choice is OK (1).
        const int code = !result ? 2 : result->choice == BrowseResult::Choice::Move ? 10 : 1;
        EXPECT_EQ(code, c.result) << c.name;
        // Only OK and Move give a result to check, but every case, Cancel included, leaves
        // chosenFolder at the start folder.
        if (result) EXPECT_EQ(result->folder, target.toStdString()) << c.name;
        EXPECT_EQ(d->chosenFolder(), target) << c.name;
        EXPECT_FALSE(d->isVisible()) << c.name;
    }
}

TEST_F(FolderBrowseTest, OkAndMoveAddTheChosenFolderCancelDoesNot) {
    const QString a = folder("a"), b = folder("b"), c = folder("c");
    auto d = make();
    // a is chosen by a plain show and OK, b through ask with Move, and c is only selected before
    // Cancel.
    chooseWithOk(*d, a);
    const auto moved = askAnd(*d, withMove(), [&] {
        d->selectFolder(b);
        d->btnMove->click();
    });
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->choice, BrowseResult::Choice::Move);
    d->show();
    d->selectFolder(c);
    d->btnCancel->click();
    // Newest first: b, then a; c never enters because Cancel adds nothing.
    EXPECT_EQ(recentItems(), (std::vector<std::string>{b.toStdString(), a.toStdString()}));
    EXPECT_EQ(rows(*d), (QStringList{b, a}));
}

TEST_F(FolderBrowseTest, AddToRecentClearedLeavesTheListAlone) {
    const QString a = folder("a"), b = folder("b");
    auto d = make();
    chooseWithOk(*d, a);
    d->cbxRecentFolders->setChecked(false);
    // With Add to Recent cleared, b is still the chosen folder but the list keeps only a.
    chooseWithOk(*d, b);
    EXPECT_EQ(d->chosenFolder(), b);
    EXPECT_EQ(rows(*d), QStringList{a});
    d->show();  // the state of "Add to Recent" is kept between showings
    EXPECT_FALSE(d->cbxRecentFolders->isChecked());
}

TEST_F(FolderBrowseTest, ChosenAgainMovesToTopAndThirteenthDropsOldest) {
    auto d = make();
    QStringList made;
    for (int i = 1; i <= 13; ++i) made << folder(("f" + std::to_string(i)).c_str());
    // Twelve distinct folders fill the list; choosing f1 again moves it to the top without adding
    // a row.
    for (int i = 0; i < 12; ++i) chooseWithOk(*d, made[i]);
    chooseWithOk(*d, made[0]);
    EXPECT_EQ(rows(*d).size(), 12);
    EXPECT_EQ(rows(*d).first(), made[0]);
    // A thirteenth distinct folder pushes out the bottom row, which is f2 (made[1]) once f1 has
    // moved up.
    chooseWithOk(*d, made[12]);
    const QStringList now = rows(*d);
    EXPECT_EQ(now.size(), 12);
    EXPECT_EQ(now.first(), made[12]);
    EXPECT_FALSE(now.contains(made[1]));  // the oldest once f1 had moved up
    EXPECT_EQ(recent.items().size(), 12u);
}

TEST_F(FolderBrowseTest, ClickingARecentRowShowsItAndSelectsItInTheTree) {
    const QString a = folder("a"), b = folder("b"), other = folder("other");
    // Seeded newest first, so row 0 is b and row 1 is a.
    seedRecent({b, a});
    auto d = make();
    d->show();
    d->selectFolder(other);
    // Clicking row 1 selects a in the tree and shows its path as both text and tooltip.
    clickRow(*d, 1);
    EXPECT_EQ(d->lblBrowsePath->text(), a);
    EXPECT_EQ(d->lblBrowsePath->toolTip(), a);
    EXPECT_EQ(d->selectedFolder(), a);
    EXPECT_EQ(d->folderModel()->filePath(d->ShellTreeBrowse->currentIndex()), a);

    QTest::keyClick(d->BrowseListBox, Qt::Key_Up);  // the key release picks the row now selected
    EXPECT_EQ(d->chosenFolder(), b);
    d->btnOK->click();
    EXPECT_EQ(recentItems().front(), b.toStdString());
}

TEST_F(FolderBrowseTest, ComputerNodeHasNoPathAndCannotBeChosen) {
    const QString a = folder("a");
    auto d = make();
    askAnd(*d, withMove(), [&] {
        d->selectFolder(a);
        EXPECT_TRUE(d->btnOK->isEnabled());
        EXPECT_TRUE(d->btnMove->isEnabled());
        EXPECT_TRUE(d->sbtnNewFolder->isEnabled());
        // Selecting the Computer node turns off OK, Move and New Folder and clears the path label.
        d->ShellTreeBrowse->setCurrentIndex(d->folderModel()->computerIndex());
        EXPECT_FALSE(d->btnOK->isEnabled());
        EXPECT_FALSE(d->btnMove->isEnabled());
        EXPECT_FALSE(d->sbtnNewFolder->isEnabled());
        EXPECT_EQ(d->lblBrowsePath->text(), "");
        d->btnCancel->click();
    });
    // After Cancel, selectedFolder is empty because the last selection was Computer, which has no
    // path.
    EXPECT_EQ(d->selectedFolder(), "");
}

TEST_F(FolderBrowseTest, SelectionIsKeptFromOneShowingToTheNext) {
    const QString a = folder("a");
    auto d = make();
    chooseWithOk(*d, a);
    d->show();
    EXPECT_EQ(d->selectedFolder(), a);
    EXPECT_EQ(d->lblBrowsePath->text(), a);
    EXPECT_TRUE(d->btnOK->isEnabled());
    // The tree is expected to hold focus only when the dialog is the active window.
    EXPECT_TRUE(d->ShellTreeBrowse->hasFocus() || !d->isActiveWindow());
}

TEST_F(FolderBrowseTest, DeletedFolderLeavesTheListOnShowingAndAfterRestart) {
    const QString a = folder("a"), b = folder("b"), c = folder("c");
    seedRecent({c, b, a});
    {
        auto d = make();
        EXPECT_EQ(rows(*d), (QStringList{c, b, a}));
        // b is removed while the dialog exists; its stale row goes only when the dialog is shown
        // again.
        std::filesystem::remove(b.toStdString());
        d->show();
        EXPECT_EQ(rows(*d), (QStringList{c, a}));
        // The main window saves the list with its settings.
        base::IniFile ini;
        ini.load(settings);
        // Saving the shared list writes the pruned order, so the next dialog reads c and a from
        // the file.
        recent.save(ini);
        ini.save(settings);
    }
    // Clearing the shared list shows that the next dialog's rows come from the settings file.
    recent.clear();
    auto d = make();
    EXPECT_EQ(rows(*d), (QStringList{c, a}));
}

TEST_F(FolderBrowseTest, RemoveAndClearList) {
    const QString a = folder("a"), b = folder("b"), c = folder("c");
    seedRecent({c, b, a});
    auto d = make();
    d->show();
    EXPECT_TRUE(d->sbtnClearRecentFolders->isEnabled());
    // Removes the middle row, b.
    d->BrowseListBox->setCurrentItem(d->BrowseListBox->topLevelItem(1));
    d->puRemove->trigger();
    EXPECT_EQ(rows(*d), (QStringList{c, a}));
    EXPECT_EQ(recent.items().size(), 2u);

    // a is selected first, so the test can see the clear reset the tree to "/" and collapse the
    // temp folder's branch.
    d->selectFolder(a);
    d->puClearList->trigger();
    EXPECT_TRUE(rows(*d).isEmpty());
    EXPECT_TRUE(recent.items().empty());
    EXPECT_FALSE(d->sbtnClearRecentFolders->isEnabled());
    EXPECT_EQ(d->selectedFolder(), "/");
    EXPECT_FALSE(d->ShellTreeBrowse->isExpanded(d->folderModel()->indexForPath(q(dir.path()))));

    d->hide();
    // The list is refilled while the dialog is hidden; the button's state is worked out again on
    // show.
    recent.add(a.toStdString());
    d->show();  // the button comes back once there are rows again
    EXPECT_TRUE(d->sbtnClearRecentFolders->isEnabled());
    d->sbtnClearRecentFolders->trigger();
    EXPECT_TRUE(recent.items().empty());
    EXPECT_FALSE(d->sbtnClearRecentFolders->isEnabled());
}

TEST_F(FolderBrowseTest, F6CollapsesTheTreeAndSelectsTheSystemRoot) {
    const QString a = folder("a");
    seedRecent({a});
    auto d = make();
    d->show();
    d->selectFolder(a);
    // A recent row is selected too, so the test can see F6 clear that selection without removing
    // the row.
    d->BrowseListBox->setCurrentItem(d->BrowseListBox->topLevelItem(0));
    ASSERT_TRUE(d->ShellTreeBrowse->isExpanded(d->folderModel()->indexForPath(q(dir.path()))));
    // The key goes to a checkbox inside a real active window, yet it must still act on the tree
    // and the list.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QTest::keyClick(d->cbxFollowUnzip, Qt::Key_F6);
    EXPECT_EQ(d->selectedFolder(), "/");
    EXPECT_EQ(d->BrowseListBox->selectedRow(), -1);
    EXPECT_EQ(rows(*d), QStringList{a});
    EXPECT_FALSE(d->ShellTreeBrowse->isExpanded(d->folderModel()->indexForPath(q(dir.path()))));
}

TEST_F(FolderBrowseTest, NewFolderIsCreatedSelectedAndOpenedForRenaming) {
    const QString parent = folder("parent");
    auto d = make();
    d->show();
    d->selectFolder(parent);
    // New Folder makes "New Folder" under the selected folder, selects it and opens the tree's
    // line editor on it.
    d->sbtnNewFolder->trigger();
    const QString made = parent + "/New Folder";
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(d->selectedFolder(), made);
    auto* editor = d->ShellTreeBrowse->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "New Folder");

    editor->setText("Renamed");
    QSignalSpy renamed(d->folderModel(), &tools::ui::ComputerFolderModel::folderRenamed);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(renamed.wait(5000));  // the view commits an edit on its next turn of the event loop
    EXPECT_TRUE(QFileInfo(parent + "/Renamed").isDir());
    EXPECT_FALSE(QFileInfo(made).exists());
    // After the rename, both the selection and the chosen folder follow the new name.
    EXPECT_EQ(d->selectedFolder(), parent + "/Renamed");
    EXPECT_EQ(d->chosenFolder(), parent + "/Renamed");
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(FolderBrowseTest, NewFolderTakesAnExistingOneAndReportsFailures) {
    const QString parent = folder("parent");
    folder("parent/New Folder");
    // A regular file named New Folder blocks creation under blocked.
    dir.write("blocked/New Folder", "a file, not a folder");
    auto d = make();
    d->show();
    d->selectFolder(parent);
    d->sbtnNewFolder->trigger();
    // An existing "New Folder" is simply selected, and no error is shown.
    EXPECT_EQ(d->selectedFolder(), parent + "/New Folder");
    EXPECT_TRUE(prompts.asked().empty());

    // The failure reaches the user as one error message, through the prompt service.
    const QString blocked = q(dir.file("blocked"));
    d->selectFolder(blocked);
    d->sbtnNewFolder->trigger();
    ASSERT_EQ(prompts.asked().size(), 1u);
    const auto said = prompts.asked().front();
    EXPECT_EQ(said.kind, "error");
    // The error's caption is the application name.
    EXPECT_EQ(said.caption, QCoreApplication::applicationName().toStdString());
    EXPECT_NE(said.text.find((blocked + "/New Folder").toStdString()), std::string::npos) << said.text;
    // After the failure, the selection stays on the parent.
    EXPECT_EQ(d->selectedFolder(), blocked);
}

TEST_F(FolderBrowseTest, AskShowsTheRequestAndPutsTheDialogBack) {
    const QString a = folder("a");
    auto d = make();
    BrowseRequest request;
    request.heading = "Copy the selected items to folder:";
    request.okCaption = "&Copy";
    request.showMove = true;
    request.showFollowUnzip = false;
    request.startFolder = a.toStdString();
    const auto result = askAnd(*d, request, [&] {
        EXPECT_EQ(d->lblInfo->text(), "Copy the selected items to folder:");
        EXPECT_EQ(d->btnOK->text(), "&Copy");
        EXPECT_TRUE(d->btnMove->isVisible());
        EXPECT_FALSE(d->cbxFollowUnzip->isVisible());
        EXPECT_EQ(d->selectedFolder(), a);
        d->cbxFollowUnzip->setChecked(true);  // kept, though hidden this time
        d->btnOK->click();
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->choice, BrowseResult::Choice::Ok);
    EXPECT_EQ(result->folder, a.toStdString());
    // selectedFolder matches folder here because the start folder was confirmed as it stood.
    EXPECT_EQ(result->selectedFolder, a.toStdString());
    EXPECT_TRUE(result->followUnzip);

    // The next showing starts from the designed texts and options.
    d->show();
    EXPECT_EQ(d->lblInfo->text(), "Extract files to folder:");
    EXPECT_EQ(d->btnOK->text(), "&OK");
    EXPECT_FALSE(d->btnMove->isVisible());
    EXPECT_TRUE(d->cbxFollowUnzip->isVisible());
}

TEST_F(FolderBrowseTest, ReadsItsOwnKeysAndRecentFoldersAtCreation) {
    const QString a = folder("a"), b = folder("b");
    // MRU2 is empty and is skipped, so the rows come out as b, then a.
    dir.write("Orvo.ini", "[BrowseFolder]\nWinTop=60\nWinLeft=70\nWinHeight=450\nWinWidth=520\n"
                          "FollowUnzip=1\nUseArchiveName=1\nTreeHeight=200\n"
                          "[BrowseMRUList]\nMRU1=" + b.toStdString() + "\nMRU2=\nMRU3=" + a.toStdString() + "\n");
    auto d = make();
    // QRect takes left, top, width and height, so WinLeft=70 and WinTop=60 come out as x 70 and y
    // 60.
    EXPECT_EQ(d->geometry(), QRect(70, 60, 520, 450));
    EXPECT_TRUE(d->cbxFollowUnzip->isChecked());
    EXPECT_TRUE(d->followUnzip());
    EXPECT_TRUE(d->useArchiveName());
    EXPECT_EQ(rows(*d), (QStringList{b, a}));
    EXPECT_EQ(recentItems(), (std::vector<std::string>{b.toStdString(), a.toStdString()}));
    // The tree height is read at creation but applied to the splitter only on show.
    EXPECT_EQ(d->folderSettings().treeHeight, 200);
    d->show();
    EXPECT_EQ(d->BrowseSplitter->sizes().value(0), 200);
}

TEST_F(FolderBrowseTest, PlacementAndTreeHeightSurviveARestart) {
    {
        auto d = make();
        d->show();
        d->setGeometry(90, 80, 600, 500);
        // The first splitter size is the value saved as the tree height.
        d->BrowseSplitter->setSizes({170, 200});
        d->cbxFollowUnzip->setChecked(true);
        d->hide();
        // What the main window's save writes from the dialog.
        base::IniFile ini;
        ini.load(settings);
        // The block's end destroys the first dialog before the second one reads the file.
        d->folderSettings().write(ini);
        ini.save(settings);
    }
    auto d = make();
    EXPECT_EQ(d->geometry(), QRect(90, 80, 600, 500));
    EXPECT_TRUE(d->followUnzip());
    d->show();
    EXPECT_EQ(d->BrowseSplitter->sizes().value(0), 170);
}

TEST_F(FolderBrowseTest, ToolbarSectionRoundTripsThroughTheSettingsFile) {
    dir.write("Orvo.ini",
              "[Orvo]\nWinTop=5\n\n[BrowseToolbar]\nRev=2000\nVisible=0\nDockedTo=\nLastDock=\nDockRow=1\n"
              "DockPos=7\nFloatLeft=10\nFloatTop=20\nFloatRightX=30\n\n[Keep]\nname=\"quoted\"\n");
    {
        auto d = make();
        // Leaving the block destroys the dialog, which writes its toolbar section back into the
        // file.
        EXPECT_TRUE(d->BrowseToolbar->isHidden());
    }
    // Unrelated sections and their quoting are kept, and the toolbar section comes back with Rev
    // 2000 and its empty dock fields filled with BrowseDock.
    EXPECT_EQ(testsupport::TempDir::read(settings),
              "[Orvo]\nWinTop=5\n\n[BrowseToolbar]\nRev=2000\nVisible=0\nDockedTo=BrowseDock\n"
              "LastDock=BrowseDock\nDockRow=1\nDockPos=7\nFloatLeft=10\nFloatTop=20\nFloatRightX=30\n\n"
              "[Keep]\nname=\"quoted\"\n");
    auto d = make();
    EXPECT_TRUE(d->BrowseToolbar->isHidden());
}

TEST_F(FolderBrowseTest, ToolbarSectionIsWrittenIntoTheFileAsItIsAtTheEnd) {
    dir.write("Orvo.ini", "[BrowseToolbar]\nRev=1999\nVisible=0\n");
    auto d = make();
    EXPECT_FALSE(d->BrowseToolbar->isHidden());  // another revision is ignored
    // The main window writes the whole file on close, before the dialog goes.
    dir.write("Orvo.ini", "[Orvo]\nLastTab=3\n");
    // Destroying the dialog merges its toolbar section into the file as it is on disk at that
    // moment, after the main window's section, with default positions.
    d.reset();
    EXPECT_EQ(testsupport::TempDir::read(settings),
              "[Orvo]\nLastTab=3\n\n[BrowseToolbar]\nRev=2000\nVisible=1\nDockedTo=BrowseDock\n"
              "LastDock=BrowseDock\nDockRow=0\nDockPos=0\nFloatLeft=0\nFloatTop=0\nFloatRightX=0\n");
}

TEST_F(FolderBrowseTest, ReadOnlyModeWritesNothing) {
    const QString a = folder("a");
    {
        auto d = make(true);
        chooseWithOk(*d, a);
    }
    // In read-only mode no settings file is created, even after a folder is chosen.
    EXPECT_FALSE(std::filesystem::exists(settings));

    const std::string content = "[BrowseFolder]\nWinTop=1\n[BrowseToolbar]\nRev=1\n";
    dir.write("Orvo.ini", content);
    {
        auto d = make(true);
        EXPECT_EQ(d->geometry().top(), 1);  // read all the same
        chooseWithOk(*d, a);
    }
    // An existing file is left exactly as it was.
    EXPECT_EQ(testsupport::TempDir::read(settings), content);
}

TEST_F(FolderBrowseTest, ShownRowsFollowGridLinesAndHiddenOption) {
    const QString top = folder("top");
    folder("top/.hidden");
    auto d = make();
    d->setGridLines(true);
    EXPECT_FALSE(d->BrowseListBox->gridLines());  // taken over when shown
    d->show();
    EXPECT_TRUE(d->BrowseListBox->gridLines());
    EXPECT_TRUE(d->BrowseListBox->alternatingRowColors());
    // The alternate row colour is a fixed value rather than one taken from the style.
    EXPECT_EQ(d->BrowseListBox->palette().color(QPalette::AlternateBase), QColor(0xEF, 0xF4, 0xF8));

    d->setShowHidden(false);
    // The model follows the dialog's hidden option.
    EXPECT_FALSE(d->folderModel()->showHidden());
    // A hidden folder asked for by path is still reachable.
    EXPECT_TRUE(d->selectFolder(top + "/.hidden"));
}

// The dialog reads its section from the settings file itself and writes its
// toolbar back into it when it goes: a file it could not read stays as it is.
TEST_F(FolderBrowseTest, ASettingsFileThatCannotBeReadIsNotSavedOver) {
    for (const auto& c : testsupport::readFailureCases()) {
        // Each read-failure case arranges the settings path so it cannot be read, and the dialog
        // is made and destroyed while the failure holds.
        SCOPED_TRACE(c.name);
        auto failing = c.arrange(settings, "[Orvo]\nWinTop=5\n\n[BrowseToolbar]\nRev=2000\nVisible=0\n");
        const std::string before = testsupport::snapshotOf(settings);
        make().reset();
        // The failure is undone before the comparison, so the snapshot reads the file as the
        // dialog left it.
        failing.reset();
        // Matching snapshots show that destroying the dialog wrote nothing over the file it could
        // not read.
        EXPECT_EQ(testsupport::snapshotOf(settings), before);
        // Clears whatever the case left at the path before the next case runs.
        std::filesystem::remove_all(settings);
    }
}
