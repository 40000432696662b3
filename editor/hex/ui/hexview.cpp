/*
 * Paints a read-only hex view of one HexFile inside a QAbstractScrollArea. topRow_ is the
 * scrolling state. updateScrollBars maps it onto the vertical bar through ScrollMap, and
 * scrollContentsBy maps the bar back unless updateScrollBars itself caused the change. paintEvent
 * reads only the visible rows at topRow_. select moves the caret or selection, scrolls it into
 * view and emits selectionChanged, while load and clear reset the state and emit fileChanged.
 * Pixel columns come from the same hexColumnOf layout the row text uses, so painting and hit
 * testing agree.
 */
#include "editor/hex/ui/hexview.h"

#include "base/errors.h"
#include "base/qt/droppedpaths.h"
#include "editor/hex/core/hexrows.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace hex::ui {
namespace {

constexpr int kMargin = 4;
// Scroll bar values stay well inside int for files of any size.
constexpr int kMaxScrollValue = 1 << 30;


}  // namespace

HexView::HexView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("HexEditor");
    // The pixel layout multiplies character counts by the width of '0', which holds only for a
    // fixed-pitch font.
    QFont font(QStringLiteral("Courier New"), 11, QFont::Bold);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    updateScrollBars();
}

HexView::~HexView() = default;

bool HexView::load(const QString& path) {
    // The HexFile constructor throws before file_ is touched, and an empty file is dropped before
    // the move, so in either case the previous file stays shown.
    auto file = std::make_unique<HexFile>(path.toStdString());
    if (file->size() == 0) return false;
    file_ = std::move(file);
    digits_ = offsetDigits(file_->size());
    topRow_ = 0;
    selStart_ = 0;
    selLength_ = 0;
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    emit fileChanged();
    emit selectionChanged();
    return true;
}

void HexView::clear() {
    if (!file_) return;
    file_.reset();
    topRow_ = selStart_ = selLength_ = 0;
    updateScrollBars();
    viewport()->update();
    emit fileChanged();
    emit selectionChanged();
}

QString HexView::path() const { return file_ ? QString::fromStdString(file_->path()) : QString(); }

uint64_t HexView::fileSize() const { return file_ ? file_->size() : 0; }

std::unique_ptr<HexFile> HexView::twinFile() const {
    return file_ ? std::make_unique<HexFile>(file_->twin()) : nullptr;
}

int HexView::charWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))); }
int HexView::lineHeight() const { return std::max(1, fontMetrics().height()); }
int HexView::hexX() const { return kMargin + (digits_ + 2) * charWidth(); }
// The hex text is hexColumnOf(15)+2 = 48 characters wide; the further 2 are the two blanks rowText
// puts between the hex and character columns.
int HexView::charsX() const { return hexX() + (hexColumnOf(kBytesPerRow - 1) + 4) * charWidth(); }
int HexView::visibleRows() const { return std::max(1, viewport()->height() / lineHeight()); }

uint64_t HexView::lastTopRow() const {
    const uint64_t rows = rowCount(fileSize());
    const uint64_t shown = uint64_t(visibleRows());
    // Example: 100 rows with 30 visible gives 70, so the last page is full; a file that fits on
    // screen gives 0.
    return rows > shown ? rows - shown : 0;
}

void HexView::updateScrollBars() {
    const ScrollMap map(lastTopRow(), kMaxScrollValue);
    // A resize or a file that shrank can leave topRow_ past the last full page, so it is clamped
    // here.
    topRow_ = std::min(topRow_, lastTopRow());
    // Setting the range and value makes Qt call scrollContentsBy. The flag keeps that call from
    // rebuilding topRow_ from the scaled value, which for large files would round it to a nearby
    // row.
    syncingScrollBar_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, map.maximum());
    v->setPageStep(visibleRows());
    v->setSingleStep(1);
    v->setValue(map.valueOf(topRow_));
    const int contentWidth = charsX() + kBytesPerRow * charWidth() + kMargin;
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, contentWidth - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(charWidth());
    syncingScrollBar_ = false;
}

void HexView::scrollToRow(uint64_t row) {
    topRow_ = std::min(row, lastTopRow());
    updateScrollBars();
    viewport()->update();
}

void HexView::scrollContentsBy(int, int) {
    // When the user moves the bar, the row is rebuilt from its value; beyond 2^30 rows this is
    // only as fine as the rows one value stands for.
    if (!syncingScrollBar_) topRow_ = ScrollMap(lastTopRow(), kMaxScrollValue).rowOf(verticalScrollBar()->value());
    viewport()->update();
}

void HexView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void HexView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!file_) return;
    // The file may have changed size under the view: look again (one fstat).
    try {
        // refreshSize is true only when the size changed, and then the offset width and scroll
        // range follow it. A failing stat keeps the old size and the view still paints.
        if (file_->refreshSize()) {
            digits_ = offsetDigits(file_->size());
            updateScrollBars();
        }
    } catch (const base::IoError&) {
    }
    const int rows = visibleRows() + 1;
    const uint64_t start = topRow_ * kBytesPerRow;
    std::vector<uint8_t> bytes(size_t(rows) * kBytesPerRow);
    size_t got = 0;
    try {
        // Near the end of the file the read is short, and the rows stop where the bytes do; the
        // extra row above covers a partly visible bottom line.
        got = file_->read(start, bytes.size(), bytes.data());
    } catch (const base::IoError&) {
        got = 0;  // a failing read shows nothing rather than stale bytes
    }

    const int cw = charWidth(), lh = lineHeight(), ascent = fontMetrics().ascent();
    const int dx = -horizontalScrollBar()->value();
    const QColor selection = palette().color(QPalette::Highlight);
    const QColor offsetColor = palette().color(QPalette::PlaceholderText);
    // With no selection length the caret still spans one byte, and that byte gets a frame instead
    // of a fill.
    const uint64_t selEnd = selStart_ + std::max<uint64_t>(selLength_, 1);
    for (int r = 0; r < rows && size_t(r) * kBytesPerRow < got; ++r) {
        const uint8_t* row = bytes.data() + size_t(r) * kBytesPerRow;
        const size_t n = std::min<size_t>(kBytesPerRow, got - size_t(r) * kBytesPerRow);
        const uint64_t offset = start + uint64_t(r) * kBytesPerRow;
        const int y = r * lh;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t at = offset + i;
            if (at < selStart_ || at >= selEnd) continue;
            const QRect hexCell(dx + hexX() + hexColumnOf(int(i)) * cw, y, 2 * cw, lh);
            const QRect charCell(dx + charsX() + int(i) * cw, y, cw, lh);
            if (selLength_ > 0) {
                p.fillRect(hexCell, selection);
                p.fillRect(charCell, selection);
            } else {  // the caret alone: a frame
                p.setPen(selection);
                p.drawRect(hexCell.adjusted(0, 0, -1, -1));
                p.drawRect(charCell.adjusted(0, 0, -1, -1));
            }
        }
        p.setPen(offsetColor);
        p.drawText(dx + kMargin, y + ascent, QString::fromStdString(offsetText(offset, digits_)));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(dx + hexX(), y + ascent, QString::fromLatin1(hexText(row, n).c_str()));
        p.drawText(dx + charsX(), y + ascent, QString::fromLatin1(charText(row, n).c_str()));
    }
    // The first pass drew highlighted cells' text in the normal colour over the fill; drawing just
    // those bytes again keeps them readable.
    if (selLength_ > 0) {  // selected text drawn again in the highlight's text colour
        p.setPen(palette().color(QPalette::HighlightedText));
        for (int r = 0; r < rows && size_t(r) * kBytesPerRow < got; ++r) {
            const uint8_t* row = bytes.data() + size_t(r) * kBytesPerRow;
            const size_t n = std::min<size_t>(kBytesPerRow, got - size_t(r) * kBytesPerRow);
            const uint64_t offset = start + uint64_t(r) * kBytesPerRow;
            for (size_t i = 0; i < n; ++i) {
                if (offset + i < selStart_ || offset + i >= selEnd) continue;
                const int y = r * lh + ascent;
                p.drawText(dx + hexX() + hexColumnOf(int(i)) * cw, y,
                           QString::fromLatin1(hexText(row + i, 1).substr(0, 2).c_str()));
                p.drawText(dx + charsX() + int(i) * cw, y, QString::fromLatin1(charText(row + i, 1).c_str()));
            }
        }
    }
}

void HexView::select(uint64_t offset, uint64_t length) {
    if (!file_) return;
    // The caret is clamped to the last byte; the length is kept as given.
    selStart_ = std::min(offset, fileSize() ? fileSize() - 1 : 0);
    selLength_ = length;
    const uint64_t row = selStart_ / kBytesPerRow;
    if (row < topRow_) scrollToRow(row);
    else if (row >= topRow_ + uint64_t(visibleRows())) scrollToRow(row - uint64_t(visibleRows()) + 1);
    viewport()->update();
    emit selectionChanged();
}

void HexView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 per notch, so one notch moves 3 rows. Scrolling up is clamped at row 0 here,
    // and scrolling down is clamped by scrollToRow.
    const int steps = event->angleDelta().y() / 40;  // three rows a notch
    if (steps == 0 || !file_) return;
    scrollToRow(steps > 0 ? topRow_ - std::min<uint64_t>(topRow_, uint64_t(steps)) : topRow_ + uint64_t(-steps));
    event->accept();
}

void HexView::keyPressEvent(QKeyEvent* event) {
    // Moving around only: the view never changes the file.
    if (!file_ || fileSize() == 0) return event->ignore();
    const int64_t page = int64_t(visibleRows()) * kBytesPerRow;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int64_t step = 0;
    switch (event->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -kBytesPerRow; break;
    case Qt::Key_Down: step = kBytesPerRow; break;
    case Qt::Key_PageUp: step = -page; break;
    case Qt::Key_PageDown: step = page; break;
    case Qt::Key_Home:
        // Home goes to the first byte of the caret's row, and Ctrl+Home goes to the first byte of
        // the file.
        select(ctrl ? 0 : selStart_ - selStart_ % kBytesPerRow, 0);
        return;
    case Qt::Key_End:
        // End goes to the last byte of the row, which select clamps to the file's last byte on a
        // short final row. Ctrl+End goes to the file's last byte.
        select(ctrl ? fileSize() - 1 : selStart_ - selStart_ % kBytesPerRow + kBytesPerRow - 1, 0);
        return;
    default: return event->ignore();
    }
    const int64_t last = int64_t(fileSize() - 1);
    // Steps are signed and clamped to the file, so Up on the first row or PageDown near the end
    // stops at the first or last byte.
    select(uint64_t(std::clamp<int64_t>(int64_t(selStart_) + step, 0, last)), 0);
}

std::optional<uint64_t> HexView::byteAt(const QPoint& pos) const {
    if (!file_) return std::nullopt;
    const int cw = charWidth();
    const int x = pos.x() + horizontalScrollBar()->value();
    int column = -1;
    if (x >= charsX() && x < charsX() + kBytesPerRow * cw) {
        column = (x - charsX()) / cw;
    } else {
        for (int c = 0; c < kBytesPerRow; ++c)
            if (x >= hexX() + hexColumnOf(c) * cw && x < hexX() + (hexColumnOf(c) + 3) * cw) column = c;
    }
    if (column < 0) return std::nullopt;
    const uint64_t at = (topRow_ + uint64_t(pos.y() / lineHeight())) * kBytesPerRow + uint64_t(column);
    // Clicks past the end of a short last row, or below the data, select nothing.
    if (at >= fileSize()) return std::nullopt;
    return at;
}

void HexView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    if (const auto at = byteAt(event->position().toPoint())) select(*at, 0);
}

void HexView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clear();
}

void HexView::dragEnterEvent(QDragEnterEvent* event) {
    // Drags without a local file are refused, so the cursor shows that they cannot be dropped.
    if (!base::qt::droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

void HexView::dragMoveEvent(QDragMoveEvent* event) {
    if (!base::qt::droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

void HexView::dropEvent(QDropEvent* event) {
    const QStringList paths = base::qt::droppedPaths(event->mimeData());
    if (paths.isEmpty()) return event->ignore();
    event->setDropAction(Qt::CopyAction);  // the file stays where it is
    event->accept();
    emit filesDropped(paths);
}

}  // namespace hex::ui
