// The archive dialogs: their words, their answers, and which one a question gets.
#include "archive/core/archivetexts.h"
#include "archive/ui/archivedialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvo::archive::ui;
namespace texts = orvo::archive::texts;

namespace {

// Runs `act` on the modal dialog once it is shown.
void whenShown(std::function<void(QWidget*)> act) {
    // The shot is queued before the blocking ask call, so it fires inside the dialog's modal loop,
    // when activeModalWidget is that dialog. A failing ASSERT returns only from this lambda.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

TEST(OverwriteDialog, EachButtonGivesItsAnswer) {
    using A = base::OverwriteAnswer;
    // Maps each button's object name to the answer it must make askOverwrite return. One dialog is
    // opened per case.
    const std::pair<const char*, A> cases[] = {
        {"btnYes", A::Yes}, {"btnNo", A::No}, {"btnAlways", A::All}, {"btnNever", A::None}};
    const std::string path = "/home/someone/a/rather/long/path/that/goes/on/and/on/to/the/file/it/names.txt";
    for (const auto& [button, answer] : cases) {
        SCOPED_TRACE(button);
        // The structured binding is copied with an init-capture because C++17 lambdas cannot
        // capture it directly.
        whenShown([button = button](QWidget* w) {
            EXPECT_EQ(w->objectName(), "frmOverWrite");
            EXPECT_EQ(w->windowTitle(), "File Exists");
            w->findChild<QPushButton*>(button)->click();
        });
        EXPECT_EQ(askOverwrite(nullptr, texts::kOverwriteCaption, path), answer);
    }
    // Closed any other way: the file is kept.
    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // reject() stands for Escape or the close button. Any such close counts as No, so the existing
    // file stays.
    EXPECT_EQ(askOverwrite(nullptr, texts::kOverwriteCaption, path), A::No);

    TfrmOverWrite dialog(QString::fromStdString(path));
    // A width of 360 is too narrow for the path, so the label must shorten it. It keeps the start
    // and the file name, puts an ellipsis (U+2026) in between, and holds the full path in its
    // tooltip.
    dialog.resize(360, 120);
    const QString shown = dialog.findChild<QLabel*>("lblFileName")->text();
    EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("names.txt")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << "shortened in the middle";
    EXPECT_EQ(dialog.findChild<QLabel*>("lblFileName")->toolTip().toStdString(), path);
}

TEST(PasswordDialogs, TheQuestionPicksTheDialogAndItsWords) {
    struct Case {
        const char* caption;
        const char* text;
        const char* form;
        const char* cancel;
    };
    // Each caption opens its own form. The two forms differ in object name and in the text of the
    // cancel button.
    const Case cases[] = {
        {texts::kPasswordCaption, texts::kPasswordText, "PasswordDlg", "Cancel"},
        {texts::kInvalidPasswordCaption, texts::kInvalidPasswordText, "InvalidPwdDlg", "Abort"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        whenShown([c](QWidget* w) {
            EXPECT_EQ(w->objectName(), c.form);
            EXPECT_EQ(w->windowTitle(), c.caption);
            EXPECT_EQ(w->findChild<QLabel*>("lblText")->text(), c.text);
            EXPECT_EQ(w->findChild<QPushButton*>("CancelBtn")->text(), c.cancel);
            auto* edit = w->findChild<QLineEdit*>("PasswordEdit");
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            // A non-ASCII password must come back as the same UTF-8 bytes in the std::string.
            edit->setText(QString::fromUtf8("p\xC3\xA4ss"));
            w->findChild<QPushButton*>("OKBtn")->click();
        });
        EXPECT_EQ(askPassword(nullptr, c.caption, c.text), std::optional<std::string>("p\xC3\xA4ss"));
        // Text typed before Cancel is thrown away. The result is nullopt, not the text.
        whenShown([](QWidget* w) {
            w->findChild<QLineEdit*>("PasswordEdit")->setText("typed");
            w->findChild<QPushButton*>("CancelBtn")->click();
        });
        EXPECT_EQ(askPassword(nullptr, c.caption, c.text), std::nullopt);
    }
    // An empty password is a real answer (no encryption), not a cancel.
    whenShown([](QWidget* w) { w->findChild<QPushButton*>("OKBtn")->click(); });
    EXPECT_EQ(askPassword(nullptr, texts::kPasswordCaption, texts::kPasswordText), std::optional<std::string>(""));
}

}  // namespace
