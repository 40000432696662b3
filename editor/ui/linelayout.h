#pragma once
// One line of text laid out in display rows of a fixed height, and the cache
// that keeps the layouts of the lines on screen and the row counts of all
// lines. A line longer than kPieceUnits is laid out in pieces, each starting a
// new row, so a huge line never costs a huge layout: only the lines painted
// are laid out, and only once.
#include "editor/core/addresses.h"
#include "editor/core/textdocument.h"

#include <QColor>
#include <array>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

namespace editor::ui {

struct LayoutStyle {
    QFont font;
    int rowHeight = 16;
    bool wrap = false;
    qreal wrapWidth = 0;  // width of the text area when wrapping
    qreal tabStop = 64;
    qreal maxAdvance = 8;          // no character but a tab is wider
    std::array<qreal, 128> asciiAdvance{};  // for counting rows without a layout
    qreal otherAdvance = 8;
    bool addresses = false;
    QColor addressColors[5];       // by AddressKind
    QColor otherAddressBackground;  // behind addresses of no known kind
};

class LineLayout {
public:
    static constexpr int kPieceUnits = 4096;

    // `utf8` must stay where it is while the layout lives: the cache drops a
    // line's layout whenever that line changes.
    LineLayout(std::string_view utf8, const LayoutStyle& style);
    ~LineLayout();

    // Length of the line in UTF-16 units (caret positions).
    int units() const { return units_; }
    int rows() const { return rows_; }
    // The row that shows the caret at `unit` and the caret's x there.
    int rowOf(int unit) const;
    qreal xOf(int unit) const;
    // The caret position nearest to x in a row.
    int unitAt(int row, qreal x) const;
    int rowStart(int row) const;
    int rowEnd(int row) const;  // after the row's last character
    qreal rowWidth(int row) const;
    // The address under `unit`: its text and kind.
    std::optional<std::pair<QString, AddressKind>> addressAt(int unit) const;

    // Draws rows [firstRow, lastRow] with row 0 of the line at `origin`;
    // `selections` are in units of the whole line.
    void draw(QPainter* painter, const QPointF& origin, int firstRow, int lastRow,
              const QList<QTextLayout::FormatRange>& selections) const;

private:
    // A piece is laid out the first time one of its rows is needed; until
    // then its rows are counted from character widths.
    struct Piece {
        int start = 0;  // first unit
        int units = 0;
        std::size_t byteStart = 0, bytes = 0;
        int firstRow = 0;
        int rows = 1;
        std::unique_ptr<QTextLayout> layout;
        struct Address {
            int start, end;  // units of the piece
            AddressKind kind;
        };
        std::vector<Address> addresses;
    };
    Piece& laidOut(std::size_t index) const;
    std::size_t pieceOfRow(int row) const;
    std::size_t pieceOfUnit(int unit) const;
    QTextLine lineOfRow(int row, const Piece** piece) const;

    std::string_view utf8_;
    const LayoutStyle* style_;
    mutable std::vector<Piece> pieces_;
    mutable int rows_ = 1;
    int units_ = 0;
};

// Where the pieces of a line start: (unit, byte) pairs, the first at (0, 0).
std::vector<std::pair<int, std::size_t>> pieceStarts(std::string_view utf8);

// The rows a line takes, counted from character widths alone: the same
// wrapping rule as the layout, short of kerning and shaping.
int countRows(std::string_view utf8, const LayoutStyle& style);

class LayoutCache {
public:
    void setStyle(const LayoutStyle& style);
    const LayoutStyle& style() const { return *style_; }
    // Forgets every layout and row count (the document was replaced).
    void reset(std::size_t lineCount);
    void linesChanged(const TextDocument::Change& change);

    const LineLayout& layout(const TextDocument& doc, std::size_t line);
    // Rows of a line: exact once it has been laid out; before, counted from
    // the characters' widths without a layout (and then cached), so summing
    // the rows of a large wrapped text stays cheap.
    int rows(const TextDocument& doc, std::size_t line);

private:
    std::unique_ptr<LayoutStyle> style_ = std::make_unique<LayoutStyle>();  // layouts point at it
    std::unordered_map<std::size_t, std::unique_ptr<LineLayout>> layouts_;
    std::vector<std::uint32_t> rowCounts_;  // 0: not known yet; empty until a line needs more than one row
    std::size_t lineCount_ = 1;
};

}  // namespace editor::ui
