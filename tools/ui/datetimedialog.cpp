/*
 * Builds a tool dialog that asks for one date and time. Two radio buttons choose whether the
 * single QDateTimeEdit shows the date or the time of day, and two labels echo the whole value in
 * the system locale. Apply and Cancel close the dialog through accept and reject. The picker is
 * the only store of the value: value() reads it, and setValue() writes it and refreshes the
 * labels. The constructor connects the date button to the display format and the picker's changes
 * to the labels, then seeds the value with the current moment.
 */
#include "tools/ui/datetimedialog.h"

#include "tools/ui/hints.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The locale's long time format without the zone name, which an editor cannot edit.
QString editableTimeFormat() {
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removing every 't' drops the zone-name field from the locale's pattern, and trimmed() then
    // removes the space it leaves at either end, so a pattern ending in " t" keeps only its
    // editable fields.
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

// Wraps one label in a titled group box with its own row layout; the box is parented to the
// dialog, so Qt deletes it with the dialog.
QGroupBox* labelGroup(const QString& title, QLabel* label, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    row->addWidget(label);
    return box;
}

}  // namespace

TfrmDateTime::TfrmDateTime(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmDateTime"));
    setWindowTitle(QStringLiteral("Date/Time Stamp"));

    auto* choose = new QGroupBox(QStringLiteral(" Select Date or Time "), this);
    rbDate_ = new QRadioButton(QStringLiteral("Set Date"), choose);
    rbDate_->setObjectName(QStringLiteral("rbDate"));
    rbTime_ = new QRadioButton(QStringLiteral("Set Time"), choose);
    rbTime_->setObjectName(QStringLiteral("rbTime"));
    tools::ui::setHint(rbDate_, QStringLiteral("Click to set the selected file(s) date stamp."));
    tools::ui::setHint(rbTime_, QStringLiteral("Click to set the selected file(s) time stamp."));
    // This check happens before the toggled connection further down, so no handler runs; the
    // constructor applies the date format itself with showDatePart(true).
    rbDate_->setChecked(true);
    auto* chooseRow = new QHBoxLayout(choose);
    chooseRow->addWidget(rbDate_);
    chooseRow->addWidget(rbTime_);

    picker_ = new QDateTimeEdit(this);
    picker_->setObjectName(QStringLiteral("DateTimePicker"));
    picker_->setCalendarPopup(true);

    lblNewDate_ = new QLabel(this);
    lblNewDate_->setObjectName(QStringLiteral("lblNewDate"));
    lblNewTime_ = new QLabel(this);
    lblNewTime_->setObjectName(QStringLiteral("lblNewTime"));

    auto* apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("Button1"));
    apply->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    tools::ui::setHint(apply, QStringLiteral("|Apply the changes to the selected file(s)."));
    tools::ui::setHint(cancel, QStringLiteral("|Cancel the operation and make no changes."));
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choose);
    layout->addWidget(picker_);
    auto* labels = new QHBoxLayout;
    labels->addWidget(labelGroup(QStringLiteral(" New Date "), lblNewDate_, this));
    labels->addWidget(labelGroup(QStringLiteral(" New Time "), lblNewTime_, this));
    layout->addLayout(labels);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Only the date button is connected: the two buttons share a parent and are auto-exclusive, so
    // choosing Set Time delivers toggled(false) here, which switches to the time format.
    connect(rbDate_, &QRadioButton::toggled, this, [this](bool on) { showDatePart(on); });
    // Keeps both labels in step with every edit, whichever part the picker is currently showing.
    connect(picker_, &QDateTimeEdit::dateTimeChanged, this, [this] { updateLabels(); });
    showDatePart(true);
    // setValue also calls updateLabels directly, so the labels are filled even when the new value
    // equals the picker's and no change signal fires.
    setValue(QDateTime::currentDateTime());
}

QDateTime TfrmDateTime::value() const { return picker_->dateTime(); }

void TfrmDateTime::setValue(const QDateTime& value) {
    picker_->setDateTime(value);
    updateLabels();
}

void TfrmDateTime::showDatePart(bool date) {
    // Only the display changes; the value keeps both parts.
    const QDateTime keep = picker_->dateTime();
    picker_->setDisplayFormat(date ? QLocale::system().dateFormat(QLocale::ShortFormat) : editableTimeFormat());
    // Writing the saved value back after setDisplayFormat restores the part the new format hides,
    // in case the format change altered it.
    picker_->setDateTime(keep);
}

void TfrmDateTime::updateLabels() {
    const QDateTime v = picker_->dateTime();
    // The labels always show both parts, the short date and the long time, whichever part the
    // picker edits, so the user sees the full stamp.
    lblNewDate_->setText(QLocale::system().toString(v.date(), QLocale::ShortFormat));
    lblNewTime_->setText(QLocale::system().toString(v.time(), QLocale::LongFormat));
}
