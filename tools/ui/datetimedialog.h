#pragma once
// TfrmDateTime: asks for the one date and time that "Set File or Folder
// Date/Time..." writes. The picker edits the date or the time of day, as the
// radio buttons say; both parts are always applied.
#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QRadioButton;

class TfrmDateTime : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDateTime(QWidget* parent = nullptr);

    QDateTime value() const;
    void setValue(const QDateTime& value);

private:
    void showDatePart(bool date);
    void updateLabels();

    QRadioButton* rbDate_;
    QRadioButton* rbTime_;
    QDateTimeEdit* picker_;
    QLabel* lblNewDate_;
    QLabel* lblNewTime_;
};
