#pragma once
// The Properties window of one item: name, type, location, size, dates,
// owner and permissions. A folder's size is counted on a worker thread and
// filled in when ready; closing the window stops the count.
#include <QDialog>
#include <atomic>
#include <memory>

class QLabel;

namespace base {
class WorkerJob;
namespace qt {
class QtOwnerPoster;
}
}  // namespace base

namespace panes {

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesDialog(const QString& path, QWidget* parent = nullptr);
    ~PropertiesDialog() override;

    // The shown value of a row ("Name", "Type", "Location", "Size", "Modified", "Accessed", "Created", "Owner", "Permissions").
    QString value(const QString& row) const;

signals:
    // The folder count has ended (tests).
    void sizeCounted();

private:
    QLabel* addRow(const QString& caption, const QString& text);
    void countFolder(const QString& path);

    std::unique_ptr<base::qt::QtOwnerPoster> poster_;
    std::unique_ptr<base::WorkerJob> job_;
    std::shared_ptr<std::atomic<bool>> stopCount_ = std::make_shared<std::atomic<bool>>(false);
    QLabel* size_ = nullptr;
};

}  // namespace panes
