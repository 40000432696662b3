/*
 * Drives the find-file page through its widgets, found by object name, against a temporary tree
 * that the fixture fills before each test. Each test builds a page from the fixture's Hooks: the
 * current-folder hook supplies the starting Look In, and the show-in-pane hook records a
 * double-clicked row in `shown`. A search starts from the Find button or from Return and ends with
 * the searchFinished signal. The tests wait for that signal before reading the count label, the
 * result model and the button states. Other tests cover stopping, destroying the page mid-search,
 * column widths kept through FindFileSheet settings, and errors routed to a prompt service.
 */
#include "search/ui/findfilepage.h"
#include "search/ui/findfilesheet.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using search::ui::FindFilePage;

namespace {

// Finds a named child widget of the page. A missing one records a non-fatal failure carrying the
// name, and the null pointer is still returned to the caller.
template <class T>
T* child(QWidget& page, const char* name) {
    T* w = page.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class FindFilePageTest : public ::testing::Test {
protected:
    // The tree has three .txt files, two of which contain hello, a .log that also holds hello, and
    // a folder whose own name ends in .txt.
    void SetUp() override {
        dir.write("one.txt", "hello world");
        dir.write("two.txt", "other text");
        dir.write("sub/three.txt", "hello again");
        dir.write("sub/skip.log", "hello");
        dir.mkdir("folder.txt");
        // The page takes its starting Look In from this hook, so every page begins at the
        // temporary tree.
        hooks.currentPrimaryFolder = [this] { return QString::fromStdString(dir.path()); };
        // Records the folder and name the page asks the primary pane to show, joined with " | ",
        // for the double-click check.
        hooks.showInPrimaryPane = [this](const QString& folder, const QString& name) {
            shown = folder + QStringLiteral(" | ") + name;
        };
    }
    // Clicks Find and waits for the end of the search.
    void find(FindFilePage& page) {
        // The spy exists before the click, so a search that ends inside the click is still
        // counted.
        QSignalSpy finished(&page, &FindFilePage::searchFinished);
        QTest::mouseClick(child<QPushButton>(page, "btnFind"), Qt::LeftButton);
        // A count of one means the search ended before the click returned; otherwise the test
        // waits up to 20 seconds for the signal.
        ASSERT_TRUE(finished.count() == 1 || finished.wait(20000));
    }
    testsupport::TempDir dir;
    FindFilePage::Hooks hooks;
    QString shown;
};

}  // namespace

TEST_F(FindFilePageTest, SearchShowsCountAndRows) {
    FindFilePage page(hooks);
    page.resize(900, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(child<QLineEdit>(page, "EditFindLocation")->text(), QString::fromStdString(dir.path()));
    auto* btnFind = child<QPushButton>(page, "btnFind");
    auto* btnStop = child<QPushButton>(page, "btnStop");
    auto* btnClear = child<QPushButton>(page, "btnClear");
    EXPECT_TRUE(btnFind->isEnabled());
    EXPECT_FALSE(btnStop->isEnabled());
    child<QLineEdit>(page, "EditFindFileName")->setText(QStringLiteral("*.txt"));
    // The mask drops skip.log and the folder. With the phrase in capitals, only one.txt and
    // sub/three.txt match, so the default content search ignores case; two.txt lacks the phrase.
    child<QLineEdit>(page, "EditFindContaining")->setText(QStringLiteral("HELLO"));
    find(page);

    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QStringLiteral("2 files and 0 folders were located."));
    EXPECT_TRUE(btnFind->isEnabled());
    EXPECT_TRUE(btnClear->isEnabled());
    EXPECT_FALSE(btnStop->isEnabled());
    auto* list = child<QTableView>(page, "ListViewFindFile");
    QAbstractItemModel* model = list->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("In Folder"));
    QStringList rows;
    // Column 1 holds the folder and column 0 the name. Joining them and sorting makes the check
    // independent of the order in which rows arrive.
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->index(r, 1).data().toString() + QStringLiteral("/") + model->index(r, 0).data().toString();
    rows.sort();
    const QString root = QString::fromStdString(dir.path());
    EXPECT_EQ(rows, (QStringList{root + QStringLiteral("/one.txt"), root + QStringLiteral("/sub/three.txt")}));

    // A double-click takes the primary pane to the row's folder and name.
    const QModelIndex first = model->index(0, 0);
    // The centre of the first row's name cell is the spot for both clicks below.
    const QPoint at = list->visualRect(first).center();
    // The view reports a double-click only on the item that was pressed first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // The hook receives the row's own folder and name columns.
    EXPECT_EQ(shown, model->index(0, 1).data().toString() + QStringLiteral(" | ") + first.data().toString());

    QTest::mouseClick(btnClear, Qt::LeftButton);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QString());
}

TEST_F(FindFilePageTest, FoldersAndEnterKey) {
    FindFilePage page(hooks);
    // With folders required and archive off, only the folder named folder.txt passes the *.txt
    // mask, giving zero files and one folder.
    child<QCheckBox>(page, "cbxDirectory")->setChecked(true);
    child<QCheckBox>(page, "cbxArchive")->setChecked(false);
    auto* name = child<QLineEdit>(page, "EditFindFileName");
    name->setText(QStringLiteral("*.txt"));
    QSignalSpy finished(&page, &FindFilePage::searchFinished);
    // Return in the file-name field starts a search without any button click.
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(20000));
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QStringLiteral("0 files and 1 folders were located."));
}

TEST_F(FindFilePageTest, HiddenBoxChangesNothingReadonlyBoxFindsReadOnlyFiles) {
    // Adds a file under a hidden folder and a read-only file, both matching *.txt.
    dir.write(".hidden/four.txt", "x");
    ::chmod(dir.write("ro.txt", "x").c_str(), 0444);
    FindFilePage page(hooks);
    child<QLineEdit>(page, "EditFindFileName")->setText(QStringLiteral("*.txt"));
    auto* label = child<QLabel>(page, "lblFindCount");
    find(page);
    // The four are one.txt, two.txt, sub/three.txt and ro.txt; the file in the hidden folder is
    // not counted.
    EXPECT_EQ(label->text(), QStringLiteral("4 files and 0 folders were located."));
    child<QCheckBox>(page, "cbxHidden")->setChecked(true);
    find(page);
    // Ticking the hidden box leaves the count at four.
    EXPECT_EQ(label->text(), QStringLiteral("4 files and 0 folders were located."));
    child<QCheckBox>(page, "cbxReadonly")->setChecked(true);
    find(page);
    // The read-only box narrows the result to ro.txt alone.
    EXPECT_EQ(label->text(), QStringLiteral("1 files and 0 folders were located."));
}

TEST_F(FindFilePageTest, PickersFollowTheirBoxesAndSizesAreKilobytes) {
    FindFilePage page(hooks);
    auto* box = child<QCheckBox>(page, "cbxBeforeDate");
    auto* picker = child<QDateEdit>(page, "BeforeDate");
    // The date picker stays disabled until its box is ticked, and it starts at today's date.
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_EQ(picker->date(), QDate::currentDate());
    box->setChecked(true);
    EXPECT_TRUE(picker->isEnabled());

    // 2 GiB in KB: every small file is too small. Enter in a picker searches.
    child<QLineEdit>(page, "SizeMin")->setText(QStringLiteral("2097152"));
    QSignalSpy finished(&page, &FindFilePage::searchFinished);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The window must be active for setFocus to move keyboard focus to the picker, so that Return
    // below reaches it.
    QApplication::setActiveWindow(&page);
    picker->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(20000));
    // The criteria hold the size in bytes, scaled up from the kilobytes typed.
    EXPECT_EQ(page.findFile().Criteria().Size().Min(), 2147483648LL);
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QStringLiteral("0 files and 0 folders were located."));
}

TEST_F(FindFilePageTest, EmptyLookInFindsNothingAndColumnWidthsPersist) {
    search::FindFileSettings settings;
    search::ui::FindFileSheet sheet(hooks, settings);
    // The sheet hands out its widget; holding it here deletes it, and the page inside it, when the
    // test ends.
    std::unique_ptr<QWidget> owner(sheet.widget());
    FindFilePage& page = sheet.page();
    // With Look In empty, the search still runs to its end and reports zero of each.
    child<QLineEdit>(page, "EditFindLocation")->clear();
    find(page);
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QStringLiteral("0 files and 0 folders were located."));

    settings.columnWidths = {100, 240, 77};  // widths beyond the list's columns are ignored
    sheet.restoreSettings();
    auto* list = child<QTableView>(page, "ListViewFindFile");
    EXPECT_EQ(list->columnWidth(0), 100);
    EXPECT_EQ(list->columnWidth(1), 240);
    list->setColumnWidth(0, 150);
    sheet.collectSettings();
    // Column 0's changed width and column 1's kept width come back; the third stored width is not
    // carried over.
    EXPECT_EQ(settings.columnWidths, (std::vector<int>{150, 240}));
}

TEST_F(FindFilePageTest, StopKeepsWhatWasFound) {
    // Creating 600 files over 60 folders makes the search last long enough that Stop lands while
    // it is still running.
    for (int i = 0; i < 600; ++i) dir.write("many/d" + std::to_string(i % 60) + "/f" + std::to_string(i) + ".txt", "x");
    FindFilePage page(hooks);
    QSignalSpy finished(&page, &FindFilePage::searchFinished);
    QTest::mouseClick(child<QPushButton>(page, "btnFind"), Qt::LeftButton);
    // Straight after the click the search is under way: the label reads Searching..., Stop is
    // enabled and Find is disabled.
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QStringLiteral("Searching..."));
    EXPECT_TRUE(child<QPushButton>(page, "btnStop")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(page, "btnFind")->isEnabled());
    QTest::mouseClick(child<QPushButton>(page, "btnStop"), Qt::LeftButton);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(20000));
    const int rows = child<QTableView>(page, "ListViewFindFile")->model()->rowCount();
    // The label counts exactly the rows the model kept when the search stopped.
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(),
              QStringLiteral("%1 files and 0 folders were located.").arg(rows));
    EXPECT_TRUE(page.findFile().Aborted());
    // The limit is the 600 new files plus the four from SetUp; no mask is set, so skip.log counts
    // too.
    EXPECT_LE(rows, 604);
    EXPECT_TRUE(child<QPushButton>(page, "btnFind")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(page, "btnStop")->isEnabled());
}

TEST_F(FindFilePageTest, DestroyingDuringASearchStopsIt) {
    for (int i = 0; i < 300; ++i) dir.write("many/d" + std::to_string(i % 30) + "/f" + std::to_string(i) + ".txt", "x");
    auto page = std::make_unique<FindFilePage>(hooks);
    QTest::mouseClick(child<QPushButton>(*page, "btnFind"), Qt::LeftButton);
    page.reset();  // must stop and join the worker, and drop its queued end
    // Runs any events still queued after the page is gone; the test passes if nothing fails here.
    QCoreApplication::processEvents();
    SUCCEED();
}

// An error that stops the search on its worker reaches the user through the
// prompt service, on the window's thread, and the page then ends the search
// as usual. A relative Look In is taken from the folder the panes last set.
TEST_F(FindFilePageTest, ASearchErrorIsShownThroughThePromptService) {
    testsupport::FakePrompts prompts;
    hooks.prompts = &prompts;
    FindFilePage page(hooks);
    // Throws from the worker for any folder under sub, so the search fails on its first such
    // folder.
    page.findFile().OnFolderChange = [&](search::TFindFile&, const std::string& folder, search::TFolderIgnore&) {
        if (folder.find("/sub/") != std::string::npos) throw std::runtime_error("Cannot read " + folder);
    };
    const QString before = QDir::currentPath();
    // Look In is set to the relative "sub" below, so the current folder is switched to the tree
    // and restored after the search.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path())));
    child<QLineEdit>(page, "EditFindLocation")->setText(QStringLiteral("sub"));
    find(page);
    QDir::setCurrent(before);

    using Asked = testsupport::FakePrompts::Asked;
    // Exactly one prompt is expected: kind error, the application name as title, and the thrown
    // message with the resolved folder, which ends in a slash.
    EXPECT_EQ(prompts.asked(), (std::vector<Asked>{{"error", QCoreApplication::applicationName().toStdString(),
                                                   "Cannot read " + dir.path() + "/sub/"}}));
    // The search then ends as usual, with nothing found and Find enabled again.
    EXPECT_EQ(child<QLabel>(page, "lblFindCount")->text(), QStringLiteral("0 files and 0 folders were located."));
    EXPECT_TRUE(child<QPushButton>(page, "btnFind")->isEnabled());
}
