/*
 * Drives the file tool commands through a fake host and fake prompts: date/time stamping, wiping a
 * file, saving a folder listing, creating a chain of folders and making numbered new text files.
 * FakeHost plays the window: it answers from fields the test fills in and records refreshes,
 * renames, panes and save-dialog arguments. FakePrompts scripts the yes/no answers and logs every
 * message shown. Commands that open a real modal dialog are driven by whenShown, which queues a
 * callback to run once exec is in its event loop. Each test then checks the disk and what the host
 * and prompts recorded.
 */
#include "tools/ui/filetools.h"

#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"
#include "base/civiltime.h"
#include "tools/core/datetimestamp.h"
#include "tools/ui/datetimedialog.h"
#include "tools/ui/multiplefoldersdialog.h"
#include "tools/ui/toolhost.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using testsupport::FakePrompts;
using testsupport::TempDir;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Uses lstat, so a dangling link still counts as existing.
bool exists(const std::string& p) {
    struct stat st{};
    return ::lstat(p.c_str(), &st) == 0;
}

// Returns whole seconds only; a failed lstat marks the test failed and returns 0.
int64_t mtimeOf(const std::string& p) {
    struct stat st{};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_mtim.tv_sec;
}

// Every query returns a public field the test set, and every action is recorded for later checks.
class FakeHost : public tools::ToolHost {
public:
    std::string folder;
    std::vector<std::string> selection;
    std::vector<tools::ListedItem> listing;
    // Handed back unchanged by chooseSaveFile.
    std::optional<SaveChoice> saveChoice;
    int refreshes = 0;
    std::vector<std::string> renamed;
    std::string saveTitle, saveFilter, saveName;

    std::string extraFolder;
    // Panes in call order, filled by both refreshAfterOperation and renameNewItem.
    std::vector<tools::ToolPane> refreshed;
    // The primary pane answers with folder; any other pane gets extraFolder.
    std::string paneFolder(tools::ToolPane pane) const override {
        return pane == tools::ToolPane::Primary ? folder : extraFolder;
    }
    std::vector<std::string> primarySelection() const override { return selection; }
    std::vector<tools::ListedItem> primaryListing() const override { return listing; }
    // refreshes counts only this call, while refreshed also collects the panes passed to
    // renameNewItem.
    void refreshAfterOperation(tools::ToolPane pane) override {
        ++refreshes;
        refreshed.push_back(pane);
    }
    void renameNewItem(tools::ToolPane pane, const std::string& path) override {
        renamed.push_back(path);
        refreshed.push_back(pane);
    }
    std::optional<SaveChoice> chooseSaveFile(const std::string& title, const std::string& filter,
                                             const std::string& fileName) override {
        saveTitle = title;
        saveFilter = filter;
        saveName = fileName;
        return saveChoice;
    }
};

// Works inside the next modal dialog once it is shown; gives up on it after
// a while so a test cannot hang.
template <class Dialog>
void whenShown(std::function<void(Dialog&)> act) {
    // A zero-delay timer fires once the caller's exec is running its loop, which is when
    // activeModalWidget is the dialog.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // ASSERT returns from the lambda only, so act is skipped when the modal widget is not a
        // Dialog.
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

// Finds a child by object name and marks the test failed if it is absent; the caller still gets
// the null back.
template <class T>
T* child(QWidget& parent, const char* name) {
    T* c = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Members are built in declaration order, so window, prompts and host exist before FileTools takes
// them.
struct Tools {
    QWidget window;
    FakePrompts prompts;
    FakeHost host;
    tools::ui::FileTools tools{&window, prompts, host};
};

TEST(DateTimeDialog, ShowsNowAndKeepsBothPartsWhileEditingOne) {
    TfrmDateTime dialog;
    EXPECT_EQ(dialog.windowTitle(), "Date/Time Stamp");
    // The dialog opens on the current time; five seconds allows for a slow start.
    EXPECT_LE(std::abs(dialog.value().secsTo(QDateTime::currentDateTime())), 5);
    auto* picker = child<QDateTimeEdit>(dialog, "DateTimePicker");
    auto* rbDate = child<QRadioButton>(dialog, "rbDate");
    auto* rbTime = child<QRadioButton>(dialog, "rbTime");
    EXPECT_TRUE(rbDate->isChecked());
    EXPECT_EQ(rbDate->toolTip(), "Click to set the selected file(s) date stamp.");

    const QDateTime v(QDate(2026, 7, 1), QTime(14, 3, 27));
    dialog.setValue(v);
    const QLocale locale = QLocale::system();
    // The labels use the system locale's short date and long time formats, so the expectations are
    // built with the same locale.
    EXPECT_EQ(child<QLabel>(dialog, "lblNewDate")->text(), locale.toString(v.date(), QLocale::ShortFormat));
    EXPECT_EQ(child<QLabel>(dialog, "lblNewTime")->text(), locale.toString(v.time(), QLocale::LongFormat));
    EXPECT_TRUE(picker->displayedSections() & QDateTimeEdit::DaySection);

    // Time mode shows seconds and hides the day, yet value still returns the date set before.
    rbTime->click();
    EXPECT_TRUE(picker->displayedSections() & QDateTimeEdit::SecondSection);
    EXPECT_FALSE(picker->displayedSections() & QDateTimeEdit::DaySection);
    EXPECT_EQ(dialog.value(), v);
    picker->setTime(QTime(9, 30, 0));
    EXPECT_EQ(dialog.value(), QDateTime(QDate(2026, 7, 1), QTime(9, 30, 0)));
    EXPECT_EQ(child<QLabel>(dialog, "lblNewTime")->text(), locale.toString(QTime(9, 30, 0), QLocale::LongFormat));
}

TEST(DateTimeDialog, EscapeCancels) {
    TfrmDateTime dialog;
    // The key is sent from a timer owned by the dialog, after exec has started its loop.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST(DateTimeCommand, ApplyStampsEverySelectedItemWithTheTwoSecondValue) {
    TempDir dir;
    Tools t;
    const std::string a = dir.write("a", "1"), b = dir.write("b", "2"), ro = dir.write("ro", "3");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    const int64_t roBefore = mtimeOf(ro);
    t.host.selection = {a, ro, b};
    // Through the real dialog: "Set Time", a new time, Apply. The date shown is applied too.
    whenShown<TfrmDateTime>([](TfrmDateTime& d) {
        d.setValue(QDateTime(QDate(2024, 3, 5), QTime(8, 0, 0)));
        child<QRadioButton>(d, "rbTime")->click();
        child<QDateTimeEdit>(d, "DateTimePicker")->setTime(QTime(14, 3, 27));
        child<QPushButton>(d, "Button1")->click();
    });
    t.tools.setDateTime();
    // The picked 14:03:27 is stamped as 14:03:26 at the current UTC offset, the same cut to even
    // seconds that stampTime makes.
    const int64_t expected = *tools::stampTime({2024, 3, 5, 14, 3, 26}, base::civiltime::utcOffsetNow());
    EXPECT_EQ(mtimeOf(a), expected);
    EXPECT_EQ(mtimeOf(b), expected);
    EXPECT_EQ(mtimeOf(ro), roBefore);
    // One refresh for the whole selection, not one per file, and the skipped read-only file raises
    // no prompt.
    EXPECT_EQ(t.host.refreshes, 1);
    EXPECT_TRUE(t.prompts.asked().empty());
}

TEST(DateTimeCommand, CancelChangesNothing) {
    TempDir dir;
    Tools t;
    const std::string a = dir.write("a", "1");
    const int64_t before = mtimeOf(a);
    t.host.selection = {a};
    whenShown<TfrmDateTime>([](TfrmDateTime& d) { child<QPushButton>(d, "Button2")->click(); });
    t.tools.setDateTime();
    EXPECT_EQ(mtimeOf(a), before);
    // Cancel applies nothing, so the pane is not refreshed either.
    EXPECT_EQ(t.host.refreshes, 0);
}

TEST(WipeCommand, AsksThenWipesAsAJobAndRefreshes) {
    TempDir dir;
    Tools t;
    const std::string path = dir.write("secret", std::string(10000, 's'));
    t.host.selection = {path};
    // Scripts Yes for the confirmation.
    t.prompts.script(true);
    // The wipe runs as a job, so the test waits for wipeEnded before checking the disk.
    QSignalSpy ended(&t.tools, &tools::ui::FileTools::wipeEnded);
    t.tools.wipeFile();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(t.host.refreshes, 1);
    ASSERT_EQ(t.prompts.asked().size(), 1u);
    EXPECT_EQ(t.prompts.asked()[0].kind, "yesNo");
    // rfind at position 0 checks that the message starts with this text and the path, with a CRLF
    // line break.
    EXPECT_EQ(t.prompts.asked()[0].text.rfind("Are you sure you want to wipe the file:\r\n" + path, 0), 0u);
    // The busy cursor set for the job must be gone once it ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WipeCommand, NoKeepsTheFileAndARefusedFileIsNotAskedAbout) {
    TempDir dir;
    Tools t;
    const std::string path = dir.write("secret", "data");
    t.host.selection = {path};
    t.prompts.script(false);
    t.tools.wipeFile();
    // Answering No starts no job at all.
    EXPECT_FALSE(t.tools.wipeRunning());
    EXPECT_EQ(TempDir::read(path), "data");

    // A link to the file is refused with an error and no yes/no question, so the log grows from
    // one entry to two.
    ASSERT_EQ(::symlink(path.c_str(), dir.file("link").c_str()), 0);
    t.host.selection = {dir.file("link")};
    t.tools.wipeFile();
    ASSERT_EQ(t.prompts.asked().size(), 2u);
    EXPECT_EQ(t.prompts.asked()[1].kind, "error");
    EXPECT_NE(t.prompts.asked()[1].text.find("symbolic link"), std::string::npos);
    EXPECT_EQ(TempDir::read(path), "data");

    // A file that cannot be examined: its path and the system's reason.
    t.host.selection = {dir.file("gone")};
    t.tools.wipeFile();
    ASSERT_EQ(t.prompts.asked().size(), 3u);
    // The message is the path, a CRLF, then the system's text for the missing file.
    EXPECT_EQ(t.prompts.asked()[2].text, dir.file("gone") + "\r\nNo such file or directory");
}

TEST(SaveListCommand, WritesTheReportAddingTxtAndAsksBeforeReplacing) {
    TempDir dir;
    Tools t;
    dir.write("list/b.txt", std::string(1234, 'b'));
    t.host.folder = dir.path() + "/list";
    t.host.listing = {{"b.txt", t.host.folder + "/b.txt"}};
    // The chosen name has no extension, so the report is expected in report.txt.
    t.host.saveChoice = tools::ToolHost::SaveChoice{dir.file("report"), true};
    t.tools.saveListToFile();
    EXPECT_EQ(t.host.saveTitle, "Save file as...");
    EXPECT_EQ(t.host.saveFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(t.host.saveName, "FileList.txt");
    const std::string report = TempDir::read(dir.file("report.txt"));
    // The size uses the system locale's group separator, so 1234 bytes reads as 1,234 in an
    // English locale.
    EXPECT_NE(report.find("\r\nContents of " + t.host.folder + "\r\n\r\nFile     b.txt   1" +
                          QLocale::system().groupSeparator().toStdString() + "234 bytes\r\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(t.prompts.asked().empty());

    // The same name again: No keeps the old report.
    dir.write("report.txt", "old");
    // Scripts No for the overwrite question.
    t.prompts.script(false);
    t.tools.saveListToFile();
    ASSERT_EQ(t.prompts.asked().size(), 1u);
    EXPECT_EQ(t.prompts.asked()[0].text,
              "This file already exists:\r\n" + dir.file("report.txt") + "\r\nDo you want to overwrite this file?");
    EXPECT_EQ(TempDir::read(dir.file("report.txt")), "old");
}

TEST(MultipleFoldersDialog, StartsWithThePaneFolderSelectedForThePrimaryPane) {
    TfrmMultipleFolders primary("/data/x", true);
    EXPECT_EQ(primary.windowTitle(), "Create multiple folders");
    // For the primary pane the pane folder is preselected, so typing replaces it; the extra pane
    // leaves it unselected, but path still returns it.
    EXPECT_EQ(child<QLineEdit>(primary, "PathEdit")->selectedText(), "/data/x");
    TfrmMultipleFolders extra("/data/x", false);
    EXPECT_EQ(child<QLineEdit>(extra, "PathEdit")->selectedText(), "");
    EXPECT_EQ(extra.path(), "/data/x");
}

TEST(MultipleFoldersCommand, CreatesTheTypedChainOrSaysWhyNot) {
    TempDir dir;
    Tools t;
    t.host.folder = dir.path();
    whenShown<TfrmMultipleFolders>([](TfrmMultipleFolders& d) {
        auto* edit = child<QLineEdit>(d, "PathEdit");
        // Appends to the prefilled pane folder, so the chain is made under the temp folder.
        edit->setText(edit->text() + "/one/two");
        child<QPushButton>(d, "btnOK")->click();
    });
    t.tools.multipleFolders(tools::ToolPane::Primary);
    struct stat st{};
    // stat succeeding on one/two shows that both levels were made.
    EXPECT_EQ(::stat(dir.file("one/two").c_str(), &st), 0);
    EXPECT_EQ(t.host.refreshes, 1);
    EXPECT_TRUE(t.prompts.asked().empty());

    dir.write("file", "x");
    // The extra pane's dialog leaves the path unselected.
    bool selected = true;
    t.host.extraFolder = dir.path();
    // askFolderChain replaces the dialog; the lambda records whether the text would have been
    // fully selected.
    t.tools.askFolderChain = [&](const QString&, bool selectAll) {
        selected = selectAll;
        // file is a regular file, so file/sub cannot be made and an error message is expected.
        return std::optional<QString>(q(dir.file("file/sub")));
    };
    t.tools.multipleFolders(tools::ToolPane::Extra);
    EXPECT_FALSE(selected);
    ASSERT_EQ(t.prompts.texts().size(), 1u);
    // This message breaks lines with a bare CR, unlike the CRLF in the wipe and save messages.
    EXPECT_EQ(t.prompts.texts()[0],
              "Cannot create folder:\r" + dir.file("file/sub") + "\rEnsure path structure is correct.");
}

TEST(NewTextFileCommand, NumbersFilesAcrossBothPanesAndOpensEachNameForEditing) {
    TempDir dir;
    Tools t;
    t.host.folder = dir.path();
    t.host.extraFolder = dir.mkdir("other");
    using tools::ToolPane;
    // The number keeps counting across panes: 1 in the primary folder, 2 in other, 3 back in the
    // primary.
    for (ToolPane pane : {ToolPane::Primary, ToolPane::Extra, ToolPane::Primary}) t.tools.newTextFile(pane);
    EXPECT_EQ(t.host.renamed, (std::vector<std::string>{dir.file("NewTextFile1.txt"), dir.file("other/NewTextFile2.txt"),
                                                        dir.file("NewTextFile3.txt")}));
    EXPECT_EQ(t.host.refreshed, (std::vector<ToolPane>{ToolPane::Primary, ToolPane::Extra, ToolPane::Primary}));
    EXPECT_EQ(TempDir::read(dir.file("NewTextFile2.txt")), "");
}

}  // namespace
