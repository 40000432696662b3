#pragma once
// The splitter between a pane's tree and list; a double click on its handle
// hides or restores the tree.
#include <QSplitter>

namespace panes {

class PaneSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit PaneSplitter(QWidget* parent = nullptr);
    // Width of the tree (0 when hidden); setting it moves the handle.
    int position() const;
    void setPosition(int pixels);

signals:
    void handleDoubleClicked();

protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace panes
