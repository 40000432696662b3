#pragma once
// The editor control (Memo1, MemoScratch): a view over a TextDocument that
// lays out and paints only the lines on screen, so a file of any size opens
// at once and scrolls freely. It keeps the caret and the selection (stream
// or column), overwrite mode, virtual space past the line ends, word wrap,
// ten bookmarks, address highlighting and the column guide; the gutter with
// the line numbers sits at its left.
#include "editor/core/textdocument.h"
#include "editor/ui/linelayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace editor::ui {

class Gutter;

class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kLeftMargin = 4;
    static constexpr int kGuideColumn = 80;

    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    TextDocument& document() { return doc_; }
    const TextDocument& document() const { return doc_; }

    // Caret and selection. Positions are lines and byte offsets (textdocument.h).
    TextPos caret() const { return caret_; }
    // Spaces past the end of the caret's line (virtual space).
    int caretVirtual() const { return virtual_; }
    void setCaret(TextPos pos, bool keepAnchor = false);
    void setSelection(TextPos anchor, TextPos caret);
    // The stream selection, ordered; empty in column mode or without one.
    TextRange selection() const;
    bool hasSelection() const;
    bool columnSelection() const { return block_; }
    // The selected text, lines joined with "\n" (a column selection line by line).
    std::string selectedText() const;

    // The caret panel: line (display line with word wrap) and column, from 0.
    std::size_t caretLine();
    std::size_t caretColumn() const;

    // Edit commands.
    void cut();
    void copy() const;
    void paste();
    void deleteSelection();
    void selectAll();
    void undo();
    void redo();
    void upperCase();
    void lowerCase();
    // Puts UTF-8 text ("\n" between lines) at the caret, replacing the
    // selection; the caret ends after it.
    void insertText(const std::string& text);
    // Selects a range and brings it into view (Find).
    void showRange(TextRange range);

    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool on);
    bool overwriteMode() const { return overwrite_; }
    void setOverwriteMode(bool on);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // 0: the row height follows the font; else rows are that many pixels
    // high, or the font's own height where that is more.
    int lineHeight() const { return lineHeight_; }
    void setLineHeight(int pixels);
    int rowHeight() const { return style_.rowHeight; }

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& c);
    QColor textColor() const { return text_; }
    void setTextColor(const QColor& c);
    QColor highlightBackground() const { return highlightBackground_; }
    void setHighlightBackground(const QColor& c) { highlightBackground_ = c; }

    // Addresses underlined and opened by a single click.
    void setAddressHighlighting(bool on);
    std::function<void(const QUrl&)> openAddress;

    Gutter* gutter() const { return gutter_; }
    bool gutterVisible() const;
    void setGutterVisible(bool on);

    // Bookmarks 0-9: the line each stands on, or -1.
    long long bookmark(int n) const { return bookmarks_[std::size_t(n)]; }
    void setBookmark(int n, long long line);
    void clearBookmarks();

    void ensureCaretVisible();
    // Rows on screen from the top: calls f(line, row in line, y) for each.
    void forEachVisibleRow(const std::function<void(std::size_t, int, int)>& f);

signals:
    // The caret or the selection moved.
    void caretMoved();
    void selectionChanged();
    void overwriteModeChanged(bool on);
    void wordWrapChanged(bool on);
    // Every key released in the view, for the keys the owner handles on release.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // Local files dropped on the view, in the drag's order.
    void filesDropped(const QStringList& paths);
    void bookmarksChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    friend class Gutter;
    struct Hit {
        TextPos pos;
        int virtualCols = 0;
        qreal x = 0;  // text x of the point
    };

    // Layout and geometry.
    void restyle();
    void documentChanged(const TextDocument::Change& change);
    void updateScrollBars();
    int visibleRows() const;
    qreal textAreaWidth() const;
    int unitOf(TextPos pos) const;
    TextPos posOfUnit(std::size_t line, int unit) const;
    qreal caretX();
    int caretRow();
    Hit hitTest(const QPoint& viewportPoint);
    // Scrolling by display rows from the current top.
    void scrollRows(long long rows);
    // The row n display rows away from (line, row), clamped to the text.
    std::pair<std::size_t, int> stepRows(std::size_t line, int row, long long n);
    void setTop(std::size_t line, int row);
    // Display rows from the top of the view to (line, row); negative above
    // it. Counting stops past `limit` rows either way.
    long long rowsFromTop(std::size_t line, int row, long long limit);
    // The row `k` rows below the top of the view (clamped to the text).
    std::pair<std::size_t, int> rowBelowTop(long long k);
    qreal spaceWidth() const;
    qreal averageCharWidth() const;

    // Editing.
    void replaceSelection(const std::string& text, bool typing);
    void removeColumnSelection();
    void typeText(const std::string& text);
    void backspace();
    void deleteForward();
    void moveCaret(TextPos pos, int virtualCols, bool select);
    void moveVertically(long long rows, bool select);
    void moveWord(bool forward, bool select);
    void moveInRow(bool toEnd, bool select);
    void changeCase(bool upper);
    void afterHistoryStep(TextRange changed);
    void caretChanged(bool selectionMoved);
    void restartBlink();
    // What a click at the point would open.
    std::optional<QUrl> addressAt(const QPoint& viewportPoint);

    TextDocument doc_;
    LayoutCache cache_;
    LayoutStyle style_;
    Gutter* gutter_ = nullptr;

    std::size_t topLine_ = 0;
    int topRow_ = 0;
    std::size_t maxTopLine_ = 0;
    int maxTopRow_ = 0;
    std::size_t longestLine_ = 0;  // bytes, for the horizontal extent

    TextPos caret_, anchor_;
    int virtual_ = 0;
    qreal desiredX_ = -1;
    bool block_ = false;
    qreal blockAnchorX_ = 0, blockCaretX_ = 0;

    bool wrap_ = false;
    bool overwrite_ = false;
    bool readOnly_ = false;
    int lineHeight_ = 0;
    bool caretShown_ = true;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;

    QColor background_ = Qt::white, text_ = Qt::black, highlightBackground_ = Qt::white;
    std::array<long long, 10> bookmarks_;

    bool settingBar_ = false;  // the view moves its own scroll bar
    bool pressing_ = false;
    bool selectingLines_ = false;
    bool dragged_ = false;
    QPoint pressPoint_;
    QPoint lastMouse_;
};

}  // namespace editor::ui
