// The setup program's window on packages made in the test.
#include "setup/Unit1.h"

#include "tests/setup/cabwriter.h"
#include "tests/support/process.h"
#include "tests/support/testdata.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testsupport::CabEntry;
using testsupport::TempDir;

// Encodes a solid-colour image of the given size as BMP bytes to store in a cabinet.
std::string bmp(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// Answers the next message box with `button` and records what it showed.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool shown = false;
};
// The zero-delay timer fires once the modal box's own event loop runs, so it must be queued before
// the call that opens the box. seen is captured by reference and must outlive that call. A failed
// ASSERT_NE only returns from the lambda.
void answerNextBox(BoxSeen& seen, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [&seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), true};
        box->button(button)->click();
    });
}

class SetupWindowTest : public ::testing::Test {
protected:
    // TMPDIR is redirected so the KUTMP folders made by the form land under tempRoot, where
    // kutmpFolders looks.
    void SetUp() override { ::setenv("TMPDIR", tempRoot.c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }

    // Same layout as the package file the session tests build, with a 1000-byte image.
    std::string package(const std::vector<CabEntry>& data) {
        const std::string image(1000, 'i');
        const std::string cab = testsupport::makeStoredCabinet(data);
        return dir.write("setup.bin",
                         image + setup::formatSizeField(cab.size()) + cab + "ZYX" + setup::formatSizeField(image.size()));
    }
    std::vector<std::string> kutmpFolders() const { return testsupport::entriesStartingWith(tempRoot, "KUTMP"); }
    // Finds a widget by object name. It returns null when no child of that type has the name.
    template <class T>
    T* child(TForm1& form, const char* name) {
        return form.findChild<T*>(name);
    }

    TempDir dir;
    std::string tempRoot = dir.mkdir("tmp");
    // The script turns on DialogWelcome and turns off DisableUpdate, which otherwise default to
    // false and true.
    const CabEntry script{"kusetup.ini", "[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\nDialogWelcome=1\r\nDisableUpdate=0\r\n"};
    const CabEntry english{"Englishku.lng",
                           "[Info]\r\nid=1033\r\n[Title]\r\n0=Setup - <AppName> <AppVersion>\r\n"
                           "[Language]\r\n0=Welcome to the <AppName> Setup Wizard\r\n1=Select the setup language:\r\n"
                           "[Buttons]\r\n0=< &Back\r\n1=&Next >\r\n2=Cancel\r\n"
                           "[Messages]\r\n0=Exit Setup\r\n1=Are you sure you want to abort the installation?\r\n"};
    // The German file has no [Language] or [Messages] sections, so the welcome label becomes empty
    // after switching to it.
    const CabEntry german{"Germanku.lng", "[Info]\r\nid=1031\r\n[Title]\r\n0=Installation - <AppName>\r\n"
                                          "[Buttons]\r\n2=Abbrechen\r\n"};
    const CabEntry wizard{"kuwizard.bmp", bmp(164, 314)};
    const CabEntry header{"kuheader.bmp", bmp(55, 55)};
};

struct CorruptCase {
    const char* label;
    std::vector<CabEntry> data;  // empty: the test program itself, which carries no package
    int code;
};

// Expected codes: 1 when the executable carries no package, 2 when a picture is missing or is not
// a bitmap, and 0 when no language file exists. Each failed start must also leave no KUTMP folder
// behind.
TEST_F(SetupWindowTest, CorruptPackagesAreReportedInTheErrorBox) {
    const std::vector<CorruptCase> cases = {
        {"no package", {}, 1},
        {"missing picture", {script, english, wizard}, 2},
        {"picture that is not one", {script, english, wizard, CabEntry{"kuheader.bmp", "not a bitmap"}}, 2},
        {"no language file", {script, wizard, header}, 0},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.label);
        // With no entries, the test executable itself is opened, which has nothing appended.
        const std::string exe = c.data.empty() ? setup::ownExecutablePath() : package(c.data);
        BoxSeen seen;
        answerNextBox(seen, QMessageBox::Ok);
        TForm1 form;
        EXPECT_EQ(form.FormCreate(exe), TForm1::Start::Failed);
        EXPECT_EQ(seen.title, "Error");
        EXPECT_EQ(seen.text, QString("The setup file is corrupt.\n\nCode: %1").arg(c.code));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_TRUE(kutmpFolders().empty());
    }
}

// The script names no DefaultLanguage, and the combo starts on English.
TEST_F(SetupWindowTest, StartsInThePreselectedLanguageAndFollowsAChange) {
    TForm1 form;
    ASSERT_EQ(form.FormCreate(package({script, english, german, wizard, header})), TForm1::Start::Wizard);
    EXPECT_EQ(form.windowTitle(), "Setup - Orvo 3.70");
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), "Welcome to the Orvo Setup Wizard");
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), "Select the setup language:");
    EXPECT_EQ(child<QPushButton>(form, "BtnBack")->text(), "< &Back");
    EXPECT_EQ(child<QPushButton>(form, "BtnCancel")->text(), "Cancel");
    auto* combo = child<QComboBox>(form, "ComboLng");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "English");
    EXPECT_FALSE(child<QLabel>(form, "Image1")->pixmap().isNull());

    // setCurrentIndex does not emit activated, so the signal is emitted by hand to stand in for a
    // user's choice.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(form.windowTitle(), "Installation - Orvo");
    EXPECT_EQ(child<QPushButton>(form, "BtnCancel")->text(), "Abbrechen");
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), "") << "a text the file lacks is empty";
    EXPECT_EQ(form.size(), QSize(500, 362));
}

// Answering No keeps both the window and its data folder. Answering Yes hides the form and removes
// the folder. seen is reused for both boxes.
TEST_F(SetupWindowTest, CancelAsksAndOnlyAConfirmedCancelEnds) {
    TForm1 form;
    ASSERT_EQ(form.FormCreate(package({script, english, wizard, header})), TForm1::Start::Wizard);
    form.show();
    ASSERT_EQ(kutmpFolders().size(), 1u);

    BoxSeen seen;
    answerNextBox(seen, QMessageBox::No);
    form.BtnCancelClick();
    EXPECT_EQ(seen.title, "Exit Setup");
    EXPECT_EQ(seen.text, "Are you sure you want to abort the installation?");
    EXPECT_EQ(kutmpFolders().size(), 1u);
    EXPECT_TRUE(form.isVisible());

    answerNextBox(seen, QMessageBox::Yes);
    form.BtnCancelClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(kutmpFolders().empty());
}

}  // namespace
