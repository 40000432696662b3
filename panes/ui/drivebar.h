#pragma once
// One button per mounted volume, for the Drive toolbar. The buttons are
// rebuilt when the mount table changes (the kernel flags /proc/self/mountinfo)
// and whenever rebuild() is called.
#include <QWidget>

#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;
class QHBoxLayout;

namespace panes {

class DriveBar : public QWidget {
    Q_OBJECT
public:
    explicit DriveBar(QWidget* parent = nullptr);
    ~DriveBar() override;

    void rebuild();
    QStringList mountPoints() const;

signals:
    // A button was clicked: the primary pane shows this folder.
    void driveClicked(const QString& mountPoint);

private:
    void rebuildIfChanged();

    QHBoxLayout* layout_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_;
    int mountFd_ = -1;
    std::vector<std::string> shown_;
};

}  // namespace panes
