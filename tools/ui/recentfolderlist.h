#pragma once
// The one-column list of recent folders: odd rows in the file panes' row
// colour, optional grid lines, and the left presses and key releases the
// dialog reacts to once the list has updated its selection.
#include <QTreeWidget>

namespace tools::ui {

class RecentFolderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit RecentFolderList(QWidget* parent = nullptr);

    void setGridLines(bool on);
    bool gridLines() const { return gridLines_; }
    void setRowColor(const QColor& color);

    // Replaces the rows with these folders, in order.
    void setFolders(const QStringList& folders);
    // Index of the selected row, or -1.
    int selectedRow() const;

signals:
    void leftPressed();
    void keyReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool gridLines_ = false;
};

}  // namespace tools::ui
