// The wizard stepped page by page on packages made by the package builder,
// installing into a temporary home.
#include "setup/Unit1.h"

#include "setup/core/registrystore.h"
#include "tests/setup/cabwriter.h"
#include "tests/setup/fakeprobe.h"
#include "tests/setup/installfixture.h"
#include "tests/support/qtprint.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sys/stat.h>

namespace {

using testsupport::PackedSource;
using testsupport::TempDir;

std::string bmp(int w, int h, Qt::GlobalColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// Answers message boxes as they open, from a script of buttons, and records them.
class BoxAnswerer : public QObject {
public:
    // One record per box that was answered: its title, text and icon, captured before the answer
    // is applied.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon;
    };
    std::vector<Seen> seen;
    // Each queued answer is used for exactly one box, in order; a box that opens while the queue
    // is empty stays open.
    std::deque<std::function<void(QMessageBox*)>> answers;

    // Polls every 5 ms; this works while a box is open because a modal box runs its own event
    // loop, which still delivers timer events.
    BoxAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    void answer(QMessageBox::StandardButton b) {
        answers.push_back([b](QMessageBox* box) { box->button(b)->click(); });
    }
    void answer(std::function<void(QMessageBox*)> f) { answers.push_back(std::move(f)); }

private:
    // Acts only on a visible modal message box that is not already being answered; current_ stops
    // a timer tick inside a nested event loop, started by the click, from answering the same box
    // twice.
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == current_ || answers.empty()) return;
        current_ = box;
        seen.push_back({box->windowTitle(), box->text(), box->icon()});
        // The answer is taken off the queue before it runs, so an answer that queues further
        // answers puts them after the remaining ones rather than meeting itself again.
        auto next = std::move(answers.front());
        answers.pop_front();
        next(box);
        current_ = nullptr;
    }
    QTimer timer_;
    QMessageBox* current_ = nullptr;
};

// Checks the condition before each 20 ms slice of event processing, so a condition that already
// holds returns at once; gives up with false once more than ms milliseconds have passed.
bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Switches on every page; the keys use CRLF line ends like the rest of the script text.
const char* const kPages =
    "DialogWelcome=1\r\nDialogLicense=1\r\nDialogReadme=1\r\nDialogUserInfo=1\r\nDialogDestinationFolder=1\r\n"
    "DialogProgramGroup=1\r\nDialogReady=1\r\nDialogFinish=1\r\n";

// setupKeys go inside the [Setup] section before [Files]; more is appended after [Shortcuts], so
// it can add whole sections. The first file is marked Ask, so an existing copy of it makes the
// installation ask before overwriting.
std::string script(const std::string& setupKeys, const std::string& more = "") {
    return "[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\nInstallationPath=<ProgramFiles>\\Orvo\r\n"
           "ProgramGroup=<AppName>\r\nUninstall=1\r\nShowAddRemove=1\r\nLaunchFileName=<InstallDir>\\orvo\r\n"
           "DisableUpdate=0\r\n" +
           setupKeys + "[Files]\r\n0=<InstallDir>\\orvo?0?Ask?Yes\r\n1=<InstallDir>\\readme.txt?0?Overwrite?Yes\r\n"
           "[Shortcuts]\r\n0=<ProgramGroup>\\Orvo.lnk*?<InstallDir>\\orvo*?File Manager*?*?*?*?0*?Normal\r\n"
           "1=<Desktop>\\Orvo.lnk*?<InstallDir>\\orvo*?File Manager*?*?*?*?0*?Normal\r\n" + more;
}

// The two files add up to 10 + 300000 = 300010 bytes, which is the 292.98 KB that the destination
// page reports as required space.
std::vector<PackedSource> files() {
    return {{"orvo", "#!/bin/sh\n", 1600000000, 0755}, {"readme.txt", std::string(300000, 'r'), 1600000000, 0644}};
}

// Each test gets a fresh fixture, so the temporary home, package builder and box answerer start
// empty; the answerer's timer runs for the whole test.
class WizardTest : public ::testing::Test, public testsupport::InstallFixture {
protected:
    WizardTest() {
        extraData["kuwizard.bmp"] = bmp(500, 314, Qt::darkBlue);
        extraData["kuheader.bmp"] = bmp(500, 58, Qt::darkCyan);
    }

    // A wizard over a package with this script, shown (its first page up).
    std::unique_ptr<TForm1> wizard(const std::string& scriptText, const std::vector<std::string>& args = {}) {
        // Hooks are replaced before FormCreate so that launches, restarts and folder choices are
        // recorded or scripted instead of done, and so that startup steps already see them.
        auto form = std::make_unique<TForm1>(env);
        form->actions().runCommandLine = [this](const std::string& c) { commands.push_back(c); };
        form->actions().restart = [this] { ++restarts; };
        form->actions().chooseFolder = [this](const QString&, const QString&) { return chosenFolder; };
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; the form is still returned and shown.
        EXPECT_EQ(form->FormCreate(buildPackage(scriptText, files()), args), TForm1::Start::Wizard);
        form->show();
        return form;
    }
    // Looks a widget up by object name and records a test failure naming it when it is missing.
    template <class T>
    static T* child(TForm1& form, const char* name) {
        T* widget = form.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString text(TForm1& form, const char* label) { return child<QLabel>(form, label)->text(); }
    static bool visible(TForm1& form, const char* name) { return child<QWidget>(form, name)->isVisible(); }
    static void next(TForm1& form) { child<QPushButton>(form, "BtnNext")->click(); }
    static void back(TForm1& form) { child<QPushButton>(form, "BtnBack")->click(); }

    std::vector<std::string> commands;
    int restarts = 0;
    // The folder that the Browse dialog hook returns; it is empty until a test sets it.
    QString chosenFolder;
    BoxAnswerer boxes;
};

struct FlowCase {
    const char* label;
    std::string keys;
    // Page numbers as the tests use them: 1 language, 2 welcome, 3 licence, 4 readme, 5 user info,
    // 6 destination, 7 program group, 8 ready, 9 installing, 10 finish.
    std::vector<int> pages;  // visited by Next from the first page up to installing
};

TEST_F(WizardTest, NextVisitsTheSwitchedOnPagesInOrder) {
    const std::vector<FlowCase> cases = {
        {"all pages", kPages, {2, 3, 4, 5, 6, 7, 8, 9}},
        {"welcome and destination", "DialogWelcome=1\r\nDialogDestinationFolder=1\r\nDialogFinish=1\r\n", {2, 6, 9}},
        {"no page before installing", "DialogFinish=1\r\n", {9}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty home with its temporary folder made again, so one case's
        // installation cannot affect the next.
        std::filesystem::remove_all(home);
        base::posixio::makePath(env.tempFolder);
        auto form = wizard(script(c.keys));
        std::vector<int> visited{form->currentPage()};
        while (form->currentPage() < 9) {
            // last is true when the page after this one is the final expected entry, 9; with all
            // pages on, on page 8 visited holds 7 pages and 7 + 1 == 8, so Next reads Install.
            // Page 3 is checked first, so the licence page always reads I Agree.
            const bool last = visited.size() + 1 == c.pages.size();
            const char* caption = form->currentPage() == 3 ? "&I Agree" : last ? "&Install" : "&Next >";
            EXPECT_EQ(child<QPushButton>(*form, "BtnNext")->text(), caption) << form->currentPage();
            EXPECT_EQ(visible(*form, "BtnBack"), visited.size() > 1) << form->currentPage();
            next(*form);
            visited.push_back(form->currentPage());
        }
        EXPECT_EQ(visited, c.pages);
        // Installing goes on while events are processed, then moves to the finish page on its own.
        ASSERT_TRUE(waitFor([&] { return form->currentPage() == 10; }));
        EXPECT_EQ(TempDir::read(destination + "/readme.txt"), files()[1].content);
    }
}

TEST_F(WizardTest, BackSkipsPagesThatAreOff) {
    auto form = wizard(script("DialogWelcome=1\r\nDialogLicense=1\r\nDialogDestinationFolder=1\r\nDialogReady=1\r\n"));
    EXPECT_EQ(form->currentPage(), 2);
    next(*form);
    next(*form);
    EXPECT_EQ(form->currentPage(), 6);
    // Back from the destination page skips the switched-off user info and readme pages and returns
    // to the licence.
    back(*form);
    EXPECT_EQ(form->currentPage(), 3);
    EXPECT_EQ(child<QPushButton>(*form, "BtnNext")->text(), "&I Agree");
    back(*form);
    EXPECT_EQ(form->currentPage(), 2);
    EXPECT_FALSE(visible(*form, "BtnBack"));
    EXPECT_EQ(text(*form, "Label1"), "Welcome to the Orvo Setup Wizard");
    EXPECT_EQ(text(*form, "Label2"),
              "This will install Orvo 3.70 on your computer.\n\nIt is recommended that you close all other "
              "applications before continuing.\n\nClick Next to continue, or Cancel to exit Setup.");
}

TEST_F(WizardTest, LicenseNeedsTheTickOnlyWhenTheScriptSaysSo) {
    // The RTF carries a bare address that the viewer is expected to turn into a link.
    extraData["L(Default).rtf"] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 Terms of use.\\par See {\\b https://orvo.example.org/terms}.}";
    auto form = wizard(script("DialogLicense=1\r\nAcceptAgreement=1\r\nDialogReady=1\r\n"));
    EXPECT_EQ(form->currentPage(), 3);
    EXPECT_EQ(text(*form, "Text1"), "License Agreement");
    auto* accept = child<QCheckBox>(*form, "CheckBox1");
    auto* nextButton = child<QPushButton>(*form, "BtnNext");
    EXPECT_TRUE(accept->isVisible());
    EXPECT_FALSE(accept->isChecked());
    EXPECT_EQ(accept->text(), "I accept the agreement");
    EXPECT_FALSE(visible(*form, "Label11"));
    // With AcceptAgreement on, Next stays disabled until the box is ticked, and unticking disables
    // it again.
    EXPECT_FALSE(nextButton->isEnabled());
    accept->click();
    EXPECT_TRUE(nextButton->isEnabled());
    accept->click();
    EXPECT_FALSE(nextButton->isEnabled());
    const QString html = child<QTextBrowser>(*form, "RichEdit1")->toHtml();
    EXPECT_TRUE(html.contains("Terms of use.")) << html.toStdString();
    EXPECT_TRUE(html.contains("href=\"https://orvo.example.org/terms\"")) << html.toStdString();
}

TEST_F(WizardTest, RequiredUserFieldsAndTheDestinationThatFollowsThem) {
    std::string keys = "DialogUserInfo=1\r\nInfoUserName=1\r\nInfoUserNameReq=1\r\nInfoCompany=1\r\n"
                       "DialogDestinationFolder=1\r\n";
    // 19 is the length of the default path text in the script; both calls to script(keys) build
    // the same text, so the position found in one fits the other.
    auto form = wizard(script(keys).replace(script(keys).find("<ProgramFiles>\\Orvo"), 19,
                                            "<ProgramFiles>\\<UserName>"));
    EXPECT_EQ(form->currentPage(), 5);
    EXPECT_EQ(text(*form, "LUser"), "Name:*");
    EXPECT_EQ(text(*form, "LCompany"), "Company:");
    EXPECT_FALSE(visible(*form, "ECustomInfo"));
    auto* user = child<QLineEdit>(*form, "EUser");
    user->clear();
    next(*form);
    // An empty required field keeps the page without showing any message box.
    EXPECT_EQ(form->currentPage(), 5) << "an empty required field keeps the page";
    EXPECT_TRUE(boxes.seen.empty());
    QTest::keyClicks(user, "Ann");
    next(*form);
    EXPECT_EQ(form->currentPage(), 6);
    // In this environment the program files folder resolves to .local/opt under the temporary
    // home, and the destination is worked out again from the name typed.
    EXPECT_EQ(child<QLineEdit>(*form, "Edit1")->text().toStdString(), home + "/.local/opt/Ann")
        << "an edited user name gives the destination anew";
}

TEST_F(WizardTest, DestinationChecksAndBrowse) {
    // SelectFolderMode=0 puts the default folder's last name under the browsed folder, so browsing
    // to apps gives apps/Orvo.
    auto form = wizard(script("DialogDestinationFolder=1\r\nDialogReady=1\r\nSelectFolderMode=0\r\n"));
    EXPECT_EQ(form->currentPage(), 6);
    EXPECT_EQ(text(*form, "Label10"), "Setup will install Orvo 3.70 in the folder shown below.");
    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox1")->title(), "Destination folder");
    EXPECT_EQ(child<QPushButton>(*form, "Button4")->text(), "&Browse...");
    EXPECT_EQ(text(*form, "LSpaceRequired"), "Required free space: 292" + QLocale::system().decimalPoint() + "98 KB");
    EXPECT_TRUE(text(*form, "LSpaceFree").startsWith("Available free space: ")) << text(*form, "LSpaceFree").toStdString();

    auto* edit = child<QLineEdit>(*form, "Edit1");
    // The filesystem root is refused with a warning, and the page stays.
    edit->setText("/");
    boxes.answer(QMessageBox::Ok);
    next(*form);
    EXPECT_EQ(form->currentPage(), 6);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Setup - Orvo 3.70");
    EXPECT_EQ(boxes.seen[0].text, "Please choose the directory for the installation.");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);

    chosenFolder = QString::fromStdString(dir.mkdir("apps"));
    edit->setText(QString::fromStdString(destination));
    child<QPushButton>(*form, "Button4")->click();
    EXPECT_EQ(edit->text(), chosenFolder + "/Orvo");
    // Ready is switched on, so Enter on the destination moves to page 8.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form->currentPage(), 8) << "Enter in the destination acts as Next";
}

TEST_F(WizardTest, NotEnoughFreeSpaceIsRefused) {
    // The builder writes the real total, so this package claiming more than any disk holds is made by hand.
    const std::string cab = testsupport::makeStoredCabinet(
        {testsupport::CabEntry{"kusetup.ini", script("DialogDestinationFolder=1\r\nFilesSize=999999999999999\r\n")},
         testsupport::CabEntry{"Englishku.lng", testsupport::englishLanguageFile()},
         testsupport::CabEntry{"kuwizard.bmp", extraData["kuwizard.bmp"]},
         testsupport::CabEntry{"kuheader.bmp", extraData["kuheader.bmp"]}});
    const std::string image(100, 'i');
    // The hand-made layout as this test writes it: a 100-byte image, the cabinet's size field, the
    // cabinet, a three-letter marker and the image's size field.
    const std::string package = dir.write(
        "handmade", image + setup::formatSizeField(cab.size()) + cab + "ZYX" + setup::formatSizeField(image.size()));
    TForm1 form(env);
    ASSERT_EQ(form.FormCreate(package), TForm1::Start::Wizard);
    form.show();
    EXPECT_EQ(form.currentPage(), 6);
    boxes.answer(QMessageBox::Ok);
    next(form);
    EXPECT_EQ(form.currentPage(), 6);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(),
              "Drive " + setup::mountPointOf(home) + " doesn't contain enough free space.");
    // After the refusal, focus goes to the Browse button.
    EXPECT_EQ(form.focusWidget(), child<QPushButton>(form, "Button4"));
}

TEST_F(WizardTest, ProgramGroupAndTheReadySummary) {
    auto form = wizard(script("DialogProgramGroup=1\r\nDialogReady=1\r\n"));
    EXPECT_EQ(form->currentPage(), 7);
    auto* group = child<QComboBox>(*form, "ComboBox1");
    auto* noGroup = child<QCheckBox>(*form, "CheckBox2");
    auto* desktop = child<QCheckBox>(*form, "CheckBox3");
    EXPECT_EQ(group->currentText(), "Orvo");
    EXPECT_TRUE(desktop->isVisible() && desktop->isChecked());
    EXPECT_FALSE(visible(*form, "CheckBox4"));
    EXPECT_EQ(desktop->text(), "Create shortcuts on the Desktop");

    // An empty group name is refused with a message and the page stays.
    group->setEditText("");
    boxes.answer(QMessageBox::Ok);
    next(*form);
    EXPECT_EQ(form->currentPage(), 7);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Select Programs Menu Folder");

    // Ticking no group disables the combo but keeps its text; unticking enables it again.
    noGroup->click();
    EXPECT_EQ(group->currentText(), "Orvo");
    EXPECT_FALSE(group->isEnabled());
    noGroup->click();
    EXPECT_TRUE(group->isEnabled());
    group->setEditText("Tools/Orvo");
    next(*form);
    EXPECT_EQ(form->currentPage(), 8);
    // The summary is built when the Ready page is entered, with the chosen group and the desktop
    // task as they were then.
    EXPECT_EQ(child<QPlainTextEdit>(*form, "Memo1")->toPlainText().toStdString(),
              "Destination directory:\n\t" + destination +
                  "\n\nStart Menu folder:\n\tTools/Orvo\n\nAdditional tasks:\n\tCreate shortcuts on the Desktop");

    // Unchecking the desktop box after the summary was built still counts at install time: no
    // desktop entry is made.
    desktop->setChecked(false);
    next(*form);
    ASSERT_TRUE(waitFor([&] { return form->currentPage() == 10; }));
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/applications/Tools/Orvo/Orvo.desktop"));
    EXPECT_FALSE(std::filesystem::exists(home + "/Desktop/Orvo.desktop"));
}

TEST_F(WizardTest, InstallingShowsProgressAndTheFinishPageStartsTheProgram) {
    // The custom action's name goes through the same substitution as other texts, so it shows the
    // application name.
    auto form = wizard(script("DialogReady=1\r\nDialogFinish=1\r\nLaunchFile=1\r\nLaunchFileChecked=1\r\n"
                              "ViewReadme=1\r\nCustomAction=1\r\nCustomActionName=Visit <AppName>\r\n"));
    EXPECT_EQ(form->currentPage(), 8);
    next(*form);
    EXPECT_EQ(form->currentPage(), 9);
    EXPECT_EQ(text(*form, "Text1"), "Installing...");
    EXPECT_FALSE(visible(*form, "BtnNext"));
    EXPECT_FALSE(visible(*form, "BtnBack"));
    ASSERT_TRUE(waitFor([&] { return form->currentPage() == 10; }));
    EXPECT_EQ(child<QProgressBar>(*form, "ProgressBar1")->value(), 100);
    EXPECT_EQ(text(*form, "LTask"), "Finishing setup...");
    EXPECT_EQ(text(*form, "Label1"), "Completing the Orvo Setup Wizard");
    EXPECT_EQ(text(*form, "Label2"), "Setup has finished installing Orvo 3.70 on your computer.\n\nClick Finish to exit Setup.");
    auto* launch = child<QCheckBox>(*form, "CheckLaunchFile");
    EXPECT_TRUE(launch->isVisible() && launch->isChecked());
    EXPECT_EQ(launch->text(), "Launch Orvo");
    EXPECT_TRUE(visible(*form, "CheckViewReadme"));
    EXPECT_EQ(child<QCheckBox>(*form, "CheckCustomRun")->text(), "Visit Orvo");
    EXPECT_FALSE(visible(*form, "BtnCancel"));
    EXPECT_EQ(child<QPushButton>(*form, "BtnNext")->text(), "&Finish");

    next(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.seen.empty()) << "the finish page closes without a question";
    // Only the launch command runs; neither the readme nor the custom action adds a command here.
    EXPECT_EQ(commands, std::vector<std::string>{destination + "/orvo"});
    // The temporary extraction folder is removed once the wizard finishes.
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(WizardTest, WithoutAFinishPageTheProgramStartsAtOnce) {
    // With no page switched on, installing starts at once, and without a finish page the launch
    // and the restart happen as soon as installing ends.
    auto form = wizard(script("LaunchFile=1\r\nLaunchFileChecked=1\r\nRestartComputer=1\r\n"));
    ASSERT_TRUE(waitFor([&] { return !form->isVisible(); }));
    EXPECT_EQ(commands, std::vector<std::string>{destination + "/orvo"});
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(kutmpFolders().empty());
}

struct CloseCase {
    const char* label;
    std::function<void(TForm1&)> close;
};

// Each of the three ways to close asks the same question: No keeps the window and its temporary
// folder, Yes closes, removes the folder and runs no finish action.
TEST_F(WizardTest, EveryCloseAsksFirst) {
    const std::vector<CloseCase> cases = {
        {"Cancel", [](TForm1& f) { child<QPushButton>(f, "BtnCancel")->click(); }},
        {"Escape", [](TForm1& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"the close box", [](TForm1& f) { f.close(); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.seen.clear();
        // A fresh form per case, so a form closed by the previous case is not reused.
        auto form = wizard(script("DialogWelcome=1\r\nLaunchFile=1\r\nLaunchFileChecked=1\r\n"));
        boxes.answer(QMessageBox::No);
        c.close(*form);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].title, "Exit Setup");
        EXPECT_EQ(boxes.seen[0].text, "Are you sure you want to abort the installation?");
        EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Question);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(kutmpFolders().size(), 1u);

        boxes.answer(QMessageBox::Yes);
        c.close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(kutmpFolders().empty());
        EXPECT_TRUE(commands.empty()) << "no finish action after a cancel";
    }
}

TEST_F(WizardTest, CancelWhileInstallingEndsTheSetup) {
    // A first installation, so that the second one asks about "orvo" and waits there.
    base::posixio::makePath(destination);
    // Writes the earlier copy through dir using the destination's path relative to the temporary
    // folder, which is the folder path plus one slash shorter.
    dir.write(destination.substr(dir.path().size() + 1) + "/orvo", "old");
    auto form = wizard(script("DialogReady=1\r\n"));
    // The overwrite question blocks the installation in a nested event loop; the zero-time timer
    // runs inside that loop, where the Yes answer is queued before close so the exit question
    // finds it waiting.
    boxes.answer([&](QMessageBox* question) {
        // While the installation waits for this answer, the user closes the window and confirms.
        QTimer::singleShot(0, [&, question] {
            boxes.answer(QMessageBox::Yes);
            form->close();
            question->button(QMessageBox::Yes)->click();
        });
    });
    next(*form);
    ASSERT_TRUE(waitFor([&] { return !form->isVisible(); }));
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_TRUE(boxes.seen[0].text.startsWith("File \"")) << boxes.seen[0].text.toStdString();
    EXPECT_EQ(boxes.seen[1].title, "Exit Setup");
    // Cancelling during the overwrite question stops the installation before the readme and the
    // uninstall log are written.
    EXPECT_FALSE(std::filesystem::exists(destination + "/readme.txt"));
    EXPECT_FALSE(std::filesystem::exists(destination + "/Uninstall.ini"));
    EXPECT_TRUE(kutmpFolders().empty());
    EXPECT_FALSE(form->installationRunning());
}

TEST_F(WizardTest, TheCaptionFollowsALanguageChangeAlone) {
    // A second language file makes the language page, page 1, appear before the welcome page.
    extraData["Germanku.lng"] = "[Info]\r\nid=1031\r\n[Title]\r\n0=Installation - <AppName>\r\n[Buttons]\r\n2=Abbrechen\r\n";
    const QString displayName = QGuiApplication::applicationDisplayName();
    auto form = wizard(script("DialogWelcome=1\r\n"));
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_TRUE(visible(*form, "ComboLng"));
    auto* combo = child<QComboBox>(*form, "ComboLng");
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
    // test emits it itself.
    emit combo->activated(1);
    EXPECT_EQ(form->windowTitle(), "Installation - Orvo");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName)
        << "a display name would be added to every window title";
    EXPECT_EQ(child<QPushButton>(*form, "BtnCancel")->text(), "Abbrechen");
}

TEST_F(WizardTest, AStoreThatCannotBeReadEndsTheStartWithItsReason) {
    // A directory where the store file should be makes the store unreadable, and the start fails
    // with an error naming that file.
    base::posixio::makePath(env.xdgDataHome + "/setup-registry/HKEY_LOCAL_MACHINE.reg");
    const std::string package = buildPackage(script("DialogWelcome=1\r\n"), files());
    TForm1 form(env);
    boxes.answer(QMessageBox::Ok);
    EXPECT_EQ(form.FormCreate(package), TForm1::Start::Failed);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, "Setup");
    EXPECT_TRUE(boxes.seen[0].text.contains("HKEY_LOCAL_MACHINE.reg")) << boxes.seen[0].text.toStdString();
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(WizardTest, SilentInstallationShowsNoPage) {
    TForm1 form(env);
    const std::string other = home + "/elsewhere";
    // /s installs without pages into the folder given after /P and reports Ended; no box is shown
    // and the temporary folder is removed.
    EXPECT_EQ(form.FormCreate(buildPackage(script(kPages), files()), {"/s", "/P", other}), TForm1::Start::Ended);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(TempDir::read(other + "/readme.txt"), files()[1].content);
    EXPECT_TRUE(std::filesystem::exists(other + "/Uninstall.ini"));
    EXPECT_TRUE(kutmpFolders().empty());
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(WizardTest, StartUpChecksRunUnlessSkipped) {
    // The lower-case /n is the same switch as /N; with it the administrator check is skipped and
    // the wizard starts.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "/N" : "checked");
        boxes.seen.clear();
        TForm1 form(env);
        testsupport::FakeProbe probe(form.session().registry());
        probe.admin = false;
        form.setSystemProbe(probe);
        if (!skip) boxes.answer(QMessageBox::Ok);
        const std::vector<std::string> args = skip ? std::vector<std::string>{"/n"} : std::vector<std::string>{};
        const auto start = form.FormCreate(buildPackage(script("Admin=1\r\n"), files()), args);
        EXPECT_EQ(start, skip ? TForm1::Start::Wizard : TForm1::Start::Failed);
        if (!skip) {
            ASSERT_EQ(boxes.seen.size(), 1u);
            EXPECT_EQ(boxes.seen[0].title, "Setup - Orvo 3.70");
            EXPECT_EQ(boxes.seen[0].text, "This installation requires Administrator Privileges.\n\nInstallation cannot continue.");
            EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
        } else {
            EXPECT_TRUE(boxes.seen.empty());
        }
        // The temporary folder stays while the wizard is open and is removed when the start fails.
        EXPECT_EQ(kutmpFolders().empty(), !skip);
    }
}

TEST_F(WizardTest, CommandsBeforeInstallationRunAtStartUp) {
    TForm1 form(env);
    testsupport::FakeProbe probe(form.session().registry());
    form.setSystemProbe(probe);
    // Only commands marked Before installation whose last field is Any run at startup; the quoted
    // argument stays one argument.
    const std::string commands = "[Commands]\r\n"
                                 "0=<CurrentDir>\\prepare*?--now \"two words\"*?Normal*?Before installation*?Yes*?Any\r\n"
                                 "1=<CurrentDir>\\later*?*?Normal*?After installation*?Yes*?Any\r\n"
                                 "2=<CurrentDir>\\old*?*?Normal*?Before installation*?Yes*?X86\r\n";
    EXPECT_EQ(form.FormCreate(buildPackage(script(kPages, commands), files())), TForm1::Start::Wizard);
    // <CurrentDir> resolves to the folder holding the package.
    EXPECT_EQ(probe.ran, (std::vector<std::vector<std::string>>{{dir.path() + "/prepare", "--now", "two words"}}));
}

// The uninstall entry key where the wizard looks for an existing installation.
const std::string kUninstallEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo";

TEST_F(WizardTest, OnlyAnUpdateEndsBeforeTheFirstPageWhenNothingIsInstalled) {
    std::string text = script(kPages);
    // 15 is the length of the key text replaced, turning the setup into an update.
    text.replace(text.find("DisableUpdate=0"), 15, "DisableUpdate=1");
    TForm1 form(env);
    boxes.answer(QMessageBox::Ok);
    EXPECT_EQ(form.FormCreate(buildPackage(text, files())), TForm1::Start::Failed);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Orvo is not found on your computer.\n\nUpdate cannot continue.");
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(WizardTest, AnEarlierVersionIsRemovedByItsUninstallerFirst) {
    // The earlier version's uninstaller records its arguments and removes its folder.
    const std::string old = dir.mkdir("home/apps/Orvo");
    const std::string record = dir.file("uninstaller-arguments");
    const std::string uninstaller = dir.write("home/apps/Orvo/Uninstall", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                                                         record + "'\nrm -rf '" + old + "'\n");
    ::chmod(uninstaller.c_str(), 0755);
    setup::RegistryStore(env).writeValue(setup::RegistryRoot::LocalMachine, kUninstallEntry, "UninstallString",
                                         setup::RegValue::sz("\"" + uninstaller + "\" --quiet"));
    // Answering Yes to the already-installed question runs the uninstaller with the arguments that
    // follow its quoted path.
    boxes.answer(QMessageBox::Yes);
    auto form = wizard(script(kPages));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Orvo is already installed on your computer.\n\nThis application must be uninstalled "
                                  "before installation.\n\nWould you like to continue?");
    EXPECT_EQ(TempDir::read(record), "--quiet\n");
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(child<QLineEdit>(*form, "Edit1")->isEnabled());
    // Once the earlier version is removed the destination stays editable and keeps its default.
    EXPECT_EQ(child<QLineEdit>(*form, "Edit1")->text().toStdString(), destination);
}

TEST_F(WizardTest, AnUpgradeInPlaceFixesTheDestinationAndTheGroup) {
    const std::string old = dir.mkdir("home/apps/Orvo");
    const std::string uninstaller = dir.write("home/apps/Orvo/Uninstall", "#!/bin/sh\n");
    dir.write("home/apps/Orvo/Uninstall.ini",
              "[General]\r\nProgramGroupDir=" + home + "/.local/share/applications/Orvo Tools\r\n[Files]\r\n0=" +
                  old + "/orvo\r\n");
    setup::RegistryStore(env).writeValue(setup::RegistryRoot::LocalMachine, kUninstallEntry, "UninstallString",
                                         setup::RegValue::sz(uninstaller));
    // PromptUninstall=0 installs over the earlier version without asking; its folder and its log's
    // group become fixed choices.
    auto form = wizard(script(std::string(kPages) + "PromptUninstall=0\r\n"));
    EXPECT_TRUE(boxes.seen.empty());
    auto* edit = child<QLineEdit>(*form, "Edit1");
    EXPECT_EQ(edit->text().toStdString(), old);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*form, "Button4")->isEnabled());
    auto* groups = child<QComboBox>(*form, "ComboBox1");
    EXPECT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->currentText(), "Orvo Tools");
    EXPECT_FALSE(groups->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*form, "CheckBox2")->isEnabled());

    // Installed over it: the old log goes on.
    for (int i = 0; i < 10 && form->currentPage() < 9; ++i) next(*form);
    ASSERT_TRUE(waitFor([&] { return form->currentPage() == 10; }));
    EXPECT_EQ(TempDir::read(old + "/readme.txt"), files()[1].content);
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/applications/Orvo Tools/Orvo.desktop"));
    const std::string log = TempDir::read(old + "/Uninstall.ini");
    // The old log entry 0 is kept and the new installation adds its file as entry 1.
    EXPECT_NE(log.find("0=" + old + "/orvo\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("1=" + old + "/orvo\r\n"), std::string::npos) << log;
}

}  // namespace
