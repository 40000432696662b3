/*
 * Paints line numbers and bookmark boxes beside a TextView and turns clicks and drags in it into
 * whole-line selections. refit reserves the gutter's width as the view's left viewport margin and
 * lays the gutter over that margin. Painting and hit-testing both walk the view's visible rows.
 */
#include "editor/ui/gutter.h"

#include "editor/ui/textview.h"

#include <QMouseEvent>
#include <QPainter>

namespace editor::ui {
namespace {
constexpr int kBookmarkWidth = 12;
constexpr int kPadding = 4;
}  // namespace

Gutter::Gutter(TextView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("Gutter1"));
    QFont f(QStringLiteral("Terminal"));
    f.setPointSize(9);
    setFont(f);
    setToolTip(QString());
    setStatusTip(QStringLiteral("Shift+Ctrl+number (0-9) to set bookmark...Ctrl+number to go to bookmark."));
    setCursor(Qt::ArrowCursor);
}

void Gutter::setBackgroundColor(const QColor& c) {
    background_ = c;
    update();
}

void Gutter::setNumberColor(const QColor& c) {
    numbers_ = c;
    update();
}

int Gutter::neededWidth() const {
    const int digits = int(std::to_string(view_->document().lineCount()).size());
    // Bookmark column, then room for at least two digits, then padding. Example: 150 lines give 3
    // digits; with a '9' 8 pixels wide the width is 12 + 24 + 4 = 40.
    return kBookmarkWidth + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2) + kPadding;
}

void Gutter::refit() {
    // A hidden gutter takes no margin at all.
    const int width = isHidden() ? 0 : neededWidth();
    // A new margin resizes the text area, which rewraps a wrapped text: only when it changes.
    if (view_->viewportMargins().left() != width) view_->setViewportMargins(width, 0, 0, 0);
    const QRect area = view_->contentsRect();
    setGeometry(area.left(), area.top(), width, view_->viewport()->height());
}

void Gutter::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A new font changes the digit width, so the width is worked out again.
    if (e->type() == QEvent::FontChange) refit();
}

void Gutter::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), background_);
    p.setPen(numbers_);
    const int rh = view_->rowHeight();
    const int textRight = width() - kPadding;
    view_->forEachVisibleRow([&](std::size_t line, int row, int y) {
        // Only a line's first row gets a number and bookmarks; the rows a wrapped line continues
        // on stay blank.
        if (row != 0) return;
        for (int n = 0; n < 10; ++n) {
            // Each bookmark on this line is drawn into the same box, so when several share a line
            // the highest number is the one seen.
            if (view_->bookmark(n) != (long long)line) continue;
            const QRect mark(1, y + 1, kBookmarkWidth - 2, rh - 2);
            p.fillRect(mark, QColor(0x00, 0x00, 0x80));
            p.setPen(Qt::white);
            p.drawText(mark, Qt::AlignCenter, QString::number(n));
            p.setPen(numbers_);
        }
        p.drawText(QRect(kBookmarkWidth, y, textRight - kBookmarkWidth, rh), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(line + 1));
    });
}

void Gutter::selectTo(const QPoint& pos, bool extend) {
    // Stays the last line when the point lies below every visible row.
    std::size_t line = view_->document().lineCount() - 1;
    const int rh = std::max(1, view_->rowHeight());
    // Visible rows are counted one by one because a wrapped line spans several; a point above the
    // gutter (during a drag) counts as the first row.
    const int k = std::max(0, pos.y()) / rh;
    int seen = 0;
    bool found = false;
    view_->forEachVisibleRow([&](std::size_t l, int, int) {
        if (!found && seen++ == k) {
            line = l;
            found = true;
        }
    });
    // A plain click sets the anchor; Shift+click and drags extend from it.
    if (!extend) anchorLine_ = line;
    const TextDocument& doc = view_->document();
    const std::size_t first = std::min(anchorLine_, line), last = std::max(anchorLine_, line);
    // The selection runs to the start of the next line, or to the document's end for the last
    // line, so the line break is included.
    const TextPos end = last + 1 < doc.lineCount() ? TextPos{last + 1, 0} : doc.endPos();
    // Dragging upward reverses the range, so the caret follows the mouse.
    if (line >= anchorLine_) view_->setSelection({first, 0}, end);
    else view_->setSelection(end, {first, 0});
}

void Gutter::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    view_->setFocus();
    selectTo(e->pos(), e->modifiers() & Qt::ShiftModifier);
}

void Gutter::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) selectTo(e->pos(), true);
}

}  // namespace editor::ui
