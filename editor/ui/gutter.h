#pragma once
// The line-number gutter (Gutter1) at the left of the editor: one number per
// paragraph (a wrapped line keeps one number), the ten bookmarks, and whole
// lines selected by a click or a drag in it.
#include <QColor>
#include <QWidget>

namespace editor::ui {

class TextView;

class Gutter : public QWidget {
    Q_OBJECT
public:
    explicit Gutter(TextView* view);

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& c);
    QColor numberColor() const { return numbers_; }
    void setNumberColor(const QColor& c);
    // Sizes itself to the largest number and places itself beside the text.
    void refit();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int neededWidth() const;
    void selectTo(const QPoint& p, bool extend);

    TextView* view_;
    QColor background_ = Qt::white;
    QColor numbers_ = QColor(0x80, 0x80, 0x80);
    std::size_t anchorLine_ = 0;
};

}  // namespace editor::ui
