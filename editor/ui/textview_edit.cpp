// The view's caret, selection and editing commands.
#include "editor/core/linebreaks.h"
#include "editor/core/textops.h"
#include "editor/ui/gutter.h"
#include "editor/ui/qtext.h"
#include "editor/ui/textview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace editor::ui {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// In column mode there is no stream range, so an empty range at the caret comes back. Otherwise
// the range is ordered, so from <= to whichever way the selection was dragged.
TextRange TextView::selection() const {
    if (block_ || caret_ == anchor_) return {caret_, caret_};
    return caret_ < anchor_ ? TextRange{caret_, anchor_} : TextRange{anchor_, caret_};
}

bool TextView::hasSelection() const {
    // A column selection only counts once its two x edges are at least a pixel apart, so an
    // Alt+click without a drag selects nothing.
    if (block_) return std::abs(blockCaretX_ - blockAnchorX_) >= 1;
    return caret_ != anchor_;
}

std::string TextView::selectedText() const {
    if (!block_) {
        const TextRange r = selection();
        return doc_.text(r.from, r.to);
    }
    // Getting a layout needs the non-const cache, even from this const method.
    auto* self = const_cast<TextView*>(this);
    const qreal left = std::min(blockAnchorX_, blockCaretX_), right = std::max(blockAnchorX_, blockCaretX_);
    std::string out;
    for (std::size_t line = std::min(anchor_.line, caret_.line); line <= std::max(anchor_.line, caret_.line); ++line) {
        const LineLayout& l = self->cache_.layout(doc_, line);
        // Every line after the first is preceded by "\n", even when the pieces before it were
        // empty. Three selected lines with an empty middle piece give "a\n\nc".
        if (!out.empty() || line != std::min(anchor_.line, caret_.line)) out.push_back('\n');
        // Each line is cut at the same two pixel x positions on its first row. A line that ends
        // left of the column gives an empty piece.
        out += doc_.text(posOfUnit(line, l.unitAt(0, left)), posOfUnit(line, l.unitAt(0, right)));
    }
    return out;
}

// The position is clamped to the text. Without keepAnchor the selection collapses onto it.
void TextView::setCaret(TextPos pos, bool keepAnchor) { moveCaret(doc_.clamp(pos), 0, keepAnchor); }

// Leaves column mode and virtual space. It resets the kept vertical-move x, so the next Up or Down
// takes its x from the caret.
void TextView::setSelection(TextPos anchor, TextPos caret) {
    block_ = false;
    anchor_ = doc_.clamp(anchor);
    caret_ = doc_.clamp(caret);
    virtual_ = 0;
    desiredX_ = -1;
    caretChanged(true);
}

void TextView::showRange(TextRange range) {
    setSelection(range.from, range.to);
    ensureCaretVisible();
}

// With wrap, the rows of every line above the caret are summed. The cost grows with the caret's
// line number, and each of those lines is laid out through the cache.
std::size_t TextView::caretLine() {
    if (!wrap_) return caret_.line;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < caret_.line; ++i) rows += std::size_t(cache_.rows(doc_, i));
    return rows + std::size_t(caretRow());
}

// The column counts layout units in the line plus any virtual spaces past its end.
std::size_t TextView::caretColumn() const { return std::size_t(unitOf(caret_) + virtual_); }

void TextView::moveCaret(TextPos pos, int virtualCols, bool select) {
    const bool hadSelection = hasSelection();
    if (!select) {
        anchor_ = pos;
        block_ = false;
    }
    caret_ = pos;
    // Virtual space is kept only without wrap and only when the caret is at the end of its line. A
    // negative count becomes 0.
    virtual_ = (!wrap_ && pos.col == doc_.line(pos.line).size()) ? std::max(0, virtualCols) : 0;
    desiredX_ = -1;
    // selectionChanged also fires when an existing selection collapses, not only when one is
    // extended.
    caretChanged(select || hadSelection);
    ensureCaretVisible();
}

void TextView::caretChanged(bool selectionMoved) {
    // Moving the caret ends the current typing step, so text typed next starts a new undo step.
    doc_.closeTypingStep();
    restartBlink();
    emit caretMoved();
    if (selectionMoved) emit selectionChanged();
}

void TextView::moveVertically(long long rows, bool select) {
    // A kept x survives a run of Up/Down moves. From x=120, passing through a short line and on to
    // a long one lands back at x=120.
    const qreal x = desiredX_ >= 0 ? desiredX_ : caretX();
    const auto [line, row] = stepRows(caret_.line, caretRow(), rows);
    const LineLayout& l = cache_.layout(doc_, line);
    const int unit = l.unitAt(row, x);
    int virtualCols = 0;
    // On the last row at the line end, the gap to x becomes virtual spaces, rounded to the nearest
    // space. With 13 px past the end and 6 px spaces: 13/6 + 0.5 = 2.67, giving 2.
    if (!wrap_ && row == l.rows() - 1 && unit == l.units()) {
        const qreal past = x - l.xOf(unit);
        if (past > 0) virtualCols = int(past / spaceWidth() + 0.5);
    }
    moveCaret(posOfUnit(line, unit), virtualCols, select);
    // This must come after moveCaret, which resets desiredX_ to -1.
    desiredX_ = x;  // the column is kept for the next move up or down
}

void TextView::moveInRow(bool toEnd, bool select) {
    const LineLayout& l = cache_.layout(doc_, caret_.line);
    const int row = caretRow();
    // Home and End go to the ends of the caret's display row, which is part of the line when
    // wrapped.
    moveCaret(posOfUnit(caret_.line, toEnd ? l.rowEnd(row) : l.rowStart(row)), 0, select);
}

void TextView::moveWord(bool forward, bool select) {
    TextPos p = caret_;
    std::string_view line = doc_.line(p.line);
    const auto boundary = [&](std::size_t i) { return isWordBoundary(static_cast<unsigned char>(line[i])); };
    if (forward) {
        // At or past a line end, a forward move goes to the start of the next line. Otherwise it
        // skips the rest of the word and then the separators after it. At the last line's end the
        // caret stays put.
        if (p.col >= line.size()) {
            if (p.line + 1 < doc_.lineCount()) p = {p.line + 1, 0};
        } else {
            while (p.col < line.size() && !boundary(p.col)) ++p.col;
            while (p.col < line.size() && boundary(p.col)) ++p.col;
        }
    } else {
        // Backward mirrors this: at column 0 it goes to the previous line's end. Otherwise it
        // skips separators and then the word before them.
        if (p.col == 0) {
            if (p.line > 0) p = {p.line - 1, doc_.line(p.line - 1).size()};
        } else {
            while (p.col > 0 && boundary(p.col - 1)) --p.col;
            while (p.col > 0 && !boundary(p.col - 1)) --p.col;
        }
    }
    moveCaret(p, 0, select);
}

void TextView::removeColumnSelection() {
    const qreal left = std::min(blockAnchorX_, blockCaretX_), right = std::max(blockAnchorX_, blockCaretX_);
    const std::size_t first = std::min(anchor_.line, caret_.line), last = std::max(anchor_.line, caret_.line);
    // All the per-line removals form one undo group.
    doc_.beginUndoGroup();
    for (std::size_t line = first; line <= last; ++line) {
        const LineLayout& l = cache_.layout(doc_, line);
        const TextPos b = posOfUnit(line, l.unitAt(0, left)), e = posOfUnit(line, l.unitAt(0, right));
        if (b < e) doc_.remove(b, e);
    }
    doc_.endUndoGroup();
    // The caret ends at the left edge on the first line. When that line is shorter than the edge,
    // virtual space reaches it. For example, left at 50 px, a line ending at 38 px and 6 px spaces
    // give 12/6 + 0.5, that is 2 spaces.
    const LineLayout& l = cache_.layout(doc_, first);
    const int unit = l.unitAt(0, left);
    const qreal past = left - l.xOf(unit);
    block_ = false;
    anchor_ = caret_ = posOfUnit(first, unit);
    virtual_ = (unit == l.units() && past > 0) ? int(past / spaceWidth() + 0.5) : 0;
}

void TextView::replaceSelection(const std::string& text, bool typing) {
    if (readOnly_) return;
    // For a column selection, the removal and the insertion share one undo group.
    // removeColumnSelection opens its own group inside it.
    const bool grouped = block_;
    if (grouped) {
        doc_.beginUndoGroup();
        removeColumnSelection();
    }
    const TextRange sel = selection();
    TextPos to = sel.to;
    std::string insert = text;
    // Text typed in virtual space is prefixed with the missing spaces. With virtual_ 3, "x"
    // becomes "   x".
    if (sel.empty() && virtual_ > 0 && !text.empty()) {
        insert = std::string(std::size_t(virtual_), ' ') + text;  // typing past the end fills the gap
    } else if (sel.empty() && overwrite_ && typing && text.find('\n') == std::string::npos) {
        // Overwrite replaces as many characters as are typed, within the line.
        const std::string_view line = doc_.line(to.line);
        // Each lead byte of the typed text consumes one whole character of the line, including its
        // continuation bytes. At the line end the loop stops, so further characters are appended.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (isContinuation(text[i])) continue;
            if (to.col >= line.size()) break;
            ++to.col;
            while (to.col < line.size() && isContinuation(line[to.col])) ++to.col;
        }
    }
    // The caret goes to the end of the inserted text, which replace returns.
    const TextPos end = doc_.replace(sel.from, to, insert, typing);
    if (grouped) doc_.endUndoGroup();
    anchor_ = caret_ = end;
    virtual_ = 0;
    desiredX_ = -1;
    restartBlink();
    emit caretMoved();
    emit selectionChanged();
    ensureCaretVisible();
}

void TextView::typeText(const std::string& text) {
    // Replacing a selection passes typing as false, so overwrite does not apply to it.
    const bool wasMergeable = !hasSelection();
    replaceSelection(text, wasMergeable);
}

void TextView::insertText(const std::string& text) {
    // Ends the open typing step first, so inserted text is a separate undo step from what was
    // typed before.
    doc_.closeTypingStep();
    replaceSelection(text, false);
}

void TextView::deleteSelection() {
    if (readOnly_ || !hasSelection()) return;
    replaceSelection({}, false);
}

void TextView::backspace() {
    if (readOnly_) return;
    if (hasSelection()) return deleteSelection();
    // In virtual space, Backspace only moves the caret one space left; the text is not changed.
    if (virtual_ > 0) return moveCaret(caret_, virtual_ - 1, false);
    if (caret_ == TextPos{}) return;
    TextPos from = caret_;
    // Steps back over one whole UTF-8 character. At column 0 it joins the line to the previous one
    // by removing the line break.
    if (from.col > 0) {
        const std::string_view line = doc_.line(from.line);
        --from.col;
        while (from.col > 0 && isContinuation(line[from.col])) --from.col;
    } else {
        from = {from.line - 1, doc_.line(from.line - 1).size()};
    }
    doc_.remove(from, caret_);
    anchor_ = caret_ = from;
    caretChanged(true);
    ensureCaretVisible();
}

void TextView::deleteForward() {
    if (readOnly_) return;
    if (hasSelection()) return deleteSelection();
    const std::string_view line = doc_.line(caret_.line);
    if (caret_.col < line.size()) {
        // Removes one whole character forward.
        TextPos to{caret_.line, caret_.col + 1};
        while (to.col < line.size() && isContinuation(line[to.col])) ++to.col;
        doc_.remove(caret_, to);
    } else if (caret_.line + 1 < doc_.lineCount()) {
        // Joining from past the end keeps the gap as spaces.
        const TextPos end = doc_.replace(caret_, {caret_.line + 1, 0}, std::string(std::size_t(virtual_), ' '));
        // At a line end, the next line is joined. With virtual_ 2, two spaces are put between the
        // lines, so the joined text starts where the caret was shown.
        anchor_ = caret_ = end;
        virtual_ = 0;
    }
    caretChanged(true);
    ensureCaretVisible();
}

void TextView::cut() {
    if (readOnly_ || !hasSelection()) return;
    // The selection goes to the clipboard before it is deleted.
    copy();
    deleteSelection();
}

void TextView::copy() const {
    if (!hasSelection()) return;
    QGuiApplication::clipboard()->setText(toQString(selectedText()));
}

void TextView::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (readOnly_ || !data || !data->hasText()) return;
    const QString t = data->text();
    const std::string utf8 = toUtf8(t);
    // Clipboard text may carry any line breaks; inside the editor they are "\n".
    std::string text;
    // The lines reported by splitLines are rejoined with "\n", with none after the last, so
    // "a\r\nb" is stored as "a\nb".
    text.reserve(utf8.size());
    bool first = true;
    splitLines(utf8, [&](std::string_view line) {
        if (!first) text.push_back('\n');
        text.append(line);
        first = false;
    });
    doc_.closeTypingStep();
    replaceSelection(text, false);
}

void TextView::selectAll() { setSelection({0, 0}, doc_.endPos()); }

void TextView::undo() {
    // A read-only view refuses undo and redo as well as edits.
    if (!readOnly_ && doc_.canUndo()) afterHistoryStep(doc_.undo());
}

void TextView::redo() {
    if (!readOnly_ && doc_.canRedo()) afterHistoryStep(doc_.redo());
}

void TextView::afterHistoryStep(TextRange changed) {
    block_ = false;
    // The position is clamped, since the range that comes back may reach past the text that is
    // left.
    anchor_ = caret_ = doc_.clamp(changed.to);  // the caret goes to the text that is back
    virtual_ = 0;
    caretChanged(true);
    ensureCaretVisible();
}

void TextView::changeCase(bool upper) {
    if (readOnly_ || !hasSelection()) return;
    // Column case change works line by line inside one undo group. The column selection is kept,
    // so only a repaint follows.
    if (block_) {
        const qreal left = std::min(blockAnchorX_, blockCaretX_), right = std::max(blockAnchorX_, blockCaretX_);
        doc_.beginUndoGroup();
        for (std::size_t line = std::min(anchor_.line, caret_.line); line <= std::max(anchor_.line, caret_.line); ++line) {
            const LineLayout& l = cache_.layout(doc_, line);
            const TextPos b = posOfUnit(line, l.unitAt(0, left)), e = posOfUnit(line, l.unitAt(0, right));
            const std::string t = doc_.text(b, e);
            if (!t.empty()) doc_.replace(b, e, upper ? asciiUpper(t) : asciiLower(t));
        }
        doc_.endUndoGroup();
        viewport()->update();
        return;
    }
    // Only ASCII letters change, so the text keeps its length and stays selected.
    const TextPos anchor = anchor_, caret = caret_;
    const TextRange r = selection();
    const std::string t = doc_.text(r.from, r.to);
    doc_.replace(r.from, r.to, upper ? asciiUpper(t) : asciiLower(t));
    setSelection(anchor, caret);
}

void TextView::upperCase() { changeCase(true); }
void TextView::lowerCase() { changeCase(false); }

void TextView::setOverwriteMode(bool on) {
    // No signal is sent when the mode does not change.
    if (overwrite_ == on) return;
    overwrite_ = on;
    viewport()->update();
    emit overwriteModeChanged(on);
}

void TextView::setReadOnly(bool on) {
    readOnly_ = on;
    // Only the pointer shape follows read-only mode.
    viewport()->setCursor(on ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void TextView::setBookmark(int n, long long line) {
    // Indexes outside 0-9 are ignored. A line of -1 clears the bookmark. The gutter must exist.
    if (n < 0 || n > 9) return;
    bookmarks_[std::size_t(n)] = line;
    gutter_->update();
    emit bookmarksChanged();
}

void TextView::clearBookmarks() {
    // -1 marks every bookmark as unset.
    bookmarks_.fill(-1);
    gutter_->update();
    emit bookmarksChanged();
}

}  // namespace editor::ui
