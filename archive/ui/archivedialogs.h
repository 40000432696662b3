#pragma once
// The archive commands' own dialogs, each made for one question and
// discarded afterwards: the overwrite question (TfrmOverWrite), the password
// asked before zipping (TPasswordDlg) and the password asked when an entry's
// check fails or an unpack needs one (TInvalidPwdDlg).
#include "base/prompts.h"

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvo::archive::ui {

class TfrmOverWrite : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOverWrite(const QString& fileName, QWidget* parent = nullptr);
    // The answer; closing the window any other way keeps the file (No).
    base::OverwriteAnswer answer() const { return answer_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showName();

    QString fileName_;
    QLabel* lblFileName;
    base::OverwriteAnswer answer_ = base::OverwriteAnswer::No;
};

// The two password dialogs differ in their words and in the Cancel button's caption.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    QString password() const;

protected:
    PasswordDialog(const char* formName, const QString& caption, const QString& text, const char* cancelCaption,
                   QWidget* parent);

    QLineEdit* PasswordEdit;
};

class TPasswordDlg : public PasswordDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);
};

class TInvalidPwdDlg : public PasswordDialog {
    Q_OBJECT
public:
    explicit TInvalidPwdDlg(QWidget* parent = nullptr);
};

// The prompt service's questions of these kinds, shown in these dialogs: a
// password question with TInvalidPwdDlg's caption gets that dialog, any other
// TPasswordDlg (with the caption and text asked). nullopt on Cancel or Abort.
std::optional<std::string> askPassword(QWidget* parent, const std::string& caption, const std::string& text);
// The save dialog for an archive name (SaveDialog1's zip form): no question
// for an existing file, which is then updated. nullopt when cancelled.
std::optional<QString> chooseZipFile(QWidget* parent, const QString& proposed, const QString& title);
// `text` is the full path of the file that exists.
base::OverwriteAnswer askOverwrite(QWidget* parent, const std::string& caption, const std::string& text);

}  // namespace orvo::archive::ui
