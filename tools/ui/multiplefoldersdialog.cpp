/*
 * A small tool window with a prompt, a line edit that starts with the given path, and OK and
 * Cancel buttons that accept or reject it. path() reads back whatever the edit holds when it is
 * called.
 */
#include "tools/ui/multiplefoldersdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMultipleFolders::TfrmMultipleFolders(const QString& path, bool selectAll, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmMultipleFolders"));
    setWindowTitle(QStringLiteral("Create multiple folders"));
    setSizeGripEnabled(true);

    auto* label = new QLabel(QStringLiteral("Append the nested folders to create."), this);
    pathEdit_ = new QLineEdit(path, this);
    pathEdit_->setObjectName(QStringLiteral("PathEdit"));
    pathEdit_->setMinimumWidth(360);
    // With selectAll false the text is deselected, so the caret stays where the edit put it and
    // typing appends instead of replacing the whole path.
    if (selectAll) pathEdit_->selectAll();
    else pathEdit_->deselect();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // As the default button it is pressed by Enter in the edit, which accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(pathEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Focus goes to the edit so the user can type at once.
    pathEdit_->setFocus();
}

QString TfrmMultipleFolders::path() const { return pathEdit_->text(); }
