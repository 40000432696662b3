/*
 * Builds the archive commands' dialogs in code and the free functions that show them. askOverwrite
 * and askPassword each create one dialog, centre it on the asking window, run it modally with
 * exec() and read its result before it is destroyed. TfrmOverWrite keeps the answer of the button
 * that was clicked, and the two password dialogs share one base that differs only in its words and
 * its cancel caption. chooseZipFile sets up Qt's own save dialog for a zip name and returns the
 * chosen path.
 */
#include "archive/ui/archivedialogs.h"

#include "archive/core/archivetexts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvo::archive::ui {

namespace {

// CustomizeWindowHint turns off the default title-bar hints and WindowTitleHint adds the title
// back, so these tool windows get a title bar without the default extra buttons.
constexpr Qt::WindowFlags kToolWindow = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Centred on the window that asks (a dialog of its own is centred by Qt only when shown).
void centreOn(QDialog& dialog, QWidget* parent) {
    // Without a parent, the dialog keeps the position Qt gives it when it is shown.
    if (!parent) return;
    // The size is settled first so that rect() gives the laid-out size; otherwise the centre would
    // come from the default size.
    dialog.adjustSize();
    // window() takes the top-level widget, so a child widget passed as parent still centres the
    // dialog on the whole window's frame.
    const QRect area = parent->window()->frameGeometry();
    // A 300×100 dialog has its rect centre near (150,50), so over a frame centred at (500,400) its
    // top-left moves to about (350,350).
    dialog.move(area.center() - dialog.rect().center());
}

}  // namespace

TfrmOverWrite::TfrmOverWrite(const QString& fileName, QWidget* parent)
    : QDialog(parent, kToolWindow), fileName_(fileName) {
    setObjectName("frmOverWrite");
    setWindowTitle(texts::kOverwriteCaption);
    auto* picture = new QLabel(this);
    picture->setObjectName("imgWarning");
    // The style's message-box icon size makes the warning picture match the icons of standard
    // message boxes.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    picture->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel("This file already exists:", this));
    lblFileName = new QLabel(this);
    lblFileName->setObjectName("lblFileName");
    // This minimum is also the width that showName elides to before the label has been laid out.
    lblFileName->setMinimumWidth(320);
    // The label shortens the path itself; left to its size hint it would grow with it.
    lblFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The tooltip keeps the full path available when the shown text is shortened.
    lblFileName->setToolTip(fileName);
    texts->addWidget(lblFileName);
    texts->addWidget(new QLabel("Do you want to overwrite this file?", this));

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    struct Choice {
        const char* name;
        const char* caption;
        base::OverwriteAnswer answer;
    };
    // Each button stores its answer and accepts the dialog; note that "No to All" maps to
    // OverwriteAnswer::None.
    for (const Choice& c : {Choice{"btnYes", "Yes", base::OverwriteAnswer::Yes},
                            Choice{"btnNo", "No", base::OverwriteAnswer::No},
                            Choice{"btnAlways", "Yes to All", base::OverwriteAnswer::All},
                            Choice{"btnNever", "No to All", base::OverwriteAnswer::None}}) {
        auto* b = new QPushButton(c.caption, this);
        b->setObjectName(c.name);
        // With autoDefault off, moving the focus between buttons does not change which one Enter
        // presses, so Enter keeps answering Yes.
        b->setAutoDefault(false);
        // The answer is copied so the lambda holds its own value; it runs after the loop's
        // temporary list is gone.
        const base::OverwriteAnswer answer = c.answer;
        connect(b, &QPushButton::clicked, this, [this, answer] {
            answer_ = answer;
            accept();
        });
        buttons->addWidget(b);
    }
    // The button is found by the object name the loop gave it.
    findChild<QPushButton*>("btnYes")->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The first elision uses the minimum width, because the label has no real size yet.
    showName();
}

void TfrmOverWrite::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    showName();
}

void TfrmOverWrite::showName() {
    // Before layout the label can report a smaller width than its minimum: a reported 100 gives
    // 320 here.
    const int width = std::max(lblFileName->width(), lblFileName->minimumWidth());
    // ElideMiddle keeps the start and the end of the path, which holds the file name, and replaces
    // the middle with an ellipsis.
    lblFileName->setText(lblFileName->fontMetrics().elidedText(fileName_, Qt::ElideMiddle, width));
}

PasswordDialog::PasswordDialog(const char* formName, const QString& caption, const QString& text,
                               const char* cancelCaption, QWidget* parent)
    : QDialog(parent, kToolWindow) {
    setObjectName(formName);
    setWindowTitle(caption);
    auto* label = new QLabel(text, this);
    label->setObjectName("lblText");
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName("PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setMinimumWidth(260);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    // A reject-role button rejects the dialog, as Esc does, and askPassword then returns nullopt.
    QPushButton* cancel = buttons->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    cancel->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(PasswordEdit);
    layout->addWidget(buttons);
    // Centring happens here, once the layout exists, so adjustSize in centreOn measures the
    // finished dialog.
    centreOn(*this, parent);
}

QString PasswordDialog::password() const { return PasswordEdit->text(); }

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : PasswordDialog("PasswordDlg", texts::kPasswordCaption, texts::kPasswordText, "Cancel", parent) {}

TInvalidPwdDlg::TInvalidPwdDlg(QWidget* parent)
    : PasswordDialog("InvalidPwdDlg", texts::kInvalidPasswordCaption, texts::kInvalidPasswordText, "Abort", parent) {}

std::optional<std::string> askPassword(QWidget* parent, const std::string& caption, const std::string& text) {
    std::unique_ptr<PasswordDialog> dialog;
    // The choice rests on the caption alone; the invalid-password dialog keeps its own words and
    // ignores `text`.
    if (caption == texts::kInvalidPasswordCaption) {
        dialog = std::make_unique<TInvalidPwdDlg>(parent);
    } else {
        dialog = std::make_unique<TPasswordDlg>(parent);
        // Any other caption and text replace the TPasswordDlg defaults.
        dialog->setWindowTitle(QString::fromStdString(caption));
        QString shown = QString::fromStdString(text);
        // Texts written with "\r\n" line breaks are shown with plain "\n" breaks.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        dialog->findChild<QLabel*>("lblText")->setText(shown);
    }
    // Only an accepted dialog yields a value; an accepted empty field gives an empty string, not
    // nullopt.
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->password().toStdString();
}

std::optional<QString> chooseZipFile(QWidget* parent, const QString& proposed, const QString& title) {
    QFileDialog dialog(parent, title);
    // DontConfirmOverwrite leaves an existing archive unquestioned, because zipping into it
    // updates it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A typed name without a suffix gets one: "backup" becomes "backup.zip".
    dialog.setDefaultSuffix("zip");
    dialog.setNameFilter("Zip files (*.zip)");
    if (!proposed.isEmpty()) {
        // A proposed "/home/u/docs/report.zip" opens the dialog in "/home/u/docs" with
        // "report.zip" as the file name.
        dialog.setDirectory(QFileInfo(proposed).absolutePath());
        dialog.selectFile(proposed);
    }
    // An accepted dialog that somehow has no selected file is treated as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

base::OverwriteAnswer askOverwrite(QWidget* parent, const std::string& caption, const std::string& text) {
    TfrmOverWrite dialog(QString::fromStdString(text), parent);
    dialog.setWindowTitle(QString::fromStdString(caption));
    centreOn(dialog, parent);
    // The exec() result is not needed: closing without a button leaves answer_ at its initial No.
    dialog.exec();
    return dialog.answer();
}

}  // namespace orvo::archive::ui
