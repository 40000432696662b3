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
    QList<QTextLayout::FormatRange> out;
    for (const auto& r : ranges) {
        const int b = std::max(r.start, start), e = std::min(r.start + r.length, start + length);
        if (e > b || (r.length == 0 && r.start >= start && r.start <= start + length)) out.push_back({b - start, e - b, r.format});
    }
    return out;
}

constexpr std::size_t kCachedLayouts = 2000;

}  // namespace

LineLayout::LineLayout(std::string_view utf8, const LayoutStyle& style)
    : text_(toQString(utf8)), rowHeight_(style.rowHeight) {
    QList<QTextLayout::FormatRange> formats;
    if (style.addresses) {
        for (const AddressSpan& a : findAddresses(utf8)) {
            const int b = int(utf16::unitOffset(utf8, a.start)), e = int(utf16::unitOffset(utf8, a.end));
            addresses_.push_back({b, e, a.kind});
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
    const qreal lineWidth = style.wrap ? std::max(style.wrapWidth, style.maxAdvance) : 1e6;
    const int size = int(text_.size());
    int row = 0;
    for (int start = 0;;) {
        int length = std::min(kPieceUnits, size - start);
        if (start + length < size && text_[start + length - 1].isHighSurrogate()) ++length;
        auto layout = std::make_unique<QTextLayout>(text_.mid(start, length), style.font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        if (!formats.isEmpty()) layout->setFormats(cutToPiece(formats, start, length));
        layout->beginLayout();
        int lines = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine(), ++lines) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, lines * rowHeight_));
            width_ = std::max(width_, line.naturalTextWidth());
        }
        layout->endLayout();
        pieces_.push_back({start, row, std::move(layout)});
        row += std::max(lines, 1);
        start += length;
        if (start >= size) break;
    }
    rows_ = row;
}

const LineLayout::Piece& LineLayout::pieceOfRow(int row) const {
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), row,
                               [](int r, const Piece& p) { return r < p.firstRow; });
    return it == pieces_.begin() ? pieces_.front() : *(it - 1);
}

const LineLayout::Piece& LineLayout::pieceOfUnit(int unit) const {
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), unit,
                               [](int u, const Piece& p) { return u < p.start; });
    return it == pieces_.begin() ? pieces_.front() : *(it - 1);
}

int LineLayout::rowOf(int unit) const {
    const Piece& p = pieceOfUnit(unit);
    const QTextLine line = p.layout->lineForTextPosition(unit - p.start);
    if (!line.isValid()) return p.firstRow + std::max(p.layout->lineCount() - 1, 0);
    return p.firstRow + line.lineNumber();
}

qreal LineLayout::xOf(int unit) const {
    const Piece& p = pieceOfUnit(unit);
    QTextLine line = p.layout->lineForTextPosition(unit - p.start);
    if (!line.isValid()) line = p.layout->lineAt(p.layout->lineCount() - 1);
    return line.isValid() ? line.cursorToX(unit - p.start) : 0;
}

int LineLayout::unitAt(int row, qreal x) const {
    const Piece& p = pieceOfRow(row);
    const QTextLine line = p.layout->lineAt(row - p.firstRow);
    if (!line.isValid()) return p.start;
    return p.start + line.xToCursor(x, QTextLine::CursorBetweenCharacters);
}

int LineLayout::rowStart(int row) const {
    const Piece& p = pieceOfRow(row);
    const QTextLine line = p.layout->lineAt(row - p.firstRow);
    return line.isValid() ? p.start + line.textStart() : p.start;
}

int LineLayout::rowEnd(int row) const {
    const Piece& p = pieceOfRow(row);
    const QTextLine line = p.layout->lineAt(row - p.firstRow);
    return line.isValid() ? p.start + line.textStart() + line.textLength() : p.start;
}

qreal LineLayout::rowWidth(int row) const {
    const Piece& p = pieceOfRow(row);
    const QTextLine line = p.layout->lineAt(row - p.firstRow);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

void LineLayout::draw(QPainter* painter, const QPointF& origin, int firstRow, int lastRow,
                      const QList<QTextLayout::FormatRange>& selections) const {
    for (const Piece& p : pieces_) {
        const int pieceRows = std::max(p.layout->lineCount(), 1);
        if (p.firstRow > lastRow || p.firstRow + pieceRows <= firstRow) continue;
        const QPointF at = origin + QPointF(0, p.firstRow * rowHeight_);
        const QRectF clip(-1e6, at.y() + (std::max(firstRow, p.firstRow) - p.firstRow) * rowHeight_, 2e6,
                          (std::min(lastRow, p.firstRow + pieceRows - 1) - std::max(firstRow, p.firstRow) + 1) *
                              rowHeight_);
        p.layout->draw(painter, at, cutToPiece(selections, p.start, int(p.layout->text().size())), clip);
    }
}

void LayoutCache::setStyle(const LayoutStyle& style) {
    style_ = style;
    reset(lineCount_);
}

void LayoutCache::reset(std::size_t lineCount) {
    lineCount_ = lineCount;
    layouts_.clear();
    rowCounts_.clear();
    if (style_.wrap) rowCounts_.assign(lineCount, 0);
}

void LayoutCache::linesChanged(const TextDocument::Change& c) {
    lineCount_ = lineCount_ - c.removedLines + c.insertedLines;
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
    if (!rowCounts_.empty()) {
        const auto first = rowCounts_.begin() + std::ptrdiff_t(c.firstLine);
        rowCounts_.erase(first, first + std::ptrdiff_t(c.removedLines));
        rowCounts_.insert(rowCounts_.begin() + std::ptrdiff_t(c.firstLine), c.insertedLines, 0);
    }
}

const LineLayout& LayoutCache::layout(const TextDocument& doc, std::size_t line) {
    auto it = layouts_.find(line);
    if (it != layouts_.end()) return *it->second;
    if (layouts_.size() >= kCachedLayouts) layouts_.clear();
    auto made = std::make_unique<LineLayout>(doc.line(line), style_);
    if (made->rows() > 1 || !rowCounts_.empty()) {
        if (rowCounts_.empty()) rowCounts_.assign(lineCount_, 0);
        rowCounts_[line] = std::uint32_t(made->rows());
    }
    return *layouts_.emplace(line, std::move(made)).first->second;
}

int LayoutCache::rows(const TextDocument& doc, std::size_t line) {
    if (auto it = layouts_.find(line); it != layouts_.end()) return it->second->rows();
    if (!rowCounts_.empty() && rowCounts_[line]) return int(rowCounts_[line]);
    const std::string_view text = doc.line(line);
    if (text.size() <= std::size_t(LineLayout::kPieceUnits) &&
        (!style_.wrap || (qreal(text.size()) * style_.maxAdvance <= style_.wrapWidth &&
                          text.find('\t') == std::string_view::npos)))
        return 1;
    const int rows = countRows(text, style_);
    if (rowCounts_.empty()) rowCounts_.assign(lineCount_, 0);
    rowCounts_[line] = std::uint32_t(rows);
    return rows;
}

int countRows(std::string_view text, const LayoutStyle& style) {
    const int piece = LineLayout::kPieceUnits;
    if (!style.wrap) {
        if (text.size() <= std::size_t(piece)) return 1;
        return int((utf16::length(text) + std::size_t(piece) - 1) / std::size_t(piece));
    }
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
