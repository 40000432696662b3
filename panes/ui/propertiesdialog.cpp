/*
 * Shows one path's details as rows of selectable labels, read once through readProperties. A
 * folder's size is counted on a WorkerJob, and its end handler is posted back through a
 * QtOwnerPoster to fill in the Size row. A shared atomic flag is passed to the count and set by
 * the destructor, so closing the dialog stops the count. value() reads a row back by its label's
 * object name.
 */
#include "panes/ui/propertiesdialog.h"

#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "panes/core/foldersize.h"
#include "panes/core/itemproperties.h"
#include "panes/core/sizetext.h"
#include "panes/ui/localeseparators.h"

#include <QDateTime>
#include <algorithm>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace panes {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Joins the system locale's short date with its long time for the given epoch seconds.
QString dateText(std::time_t t) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(t));
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), QLocale::LongFormat);
}

// Shows formatSize's text followed by the exact byte count grouped with the locale separator, for
// example "(1,234,567 bytes)" with a comma separator.
QString sizeText(std::uint64_t bytes) {
    const Separators seps = localeSeparators();
    return qs(formatSize(bytes, seps) + " (" + groupedNumber(bytes, seps) + " bytes)");
}

// Only regular files reach the MIME database, which describes the path by its name or its
// contents.
QString typeText(const ItemProperties& p, const QString& path) {
    switch (p.kind) {
    case ItemProperties::Kind::Folder: return QStringLiteral("Folder");
    case ItemProperties::Kind::Link: return QStringLiteral("Link to ") + qs(p.linkTarget);
    case ItemProperties::Kind::Other: return QStringLiteral("Special file");
    case ItemProperties::Kind::File: break;
    }
    return QMimeDatabase().mimeTypeForFile(path).comment();
}

}  // namespace

PropertiesDialog::PropertiesDialog(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProperties"));
    // Deleted on close, so the destructor runs and stops any running count.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    ItemProperties p;
    // If reading fails, the dialog shows only the error with the path as its title; size_ stays
    // null and no count starts.
    try {
        p = readProperties(path.toStdString());
    } catch (const std::exception& e) {
        setWindowTitle(path);
        addRow(QStringLiteral("Error"), QString::fromUtf8(e.what()));
        return;
    }
    setWindowTitle(qs(p.name) + QStringLiteral(" Properties"));
    addRow(QStringLiteral("Name"), qs(p.name));
    addRow(QStringLiteral("Type"), typeText(p, path));
    addRow(QStringLiteral("Location"), qs(p.location));
    if (p.kind == ItemProperties::Kind::Folder) {
        size_ = addRow(QStringLiteral("Size"), QStringLiteral("Counting..."));
        countFolder(path);
    } else {
        size_ = addRow(QStringLiteral("Size"), sizeText(p.size));
    }
    addRow(QStringLiteral("Modified"), dateText(p.modified));
    addRow(QStringLiteral("Accessed"), dateText(p.accessed));
    addRow(QStringLiteral("Created"), p.created ? dateText(*p.created) : QStringLiteral("Not recorded"));
    addRow(QStringLiteral("Owner"), qs(p.owner + ", group " + p.group));
    addRow(QStringLiteral("Permissions"), qs(p.permissions));
}

PropertiesDialog::~PropertiesDialog() {
    *stopCount_ = true;
    if (job_) job_->stop();
}

QLabel* PropertiesDialog::addRow(const QString& caption, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lbl") + caption);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The form is item 0 of the vertical layout because the constructor adds it first; this cast
    // relies on that order.
    static_cast<QFormLayout*>(layout()->itemAt(0)->layout())->addRow(caption + QLatin1Char(':'), label);
    return label;
}

QString PropertiesDialog::value(const QString& row) const {
    const auto* label = findChild<QLabel*>(QStringLiteral("lbl") + row);
    return label ? label->text() : QString();
}

void PropertiesDialog::countFolder(const QString& path) {
    poster_ = std::make_unique<base::qt::QtOwnerPoster>(this);
    job_ = std::make_unique<base::WorkerJob>(*poster_);
    // Written by the worker and read by the end handler, which runs only after the work is over.
    auto bytes = std::make_shared<std::int64_t>(0);
    base::WorkerJob::Handlers handlers;
    handlers.onEnd = [this, bytes](const base::JobEnd&) {
        // A negative count is clamped to 0 before the unsigned conversion.
        size_->setText(sizeText(std::uint64_t(std::max<std::int64_t>(*bytes, 0))));
        emit sizeCounted();
    };
    // The worker captures copies of the path, the byte counter and the stop flag, not the dialog
    // itself.
    job_->start(
        [folder = path.toStdString(), bytes, stop = stopCount_](base::JobContext&) {
            *bytes = folderSize(folder, FolderSizeLimits{0, stop.get()}).bytes;
        },
        std::move(handlers));
}

}  // namespace panes
