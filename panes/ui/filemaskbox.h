#pragma once
// The File Mask toolbar's box: Enter applies the typed mask to the primary
// list; the drop-down offers "All Files", the recent masks and "Clear List".
#include <QWidget>

class QLineEdit;
class QMenu;
class QToolButton;

namespace panes {

class FilePane;

class FileMaskBox : public QWidget {
    Q_OBJECT
public:
    FileMaskBox(FilePane* primary, QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    QMenu* dropDown() const { return menu_; }
    void rebuildDropDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FilePane* pane_;
    QLineEdit* edit_;
    QToolButton* arrow_;
    QMenu* menu_;
};

}  // namespace panes
