// The view's geometry: layout style, scrolling by display rows, painting.
#include "editor/ui/textview.h"

#include "editor/core/utf16.h"
#include "editor/ui/gutter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace editor::ui {

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    bookmarks_.fill(-1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gutter_ = new Gutter(this);
    // Every edit or reset of the document comes through documentChanged, which keeps the cache,
    // bookmarks, top and caret in step.
    doc_.onChange.push_back([this](const TextDocument::Change& c) { documentChanged(c); });
    restyle();
}

TextView::~TextView() = default;

qreal TextView::spaceWidth() const { return QFontMetricsF(style_.font).horizontalAdvance(QLatin1Char(' ')); }
qreal TextView::averageCharWidth() const { return QFontMetricsF(style_.font).averageCharWidth(); }

// Rebuilds the whole layout style from the current font and settings, then forgets every cached
// layout and row count, since heights, widths and wrapping may all differ.
void TextView::restyle() {
    const QFontMetricsF fm(font());
    style_.font = font();
    // A fixed line height is kept only where the font fits it: the designed
    // 12 pixels are for the bitmap font "Terminal", whose stand-ins here are taller.
    const int natural = std::max(1, qRound(fm.lineSpacing()));
    // The larger of the set height and the font's spacing: set 12 with spacing 15 gives rows of
    // 15, and set 0 gives the font's spacing.
    style_.rowHeight = std::max(lineHeight_, natural);
    style_.wrap = wrap_;
    style_.wrapWidth = textAreaWidth();
    style_.tabStop = 8 * fm.horizontalAdvance(QLatin1Char(' '));
    style_.maxAdvance = fm.maxWidth();
    // Control characters count as zero width when rows are counted without a layout; characters
    // past ASCII use the average width.
    for (int c = 0; c < 128; ++c) style_.asciiAdvance[std::size_t(c)] = c < 32 ? 0 : fm.horizontalAdvance(QChar(c));
    style_.otherAdvance = fm.averageCharWidth();
    cache_.setStyle(style_);
    cache_.reset(doc_.lineCount());
    gutter_->refit();
    updateScrollBars();
    viewport()->update();
}

void TextView::setAddressHighlighting(bool on) {
    style_.addresses = on;
    // Colours are indexed by AddressKind; restyle follows because highlighting is part of the
    // style the cached layouts were built with.
    style_.addressColors[int(AddressKind::Web)] = Qt::blue;
    style_.addressColors[int(AddressKind::Email)] = Qt::darkGreen;
    style_.addressColors[int(AddressKind::News)] = Qt::red;
    style_.addressColors[int(AddressKind::File)] = QColor(0xFF, 0x00, 0xFF);  // fuchsia
    style_.addressColors[int(AddressKind::Other)] = QColor(0xC0, 0xC0, 0xC0);  // silver
    style_.otherAddressBackground = palette().color(QPalette::ToolTipBase);
    restyle();
}

void TextView::setWordWrap(bool on) {
    if (wrap_ == on) return;
    wrap_ = on;
    block_ = false;
    virtual_ = 0;
    restyle();
    ensureCaretVisible();
    emit wordWrapChanged(on);
}

void TextView::setLineHeight(int pixels) {
    // Negative heights become 0, which leaves the font's own spacing in force.
    lineHeight_ = std::max(0, pixels);
    restyle();
}

void TextView::setBackgroundColor(const QColor& c) {
    background_ = c;
    viewport()->update();
}

void TextView::setTextColor(const QColor& c) {
    text_ = c;
    viewport()->update();
}

bool TextView::gutterVisible() const { return !gutter_->isHidden(); }

void TextView::setGutterVisible(bool on) {
    gutter_->setVisible(on);
    gutter_->refit();
}

int TextView::visibleRows() const { return std::max(1, viewport()->height() / std::max(1, style_.rowHeight)); }

qreal TextView::textAreaWidth() const { return std::max<qreal>(1, viewport()->width() - kLeftMargin - 2); }

// TextPos columns are byte offsets into the UTF-8 line, while layouts count UTF-16 units; unitOf
// and posOfUnit convert between them.
int TextView::unitOf(TextPos pos) const { return int(utf16::unitOffset(doc_.line(pos.line), pos.col)); }

TextPos TextView::posOfUnit(std::size_t line, int unit) const {
    return {line, utf16::byteOffset(doc_.line(line), std::size_t(std::max(unit, 0)))};
}

int TextView::caretRow() { return cache_.layout(doc_, caret_.line).rowOf(unitOf(caret_)); }

qreal TextView::caretX() {
    const LineLayout& l = cache_.layout(doc_, caret_.line);
    return l.xOf(unitOf(caret_)) + virtual_ * spaceWidth();
}

void TextView::documentChanged(const TextDocument::Change& c) {
    if (c.reset) {
        cache_.reset(doc_.lineCount());
        longestLine_ = 0;
        for (std::size_t i = 0; i < doc_.lineCount(); ++i) longestLine_ = std::max(longestLine_, doc_.line(i).size());
        topLine_ = 0;
        topRow_ = 0;
        caret_ = anchor_ = {};
        virtual_ = 0;
        block_ = false;
        horizontalScrollBar()->setValue(0);
    } else {
        cache_.linesChanged(c);
        // Only inserted lines can raise the longest-line estimate; removed lines never lower it
        // until the next reset.
        for (std::size_t i = c.firstLine; i < c.firstLine + c.insertedLines; ++i)
            longestLine_ = std::max(longestLine_, doc_.line(i).size());
        // Bookmarks follow their lines; a bookmark on a removed line moves to the change.
        const long long delta = (long long)c.insertedLines - (long long)c.removedLines;
        for (long long& b : bookmarks_) {
            if (b < 0 || std::size_t(b) <= c.firstLine) continue;
            if (std::size_t(b) >= c.firstLine + c.removedLines) b += delta;
            else b = std::min<long long>(b, (long long)(c.firstLine + c.insertedLines) - 1);
        }
        // A top past the shortened document moves to its last line's first row.
        if (topLine_ >= doc_.lineCount()) topLine_ = doc_.lineCount() - 1, topRow_ = 0;
        // A top line inside the replaced range may now have fewer rows, so its first row is shown.
        if (topLine_ >= c.firstLine && topLine_ < c.firstLine + c.removedLines) topRow_ = 0;
    }
    // doc_.clamp brings caret and anchor back within the changed text.
    caret_ = doc_.clamp(caret_);
    anchor_ = doc_.clamp(anchor_);
    updateScrollBars();
    gutter_->refit();
    viewport()->update();
    gutter_->update();
}

void TextView::updateScrollBars() {
    // The furthest the top may go: the last rows just fill the view.
    long long need = visibleRows();
    std::size_t line = doc_.lineCount() - 1;
    maxTopLine_ = 0;
    maxTopRow_ = 0;
    // Walks up from the last line until one line holds the rest: 10 visible rows, a last line of 3
    // rows and one above of 12 let the top go to row 5 of that line.
    for (;;) {
        const int rows = cache_.rows(doc_, line);
        if (rows >= need) {
            maxTopLine_ = line;
            maxTopRow_ = int(rows - need);
            break;
        }
        need -= rows;
        if (line == 0) break;
        --line;
    }
    if (std::make_pair(topLine_, topRow_) > std::make_pair(maxTopLine_, maxTopRow_)) {
        topLine_ = maxTopLine_;
        topRow_ = maxTopRow_;
    }
    // settingBar_ tells scrollContentsBy that the bar is being set from here, not moved by the
    // user.
    settingBar_ = true;
    QScrollBar* v = verticalScrollBar();
    // The vertical bar counts lines, not rows: its value is the top line, so a line of many
    // wrapped rows is one step.
    v->setRange(0, int(std::min<std::size_t>(maxTopLine_, INT_MAX)));
    v->setPageStep(visibleRows());
    v->setSingleStep(1);
    v->setValue(int(topLine_));
    QScrollBar* h = horizontalScrollBar();
    if (wrap_) {
        h->setRange(0, 0);
    } else {
        // Estimated from the longest line (no row holds more than one piece of a line).
        const qreal longest = qreal(std::min<std::size_t>(longestLine_, LineLayout::kPieceUnits)) * averageCharWidth();
        // The caret plus one space keeps the caret reachable when it lies past the estimated
        // width.
        const qreal content = std::max<qreal>(longest, caretX() + spaceWidth());
        h->setRange(0, std::max(0, int(content) + 2 * kLeftMargin - viewport()->width()));
        h->setPageStep(viewport()->width());
        h->setSingleStep(std::max(1, int(averageCharWidth())));
    }
    settingBar_ = false;
}

void TextView::scrollContentsBy(int dx, int dy) {
    if (!settingBar_ && dy != 0) {
        const std::size_t v = std::size_t(verticalScrollBar()->value());
        topLine_ = v;
        // A bar move shows the line's first row, except on the furthest line, where the top must
        // be maxTopRow_ so the view stays filled.
        topRow_ = v == maxTopLine_ ? maxTopRow_ : 0;
        gutter_->update();
    }
    viewport()->update();
}

void TextView::setTop(std::size_t line, int row) {
    // Clamped to the furthest top; the bar is moved under settingBar_ so scrollContentsBy keeps
    // this row rather than resetting it to 0.
    if (std::make_pair(line, row) > std::make_pair(maxTopLine_, maxTopRow_)) {
        line = maxTopLine_;
        row = maxTopRow_;
    }
    topLine_ = line;
    topRow_ = std::max(row, 0);
    settingBar_ = true;
    verticalScrollBar()->setValue(int(topLine_));
    settingBar_ = false;
    viewport()->update();
    gutter_->update();
}

// Moves n rows, stopping at the document's first or last row: from row 1 of a 3-row line, n = 4
// ends on row 2 of the next line.
std::pair<std::size_t, int> TextView::stepRows(std::size_t line, int row, long long n) {
    while (n > 0) {
        const int left = cache_.rows(doc_, line) - 1 - row;
        if (n <= left) return {line, row + int(n)};
        if (line + 1 >= doc_.lineCount()) return {line, row + left};
        n -= left + 1;
        ++line;
        row = 0;
    }
    while (n < 0) {
        if (-n <= row) return {line, row + int(n)};
        if (line == 0) return {0, 0};
        n += row + 1;
        --line;
        row = cache_.rows(doc_, line) - 1;
    }
    return {line, row};
}

void TextView::scrollRows(long long n) {
    const auto [line, row] = stepRows(topLine_, topRow_, n);
    setTop(line, row);
}

// Signed row distance from the top to (line, row); summing stops past limit, so for a far line the
// result only shows it lies beyond limit.
long long TextView::rowsFromTop(std::size_t line, int row, long long limit) {
    if (line == topLine_) return row - topRow_;
    long long n = 0;
    if (line > topLine_) {
        n = cache_.rows(doc_, topLine_) - topRow_;
        for (std::size_t i = topLine_ + 1; i < line && n <= limit; ++i) n += cache_.rows(doc_, i);
        return n + row;
    }
    n = topRow_;
    for (std::size_t i = topLine_; i-- > line + 1 && n <= limit;) n += cache_.rows(doc_, i);
    return -(n + cache_.rows(doc_, line) - row);
}

std::pair<std::size_t, int> TextView::rowBelowTop(long long k) { return stepRows(topLine_, topRow_, std::max(0LL, k)); }

// Calls f(line, row, y) for each display row from the top down while rows fit in the viewport's
// height.
void TextView::forEachVisibleRow(const std::function<void(std::size_t, int, int)>& f) {
    const int h = viewport()->height(), rh = style_.rowHeight;
    std::size_t line = topLine_;
    int row = topRow_;
    for (int y = 0; y < h && line < doc_.lineCount(); ++line, row = 0) {
        const int rows = cache_.rows(doc_, line);
        for (; row < rows && y < h; ++row, y += rh) f(line, row, y);
    }
}

void TextView::ensureCaretVisible() {
    const int vis = visibleRows();
    const int row = caretRow();
    const long long d = rowsFromTop(caret_.line, row, vis + 1);
    // Above the view the caret's row becomes the top; below it, the top steps back vis - 1 rows
    // from the caret's row, leaving it on the last row.
    if (d < 0) {
        setTop(caret_.line, row);
    } else if (d >= vis) {
        topLine_ = caret_.line;
        topRow_ = row;
        scrollRows(-(vis - 1));
    }
    if (!wrap_) {
        // The range is refreshed first so it includes the caret's current x.
        updateScrollBars();
        QScrollBar* h = horizontalScrollBar();
        const qreal x = caretX();
        const qreal width = textAreaWidth();
        // The caret lands a quarter of the width from the left, or three quarters: with 800 pixels
        // and x at 1000, the bar goes to 400.
        if (x < h->value()) h->setValue(std::max(0, int(x - width / 4)));
        else if (x + 2 > h->value() + width) h->setValue(int(x - width * 3 / 4));
    }
}

void TextView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    gutter_->refit();
    // Only a width change under wrapping needs new layouts; restyle then updates the scroll bars
    // itself.
    if (wrap_ && style_.wrapWidth != textAreaWidth()) {
        restyle();
        return;
    }
    updateScrollBars();
}

void TextView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) restyle();
}

void TextView::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), background_);
    p.setFont(style_.font);
    p.setPen(text_);
    const int rh = style_.rowHeight, h = viewport()->height();
    const qreal left = kLeftMargin - horizontalScrollBar()->value();

    QTextCharFormat selected;
    selected.setBackground(palette().color(QPalette::Highlight));
    selected.setForeground(palette().color(QPalette::HighlightedText));
    const TextRange sel = selection();
    const std::size_t blockFirst = std::min(anchor_.line, caret_.line), blockLast = std::max(anchor_.line, caret_.line);
    const qreal blockLeft = std::min(blockAnchorX_, blockCaretX_), blockRight = std::max(blockAnchorX_, blockCaretX_);

    std::size_t line = topLine_;
    int row = topRow_;
    for (int y = 0; y < h && line < doc_.lineCount(); ++line, row = 0) {
        const LineLayout& l = cache_.layout(doc_, line);
        // The last row of this line that still fits, rounding a partly shown row up: 40 pixels
        // left with rows of 16 paints 3 rows.
        const int lastRow = std::min(l.rows() - 1, row + (h - y + rh - 1) / rh - 1);
        const qreal originY = y - row * rh;
        QList<QTextLayout::FormatRange> ranges;
        // A block selection fills the same x range on each row and draws the characters inside it
        // in the selected colours.
        if (block_ && line >= blockFirst && line <= blockLast) {
            for (int r = row; r <= lastRow; ++r) {
                p.fillRect(QRectF(left + blockLeft, originY + r * rh, blockRight - blockLeft, rh),
                           palette().color(QPalette::Highlight));
                const int b = l.unitAt(r, blockLeft), e2 = l.unitAt(r, blockRight);
                if (e2 > b) ranges.push_back({b, e2 - b, selected});
            }
        } else if (!sel.empty() && line >= sel.from.line && line <= sel.to.line) {
            // Lines inside the selection are selected whole; only its first and last lines are cut
            // at the ends.
            const int b = line == sel.from.line ? unitOf(sel.from) : 0;
            const int e2 = line == sel.to.line ? unitOf(sel.to) : l.units();
            ranges.push_back({b, e2 - b, selected});
            if (line < sel.to.line && lastRow == l.rows() - 1)  // the line break is selected too
                p.fillRect(QRectF(left + l.rowWidth(lastRow), originY + lastRow * rh, spaceWidth(), rh),
                           palette().color(QPalette::Highlight));
        }
        l.draw(&p, QPointF(left, originY), row, lastRow, ranges);
        y += (lastRow - row + 1) * rh;
    }

    QPen guide(Qt::blue);
    guide.setStyle(Qt::DotLine);
    p.setPen(guide);
    const qreal gx = left + kGuideColumn * averageCharWidth();
    p.drawLine(QPointF(gx, 0), QPointF(gx, h));

    if (hasFocus() && caretShown_) {
        // The caret is drawn only when its row is in view.
        const long long d = rowsFromTop(caret_.line, caretRow(), visibleRows() + 1);
        if (d >= 0 && d * rh < h) {
            const qreal x = left + caretX();
            if (overwrite_) {
                // Difference against white inverts what lies under an overwrite caret, keeping the
                // character readable.
                p.setCompositionMode(QPainter::CompositionMode_Difference);
                p.fillRect(QRectF(x, d * rh, averageCharWidth(), rh), Qt::white);
            } else {
                p.fillRect(QRectF(x, d * rh, 2, rh), text_);
            }
        }
    }
}

}  // namespace editor::ui
