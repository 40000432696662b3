#pragma once
// A label for a path that may be longer than the room it has: it paints the
// path shortened in the middle with an ellipsis but keeps the whole path as
// its text, so that whoever reads text() gets the real path.
#include <QLabel>

namespace tools::ui {

class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as painted at the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tools::ui
