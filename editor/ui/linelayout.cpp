/*
 * Lays out document lines with QTextLayout for drawing and hit-testing, and caches those layouts
 * per line. A long line is cut into pieces of about kPieceUnits UTF-16 units, each laid out only
 * when first needed; until then its rows are estimated with countRows and corrected once real.
 * LayoutCache keys layouts by line and keeps per-line row counts, shifting both when document
 * lines change. Every row, unit and x query finds its piece with pieceOfRow or pieceOfUnit and
 * goes through laidOut.
 */
#include "editor/ui/linelayout.h"

#include "editor/core/utf16.h"
#include "editor/ui/qtext.h"

#include <QPainter>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

namespace editor::ui {
namespace {

// Ranges of the whole line cut to one piece, in the piece's own units.
QList<QTextLayout::FormatRange> cutToPiece(const QList<QTextLayout::FormatRange>& ranges, int start, int length) {
    // Each range is clipped to [start, start+length) and shifted to the piece; empty ranges are
    // kept when they touch it. Example: piece at 100 of length 50, range 120..160 gives start 20,
    // length 30.
    QList<QTextLayout::FormatRange> out;
    for (const auto& r : ranges) {
        const int b = std::max(r.start, start), e = std::min(r.start + r.length, start + length);
        if (e > b || (r.length == 0 && r.start >= start && r.start <= start + length)) out.push_back({b - start, e - b, r.format});
    }
    return out;
}

constexpr std::size_t kCachedLayouts = 2000;

}  // namespace

std::vector<std::pair<int, std::size_t>> pieceStarts(std::string_view utf8) {
    // The first piece always begins at unit 0 and byte 0. A line no longer in bytes than
    // kPieceUnits is one piece, since its UTF-16 length cannot exceed its byte count.
    std::vector<std::pair<int, std::size_t>> starts{{0, 0}};
    if (utf8.size() <= std::size_t(LineLayout::kPieceUnits)) return starts;
    int units = 0, inPiece = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length, and the continuation bytes are stepped over
        // with it.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Pieces break only at character boundaries, once the current piece holds kPieceUnits
        // units.
        if (inPiece >= LineLayout::kPieceUnits) {
            starts.emplace_back(units, i);
            inPiece = 0;
        }
        const int n = len == 4 ? 2 : 1;  // a surrogate pair stays in one piece
        units += n;
        inPiece += n;
        i += len;
    }
    return starts;
}

LineLayout::LineLayout(std::string_view utf8, const LayoutStyle& style) : utf8_(utf8), style_(&style) {
    const auto starts = pieceStarts(utf8);
    pieces_.resize(starts.size());
    int row = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Piece& p = pieces_[i];
        const bool last = i + 1 == starts.size();
        p.start = starts[i].first;
        p.byteStart = starts[i].second;
        p.bytes = (last ? utf8.size() : starts[i + 1].second) - p.byteStart;
        // The last piece's length is measured from its bytes; the others follow from the next
        // piece's start.
        p.units = last ? int(utf16::length(utf8.substr(p.byteStart))) : starts[i + 1].first - p.start;
        p.firstRow = row;
        // Without wrap every piece is one row.
        p.rows = style.wrap ? countRows(utf8.substr(p.byteStart, p.bytes), style) : 1;
        row += p.rows;
    }
    units_ = pieces_.back().start + pieces_.back().units;
    rows_ = row;
    if (pieces_.size() == 1) laidOut(0);  // the usual line: laid out at once, its rows exact
}

LineLayout::~LineLayout() = default;

LineLayout::Piece& LineLayout::laidOut(std::size_t index) const {
    Piece& p = pieces_[index];
    if (p.layout) return p;
    const LayoutStyle& style = *style_;
    const std::string_view bytes = utf8_.substr(p.byteStart, p.bytes);
    QList<QTextLayout::FormatRange> formats;
    if (style.addresses) {
        for (const AddressSpan& a : findAddresses(bytes)) {
            const int b = int(utf16::unitOffset(bytes, a.start)), e = int(utf16::unitOffset(bytes, a.end));
            p.addresses.push_back({b, e, a.kind});
            QTextCharFormat f;
            f.setForeground(style.addressColors[int(a.kind)]);
            if (a.kind == AddressKind::Other) {
                f.setFontItalic(true);
                f.setBackground(style.otherAddressBackground);
            } else {
                f.setFontUnderline(true);
            }
            formats.push_back({b, e - b, f});
        }
    }
    QTextOption option;
    option.setWrapMode(style.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(style.tabStop);
    p.layout = std::make_unique<QTextLayout>(toQString(bytes), style.font);
    p.layout->setTextOption(option);
    p.layout->setCacheEnabled(true);
    if (!formats.isEmpty()) p.layout->setFormats(formats);
    p.layout->beginLayout();
    int lines = 0;
    // Without wrap a width of 1e6 keeps the line from breaking; with wrap the width is at least
    // maxAdvance.
    const qreal lineWidth = style.wrap ? std::max(style.wrapWidth, style.maxAdvance) : 1e6;
    for (QTextLine line = p.layout->createLine(); line.isValid(); line = p.layout->createLine(), ++lines) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, lines * style.rowHeight));
    }
    p.layout->endLayout();
    // The counted rows give way to the real ones; the pieces after it move.
    const int delta = std::max(lines, 1) - p.rows;
    if (delta != 0) {
        p.rows += delta;
        for (std::size_t i = index + 1; i < pieces_.size(); ++i) pieces_[i].firstRow += delta;
        rows_ += delta;
    }
    return p;
}

std::size_t LineLayout::pieceOfRow(int row) const {
    // upper_bound finds the first piece starting after the row, and the one before it holds that
    // row. Example: first rows 0, 3, 5 and row 4 give piece 1.
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), row, [](int r, const Piece& p) { return r < p.firstRow; });
    return it == pieces_.begin() ? 0 : std::size_t(it - pieces_.begin() - 1);
}

std::size_t LineLayout::pieceOfUnit(int unit) const {
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), unit, [](int u, const Piece& p) { return u < p.start; });
    return it == pieces_.begin() ? 0 : std::size_t(it - pieces_.begin() - 1);
}

QTextLine LineLayout::lineOfRow(int row, const Piece** piece) const {
    const Piece& p = laidOut(pieceOfRow(row));
    *piece = &p;
    // The row is clamped into the piece's lines, so a stale estimate still maps to a real line.
    return p.layout->lineAt(std::clamp(row - p.firstRow, 0, std::max(p.layout->lineCount() - 1, 0)));
}

int LineLayout::rowOf(int unit) const {
    const Piece& p = laidOut(pieceOfUnit(unit));
    const QTextLine line = p.layout->lineForTextPosition(unit - p.start);
    // A unit past the last line, such as the end of the text, maps to the piece's last row.
    if (!line.isValid()) return p.firstRow + std::max(p.layout->lineCount() - 1, 0);
    return p.firstRow + line.lineNumber();
}

qreal LineLayout::xOf(int unit) const {
    const Piece& p = laidOut(pieceOfUnit(unit));
    QTextLine line = p.layout->lineForTextPosition(unit - p.start);
    if (!line.isValid()) line = p.layout->lineAt(p.layout->lineCount() - 1);
    return line.isValid() ? line.cursorToX(unit - p.start) : 0;
}

int LineLayout::unitAt(int row, qreal x) const {
    const Piece* p;
    const QTextLine line = lineOfRow(row, &p);
    // An invalid line falls back to the piece's first unit.
    return line.isValid() ? p->start + line.xToCursor(x, QTextLine::CursorBetweenCharacters) : p->start;
}

int LineLayout::rowStart(int row) const {
    const Piece* p;
    const QTextLine line = lineOfRow(row, &p);
    return line.isValid() ? p->start + line.textStart() : p->start;
}

int LineLayout::rowEnd(int row) const {
    const Piece* p;
    const QTextLine line = lineOfRow(row, &p);
    return line.isValid() ? p->start + line.textStart() + line.textLength() : p->start;
}

qreal LineLayout::rowWidth(int row) const {
    const Piece* p;
    const QTextLine line = lineOfRow(row, &p);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

std::optional<std::pair<QString, AddressKind>> LineLayout::addressAt(int unit) const {
    const Piece& p = laidOut(pieceOfUnit(unit));
    for (const Piece::Address& a : p.addresses)
        if (unit - p.start >= a.start && unit - p.start < a.end)
            return std::make_pair(p.layout->text().mid(a.start, a.end - a.start), a.kind);
    return std::nullopt;
}

void LineLayout::draw(QPainter* painter, const QPointF& origin, int firstRow, int lastRow,
                      const QList<QTextLayout::FormatRange>& selections) const {
    // Draws each piece that overlaps rows firstRow..lastRow; the clip keeps painting to those rows
    // and is unbounded sideways.
    for (std::size_t i = pieceOfRow(firstRow); i < pieces_.size() && pieces_[i].firstRow <= lastRow; ++i) {
        const Piece& p = laidOut(i);
        const QPointF at = origin + QPointF(0, p.firstRow * style_->rowHeight);
        const int from = std::max(firstRow, p.firstRow) - p.firstRow;
        const int to = std::min(lastRow, p.firstRow + p.rows - 1) - p.firstRow;
        const QRectF clip(-1e6, at.y() + from * style_->rowHeight, 2e6, (to - from + 1) * style_->rowHeight);
        p.layout->draw(painter, at, cutToPiece(selections, p.start, p.units), clip);
    }
}

void LayoutCache::setStyle(const LayoutStyle& style) {
    // reset runs under the old style and empties the counts; they are then sized again if the new
    // style wraps.
    reset(lineCount_);
    *style_ = style;
    if (style.wrap) rowCounts_.assign(lineCount_, 0);
}

void LayoutCache::reset(std::size_t lineCount) {
    lineCount_ = lineCount;
    layouts_.clear();
    rowCounts_.clear();
    if (style_->wrap) rowCounts_.assign(lineCount, 0);
}

void LayoutCache::linesChanged(const TextDocument::Change& c) {
    // Keeps the line count current, because later resets and row-count arrays are sized from it.
    lineCount_ = lineCount_ - c.removedLines + c.insertedLines;
    // A one-line edit drops only that line's layout; no other line changes number.
    if (c.removedLines == 1 && c.insertedLines == 1) {
        layouts_.erase(c.firstLine);
    } else {
        std::unordered_map<std::size_t, std::unique_ptr<LineLayout>> kept;
        for (auto& [line, layout] : layouts_) {
            if (line < c.firstLine) kept.emplace(line, std::move(layout));
            else if (line >= c.firstLine + c.removedLines)
                kept.emplace(line - c.removedLines + c.insertedLines, std::move(layout));
        }
        layouts_.swap(kept);
    }
    // Replaced lines get a count of 0, which means not yet known.
    if (!rowCounts_.empty()) {
        const auto first = rowCounts_.begin() + std::ptrdiff_t(c.firstLine);
        rowCounts_.erase(first, first + std::ptrdiff_t(c.removedLines));
        rowCounts_.insert(rowCounts_.begin() + std::ptrdiff_t(c.firstLine), c.insertedLines, 0);
    }
}

const LineLayout& LayoutCache::layout(const TextDocument& doc, std::size_t line) {
    auto it = layouts_.find(line);
    if (it != layouts_.end()) return *it->second;
    // When full, the whole cache is cleared rather than one entry evicted.
    if (layouts_.size() >= kCachedLayouts) layouts_.clear();
    auto made = std::make_unique<LineLayout>(doc.line(line), *style_);
    // Counts are kept once any line needs more than one row, or when a count array already exists.
    if (made->rows() > 1 || !rowCounts_.empty()) {
        if (rowCounts_.empty()) rowCounts_.assign(lineCount_, 0);
        rowCounts_[line] = std::uint32_t(made->rows());
    }
    return *layouts_.emplace(line, std::move(made)).first->second;
}

int LayoutCache::rows(const TextDocument& doc, std::size_t line) {
    if (auto it = layouts_.find(line); it != layouts_.end()) return it->second->rows();
    // A zero count means unknown, so it falls through to measuring.
    if (!rowCounts_.empty() && rowCounts_[line]) return int(rowCounts_[line]);
    const std::string_view text = doc.line(line);
    // A short line is one row when not wrapping, or when it has no tab and its widest possible
    // width fits. Example: 40 bytes at maxAdvance 10 is 400, within a wrap width of 600.
    if (text.size() <= std::size_t(LineLayout::kPieceUnits) &&
        (!style_->wrap || (qreal(text.size()) * style_->maxAdvance <= style_->wrapWidth &&
                          text.find('\t') == std::string_view::npos)))
        return 1;
    const int rows = countRows(text, *style_);
    if (rowCounts_.empty()) rowCounts_.assign(lineCount_, 0);
    rowCounts_[line] = std::uint32_t(rows);
    return rows;
}

// Estimates QTextLayout's word wrap from per-character advances. A non-space character crossing
// the width starts a row and carries the word since the last space or tab along; each new piece
// also starts a row. Example: width 100, advance 10, "aaaa bbbbbbb": the sixth b would reach 110,
// so row 2 begins with x = 100 - 50 = 50.
int countRows(std::string_view text, const LayoutStyle& style) {
    const int piece = LineLayout::kPieceUnits;
    if (!style.wrap) return int(pieceStarts(text).size());
    const qreal width = std::max(style.wrapWidth, style.maxAdvance);
    int rows = 1, units = 0;
    qreal x = 0, afterBreak = -1;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (units >= piece) {  // a new piece starts a new row
            ++rows;
            units = 0;
            x = 0;
            afterBreak = -1;
        }
        // A tab runs to the next tab stop: with tabStop 32 and x at 40, its width is 32 - 8 = 24.
        qreal w = c == '\t' ? style.tabStop - std::fmod(x, style.tabStop) : c < 0x80 ? style.asciiAdvance[c] : style.otherAdvance;
        if (c != ' ' && x + w > width && x > 0) {
            ++rows;
            x = afterBreak >= 0 ? x - afterBreak : 0;  // the word moves down whole when it can
            afterBreak = -1;
        }
        x += w;
        if (c == ' ' || c == '\t') afterBreak = x;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return rows;
}

}  // namespace editor::ui
