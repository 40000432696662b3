// The view's keyboard, mouse, input method and drop handling.
#include "base/qt/droppedpaths.h"
#include "editor/core/addresses.h"
#include "editor/core/textops.h"
#include "editor/ui/gutter.h"
#include "editor/ui/qtext.h"
#include "editor/ui/textview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

namespace editor::ui {
namespace {

// The digit of a bookmark key. With Shift held most layouts report the
// shifted symbol, so the US symbols and the digit row's scan codes count too.
int digitOf(const QKeyEvent* e) {
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // The table is indexed by digit: Shift+0 gives ')' on a US layout, so ')' stands at index 0.
    static const int shifted[10] = {Qt::Key_ParenRight, Qt::Key_Exclam,  Qt::Key_At,         Qt::Key_NumberSign,
                                    Qt::Key_Dollar,     Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                    Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    for (int d = 0; d < 10; ++d)
        if (shifted[d] == key) return d;
    const quint32 scan = e->nativeScanCode();  // X11 keycodes of the digit row: 10 ('1') to 19 ('0')
    // Scan 10 gives (10-9)%10 = 1 and scan 19 gives 10%10 = 0, matching the '1' to '0' order of
    // the row.
    if (scan >= 10 && scan <= 19) return int((scan - 9) % 10);
    return -1;
}

bool isBookmarkKey(const QKeyEvent* e) {
    // The keypad flag is dropped, so keypad digits work too. Only Ctrl or Ctrl+Shift qualify; any
    // Alt or Meta rules the key out.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) && digitOf(e) >= 0;
}

// Text keys without Ctrl, Alt or Meta: Alt+letter belongs to the menu bar.
bool isTyping(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    // A key counts as text if its first character is printable or a tab.
    return !t.isEmpty() && (t[0].isPrint() || t[0] == QLatin1Char('\t'));
}

}  // namespace

bool TextView::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Typing and the bookmark keys belong to the editor, not to window shortcuts.
        auto* k = static_cast<QKeyEvent*>(e);
        // Accepting the override stops a window shortcut from taking the key, so it arrives here
        // as a key press.
        if (isBookmarkKey(k) || isTyping(k)) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Shift+Tab skip Qt's focus chain and go straight to keyPressEvent, which types
        // them only when isTyping accepts their text.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);  // a tab is text here, not a move to the next control
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void TextView::keyPressEvent(QKeyEvent* e) {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;

    if (isBookmarkKey(e)) {
        const int n = digitOf(e);
        if (shift) {
            setBookmark(n, bookmark(n) == (long long)caret_.line ? -1 : (long long)caret_.line);
        } else if (bookmark(n) >= 0) {
            moveCaret({std::size_t(bookmark(n)), 0}, 0, false);
            ensureCaretVisible();
        }
        return;
    }
    if (e->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        setOverwriteMode(!overwrite_);
        return;
    }
    // Besides the standard key sequences, Ctrl+Insert, Shift+Delete, Shift+Insert and Ctrl+Y are
    // accepted.
    if (e == QKeySequence::Copy || (e->key() == Qt::Key_Insert && mods == Qt::ControlModifier)) return copy();
    if (e == QKeySequence::Cut || (e->key() == Qt::Key_Delete && mods == Qt::ShiftModifier)) return cut();
    if (e == QKeySequence::Paste || (e->key() == Qt::Key_Insert && mods == Qt::ShiftModifier)) return paste();
    if (e == QKeySequence::Undo) return undo();
    if (e == QKeySequence::Redo || (e->key() == Qt::Key_Y && mods == Qt::ControlModifier)) return redo();

    switch (e->key()) {
    case Qt::Key_Left:
        if (ctrl) return moveWord(false, shift);
        // Without Shift, a selection collapses to its start instead of moving further.
        if (!shift && hasSelection()) return moveCaret(selection().from, 0, false);
        // In virtual space the caret steps back one space before it re-enters the text.
        if (virtual_ > 0) return moveCaret(caret_, virtual_ - 1, shift);
        if (caret_.col > 0) {
            const std::string_view line = doc_.line(caret_.line);
            std::size_t c = caret_.col - 1;
            while (c > 0 && (static_cast<unsigned char>(line[c]) & 0xC0) == 0x80) --c;
            return moveCaret({caret_.line, c}, 0, shift);
        }
        if (caret_.line > 0) return moveCaret({caret_.line - 1, doc_.line(caret_.line - 1).size()}, 0, shift);
        return;
    case Qt::Key_Right: {
        if (ctrl) return moveWord(true, shift);
        if (!shift && hasSelection()) return moveCaret(selection().to, 0, false);
        const std::string_view line = doc_.line(caret_.line);
        if (caret_.col < line.size()) {
            std::size_t c = caret_.col + 1;
            while (c < line.size() && (static_cast<unsigned char>(line[c]) & 0xC0) == 0x80) ++c;
            return moveCaret({caret_.line, c}, 0, shift);
        }
        // Without wrap, Right at a line end goes on into virtual space and never reaches the next
        // line. With wrap it moves to the next line's start.
        if (!wrap_) return moveCaret(caret_, virtual_ + 1, shift);  // on into the space past the end
        if (caret_.line + 1 < doc_.lineCount()) return moveCaret({caret_.line + 1, 0}, 0, shift);
        return;
    }
    // Ctrl+Up and Ctrl+Down scroll the view and leave the caret alone.
    case Qt::Key_Up: return ctrl ? scrollRows(-1) : moveVertically(-1, shift);
    case Qt::Key_Down: return ctrl ? scrollRows(1) : moveVertically(1, shift);
    case Qt::Key_PageUp:
        // The view scrolls first and the caret follows by the same number of rows, so it keeps its
        // place on screen. One row of overlap stays visible.
        scrollRows(-(visibleRows() - 1));
        return moveVertically(-(visibleRows() - 1), shift);
    case Qt::Key_PageDown:
        scrollRows(visibleRows() - 1);
        return moveVertically(visibleRows() - 1, shift);
    case Qt::Key_Home:
        if (ctrl) {
            moveCaret({0, 0}, 0, shift);
            return ensureCaretVisible();
        }
        return moveInRow(false, shift);
    case Qt::Key_End:
        if (ctrl) {
            moveCaret(doc_.endPos(), 0, shift);
            return ensureCaretVisible();
        }
        return moveInRow(true, shift);
    case Qt::Key_Backspace:
        // Ctrl+Backspace, and Delete with any modifier, do nothing here. Shift+Delete was already
        // taken as cut.
        if (!ctrl) backspace();
        return;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier) deleteForward();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes through typeText, so it replaces a selection. Overwrite never applies,
        // because the text holds "\n".
        if (!ctrl) typeText("\n");
        return;
    default: break;
    }
    if (isTyping(e)) {
        typeText(toUtf8(e->text()));
        return;
    }
    // Ignored keys go on to the parent widget.
    e->ignore();
}

void TextView::keyReleaseEvent(QKeyEvent* e) {
    // Auto-repeat releases are dropped, so each physical release is reported once, without the
    // keypad flag.
    if (!e->isAutoRepeat()) emit keyReleased(e->key(), e->modifiers() & ~Qt::KeypadModifier);
    QAbstractScrollArea::keyReleaseEvent(e);
}

void TextView::inputMethodEvent(QInputMethodEvent* e) {
    const QString t = e->commitString();
    // Only committed text is inserted; preedit text is not shown.
    if (!t.isEmpty()) typeText(toUtf8(t));
    e->accept();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) {
        auto* self = const_cast<TextView*>(this);
        // The limit bounds the count when the caret is far off screen.
        const long long d = self->rowsFromTop(caret_.line, self->caretRow(), self->visibleRows() + 1);
        const qreal x = kLeftMargin - horizontalScrollBar()->value() + self->caretX();
        return QRectF(x, qreal(d * style_.rowHeight), 2, style_.rowHeight);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

TextView::Hit TextView::hitTest(const QPoint& p) {
    // The row comes from the y position by integer division, and a negative y counts as the top
    // row. With 16 px rows, y=40 gives the third row (k=2).
    const auto [line, row] = rowBelowTop(std::max(0, p.y()) / std::max(1, style_.rowHeight));
    const LineLayout& l = cache_.layout(doc_, line);
    Hit hit;
    hit.x = p.x() - kLeftMargin + horizontalScrollBar()->value();
    const int unit = l.unitAt(row, hit.x);
    hit.pos = posOfUnit(line, unit);
    if (!wrap_ && row == l.rows() - 1 && unit == l.units()) {
        const qreal past = hit.x - l.xOf(unit);
        // Virtual columns start only past half a space. With 8 px spaces, 3 px past the end gives
        // 0 and 13 px gives 2.
        if (past > spaceWidth() / 2) hit.virtualCols = int(past / spaceWidth() + 0.5);
    }
    return hit;
}

std::optional<QUrl> TextView::addressAt(const QPoint& p) {
    if (!style_.addresses) return std::nullopt;
    const auto [line, row] = rowBelowTop(std::max(0, p.y()) / std::max(1, style_.rowHeight));
    const LineLayout& l = cache_.layout(doc_, line);
    const qreal x = p.x() - kLeftMargin + horizontalScrollBar()->value();
    // A point past the end of the row's text never finds an address, so blank space after a link
    // does not open it.
    if (x > l.rowWidth(row)) return std::nullopt;
    const int unit = l.unitAt(row, x);
    const auto address = l.addressAt(unit);
    if (!address) return std::nullopt;
    return QUrl(QString::fromStdString(addressTarget(address->first.toStdString(), address->second)));
}

void TextView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    pressing_ = true;
    dragged_ = false;
    pressPoint_ = lastMouse_ = e->position().toPoint();
    const auto mods = e->modifiers();
    const Hit hit = hitTest(pressPoint_);
    // A press in the margin selects whole lines, including the break. The last line selects to the
    // end of the text.
    if (pressPoint_.x() < kLeftMargin) {  // the margin: whole lines
        selectingLines_ = true;
        const TextPos end = hit.pos.line + 1 < doc_.lineCount() ? TextPos{hit.pos.line + 1, 0} : doc_.endPos();
        setSelection({hit.pos.line, 0}, end);
        return;
    }
    // A column selection works only without wrap. Its edges are kept as pixel x values, so they
    // can lie past short lines.
    if ((mods & Qt::AltModifier) && !wrap_) {  // Alt+drag: a column
        block_ = true;
        anchor_ = caret_ = hit.pos;
        virtual_ = 0;
        blockAnchorX_ = blockCaretX_ = hit.x;
        caretChanged(true);
        return;
    }
    // Shift extends the selection from the anchor; otherwise the selection collapses.
    moveCaret(hit.pos, hit.virtualCols, mods & Qt::ShiftModifier);
}

void TextView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (!(e->buttons() & Qt::LeftButton) || !pressing_) {
        // With no left-button drag in progress, only the pointer shape follows addresses.
        viewport()->setCursor(addressAt(p) ? Qt::PointingHandCursor : Qt::IBeamCursor);
        return;
    }
    lastMouse_ = p;
    // Once the pointer has moved the drag distance, the release no longer counts as a click that
    // opens an address.
    if ((p - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) dragged_ = true;
    const Hit hit = hitTest(p);
    if (selectingLines_) {
        const TextPos end = hit.pos.line + 1 < doc_.lineCount() ? TextPos{hit.pos.line + 1, 0} : doc_.endPos();
        // At or below the anchor line, the selection runs from the anchor through the hovered
        // line's break.
        if (hit.pos.line >= anchor_.line) setSelection(anchor_, end);
        else setSelection({anchor_.line + 1 < doc_.lineCount() ? anchor_.line + 1 : anchor_.line, 0}, {hit.pos.line, 0});
    } else if (block_) {
        caret_ = hit.pos;
        blockCaretX_ = hit.x;
        caretChanged(true);
    } else {
        moveCaret(hit.pos, hit.virtualCols, true);
    }
    // Outside the viewport, a 50 ms timer keeps scrolling and extending the selection until the
    // pointer comes back inside or the button is released.
    if (!viewport()->rect().contains(p)) {
        if (!autoScroll_.isActive()) autoScroll_.start(50, this);
    } else {
        autoScroll_.stop();
    }
}

void TextView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
    autoScroll_.stop();
    // Only a plain click opens an address: no drag, no line or column selection, no modifiers.
    const bool click = pressing_ && !dragged_ && !selectingLines_ && !block_ && e->modifiers() == Qt::NoModifier;
    pressing_ = false;
    selectingLines_ = false;
    if (click) {
        if (const auto url = addressAt(e->position().toPoint())) {
            // The owner's handler is used when one is set; otherwise the system opens the address.
            if (openAddress) openAddress(*url);
            else QDesktopServices::openUrl(*url);
        }
    }
}

void TextView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const Hit hit = hitTest(e->position().toPoint());
    // Clearing pressing_ keeps the following moves from turning into a drag selection.
    const TextRange w = wordAt(doc_, hit.pos);
    setSelection(w.from, w.to);
    pressing_ = false;
}

void TextView::wheelEvent(QWheelEvent* e) {
    const QPoint delta = e->angleDelta();
    if (delta.y() != 0 && !(e->modifiers() & Qt::ShiftModifier)) {
        // A notch is 120 units. One notch up with 3 wheel lines scrolls up 3 rows. Shift or a
        // horizontal wheel moves the horizontal bar instead, by 120/40 = 3 single steps per notch.
        scrollRows(-(long long)delta.y() * QApplication::wheelScrollLines() / 120);
    } else {
        QScrollBar* h = horizontalScrollBar();
        h->setValue(h->value() - (delta.x() ? delta.x() : delta.y()) * h->singleStep() / 40);
    }
    e->accept();
}

void TextView::timerEvent(QTimerEvent* e) {
    if (e->timerId() == blink_.timerId()) {
        // Each tick flips the caret between shown and hidden.
        caretShown_ = !caretShown_;
        viewport()->update();
        return;
    }
    if (e->timerId() == autoScroll_.timerId()) {
        const QRect r = viewport()->rect();
        // Each tick scrolls one row and one horizontal step toward the pointer. The pointer is
        // then clamped into the viewport, so the selection follows the visible edge.
        if (lastMouse_.y() < r.top()) scrollRows(-1);
        else if (lastMouse_.y() > r.bottom()) scrollRows(1);
        QScrollBar* h = horizontalScrollBar();
        if (lastMouse_.x() < r.left()) h->setValue(h->value() - h->singleStep());
        else if (lastMouse_.x() > r.right()) h->setValue(h->value() + h->singleStep());
        const QPoint inside(std::clamp(lastMouse_.x(), r.left(), r.right()), std::clamp(lastMouse_.y(), r.top(), r.bottom()));
        const Hit hit = hitTest(inside);
        if (block_) {
            caret_ = hit.pos;
            blockCaretX_ = hit.x;
            caretChanged(true);
        } else {
            moveCaret(hit.pos, hit.virtualCols, true);
        }
        return;
    }
    QAbstractScrollArea::timerEvent(e);
}

void TextView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    restartBlink();
    // caretMoved on focus-in lets listeners refresh the caret panel.
    emit caretMoved();
}

void TextView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    blink_.stop();
    viewport()->update();
}

void TextView::restartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    // Each toggle takes half the system flash time. A flash time of 0 leaves the caret shown
    // without blinking.
    if (hasFocus() && flash > 0) blink_.start(flash / 2, this);
    else blink_.stop();
    viewport()->update();
}

namespace {

// Dropped files are read, never taken away: only a drag the source lets us
// copy (or link) is accepted, and it is taken as a copy, never as a move,
// after which the source would delete its file.
template <class DragEvent>
bool takeAsCopy(DragEvent* e) {
    // Without local file paths the drag is refused. A copy is preferred, and a link is the
    // fallback.
    if (base::qt::droppedPaths(e->mimeData()).isEmpty()) return false;
    const Qt::DropActions possible = e->possibleActions();
    if (possible & Qt::CopyAction) e->setDropAction(Qt::CopyAction);
    else if (possible & Qt::LinkAction) e->setDropAction(Qt::LinkAction);
    else return false;
    e->accept();
    return true;
}

}  // namespace

void TextView::dragEnterEvent(QDragEnterEvent* e) {
    // Both enter and move must accept for a drop to be allowed.
    if (!takeAsCopy(e)) e->ignore();
}

void TextView::dragMoveEvent(QDragMoveEvent* e) {
    if (!takeAsCopy(e)) e->ignore();
}

void TextView::dropEvent(QDropEvent* e) {
    // A drop is checked again, and only the paths are passed on; no text is inserted.
    if (!takeAsCopy(e)) return e->ignore();
    emit filesDropped(base::qt::droppedPaths(e->mimeData()));
}

}  // namespace editor::ui
