#pragma once
// The path bar: the shown folder, its parents and the mounted volumes; a
// folder typed or picked here is shown in the pane.
#include <QComboBox>

namespace panes {

class ShellCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ShellCombo(QWidget* parent = nullptr);
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }

signals:
    void folderChosen(const QString& folder);

private:
    QString folder_;
    bool filling_ = false;
};

}  // namespace panes
