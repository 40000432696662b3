/*
 * Builds a progress window with a file-count label, a byte label, a bar counted in permille and a
 * Cancel button. showFigures redraws all three from the counts the caller passes. Cancel disables
 * itself and emits cancelRequested. reject routes Escape and the close button through the same
 * click, so closing the window asks for cancellation too.
 */
#include "panes/ui/transferdialog.h"

#include "panes/core/sizetext.h"
#include "panes/ui/localeseparators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace panes {

TransferDialog::TransferDialog(const QString& action, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(action);
    auto* layout = new QVBoxLayout(this);
    files_ = new QLabel(this);
    files_->setObjectName(QStringLiteral("lblFiles"));
    bytes_ = new QLabel(this);
    bytes_->setObjectName(QStringLiteral("lblBytes"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 1000);  // permille: 64-bit byte counts do not fit the bar's int
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(files_);
    layout->addWidget(bytes_);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Disabling the button here is what lets reject tell that cancellation has already been
        // asked for.
        cancel_->setEnabled(false);
        emit cancelRequested();
    });
    setMinimumWidth(380);
    // Starts as "0 of 0 file(s)" with an empty bar until the first update.
    showFigures(0, 0, 0, 0);
}

void TransferDialog::showFigures(std::uint64_t filesDone, std::uint64_t filesTotal, std::uint64_t bytesDone,
                                 std::uint64_t bytesTotal) {
    const Separators seps = localeSeparators();
    files_->setText(QStringLiteral("%1 of %2 file(s)").arg(filesDone).arg(filesTotal));
    bytes_->setText(QString::fromStdString(formatSize(bytesDone, seps) + " of " + formatSize(bytesTotal, seps)));
    // Uses byte progress when a byte total is known, else file progress, else 0. For example, 250
    // of 1000 bytes gives 250 permille; with no bytes, 3 of 4 files gives 750.
    bar_->setValue(bytesTotal ? int(bytesDone * 1000 / bytesTotal) : (filesTotal ? int(filesDone * 1000 / filesTotal) : 0));
}

void TransferDialog::reject() {
    // After one cancel, further closes do nothing, so the window stays until its owner removes it.
    if (cancel_->isEnabled()) cancel_->click();
}

}  // namespace panes
