#pragma once
// The progress window of a running copy, move or delete: files and bytes so
// far, a bar, and Cancel. Not modal: the main window stays usable.
#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace panes {

class TransferDialog : public QDialog {
    Q_OBJECT
public:
    TransferDialog(const QString& action, QWidget* parent = nullptr);

    void showFigures(std::uint64_t filesDone, std::uint64_t filesTotal, std::uint64_t bytesDone,
                     std::uint64_t bytesTotal);
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

protected:
    // Closing the window cancels the work; the window goes when the work ends.
    void reject() override;

private:
    QLabel* files_;
    QLabel* bytes_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

}  // namespace panes
