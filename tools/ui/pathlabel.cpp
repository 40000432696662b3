#include "tools/ui/pathlabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tools::ui {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// A long path must never widen the dialog: the label takes the room it gets.
QSize PathLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }
QSize PathLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QString PathLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), opt.palette, isEnabled(), shownText(),
                          foregroundRole());
}

}  // namespace tools::ui
