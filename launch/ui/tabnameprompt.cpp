/*
 * Shows a modal name dialog built on the stack and returns whether OK was pressed together with
 * the box's text, which is returned whichever button closed it. The label, box and buttons are
 * children of the dialog, so they are freed with it; the text is read before the dialog goes out
 * of scope.
 */
#include "launch/ui/tabnameprompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace launch::ui {

NameAnswer askTabName(QWidget* parent, const NameRequest& request) {
    QDialog dialog(parent);
    dialog.setObjectName("TabNamePrompt");
    dialog.setWindowTitle(QString::fromStdString(request.caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromStdString(request.label), &dialog));
    auto* edit = new QLineEdit(QString::fromStdString(request.name), &dialog);
    edit->setObjectName("PathEdit");
    // The suggested name is selected, so typing replaces it.
    edit->selectAll();
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    const bool ok = dialog.exec() == QDialog::Accepted;
    return {ok, edit->text().toStdString()};
}

}  // namespace launch::ui
