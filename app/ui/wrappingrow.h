#pragma once
// The layout of one toolbar row in a horizontal dock: bars keep their natural
// width and, when the row runs out of room, the next bar moves down to a new
// line. Only a bar wider than the whole dock is narrowed (its "»" button then
// offers the rest).
#include <QLayout>
#include <QList>

namespace app::ui {

class WrappingRow : public QLayout {
public:
    explicit WrappingRow(QWidget* parent);
    ~WrappingRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the visible items in their docking order; returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
};

}  // namespace app::ui
