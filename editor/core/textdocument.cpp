/*
 * Stores lines as LineRefs that either view immutable shared strings or index the document's own
 * editable strings, and recycles freed slots. replace cuts the range out through apply, records an
 * Edit, and may merge it into the previous typing step or join an open undo group. undo and redo
 * replay whole groups through apply. Every line change reaches the onChange listeners, and every
 * flip of the modified flag reaches onModifiedChanged.
 */
#include "editor/core/textdocument.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace editor {

// Starts with one empty line, so lines_ is never empty, which endPos and clamp rely on.
TextDocument::TextDocument() : lines_(1) {}

// The old count is read first so the Change reports every old line as removed. Owned slots are
// dropped because their indices belong to the old lines.
void TextDocument::reset(std::shared_ptr<const std::string> storage, std::vector<LineRef> lines) {
    const std::size_t old = lines_.size();
    lines_ = std::move(lines);
    if (lines_.empty()) lines_.emplace_back();
    owned_.clear();
    freeOwned_.clear();
    storage_.clear();
    if (storage) storage_.push_back(std::move(storage));
    clearUndo();
    changed({0, old, lines_.size(), true});
    setModified(false);
}

void TextDocument::clear() { reset(nullptr, {}); }

// owned is a one-based index into owned_; zero means the line is a view.
std::string_view TextDocument::line(std::size_t i) const {
    const LineRef& l = lines_[i];
    if (l.owned) return owned_[l.owned - 1];
    return {l.data, l.size};
}

TextPos TextDocument::endPos() const { return {lines_.size() - 1, line(lines_.size() - 1).size()}; }

TextPos TextDocument::clamp(TextPos p) const {
    if (p.line >= lines_.size()) return endPos();
    p.col = std::min(p.col, line(p.line).size());
    return p;
}

// The size counts one byte per line joint but not the last one, hence the +1 in reserve. Example:
// with lines "abcd", "ef" and "gh", going from {0,2} to {2,1} gives 3 + 3 = 6 plus 1, which is 7
// bytes, "cd\nef\ng".
std::string TextDocument::text(TextPos from, TextPos to) const {
    from = clamp(from);
    to = clamp(to);
    if (to < from) std::swap(from, to);
    if (from.line == to.line) return std::string(line(from.line).substr(from.col, to.col - from.col));
    std::size_t size = line(from.line).size() - from.col + to.col;
    for (std::size_t i = from.line + 1; i < to.line; ++i) size += line(i).size() + 1;
    std::string out;
    out.reserve(size + 1);
    out.append(line(from.line).substr(from.col));
    for (std::size_t i = from.line + 1; i < to.line; ++i) {
        out.push_back('\n');
        out.append(line(i));
    }
    out.push_back('\n');
    out.append(line(to.line).substr(0, to.col));
    return out;
}

// Example: "ab" placed at {3,5} ends at {3,7}, and "ab\ncd" ends at {4,2}.
TextPos TextDocument::endOf(TextPos from, std::string_view text) {
    const std::size_t last = text.rfind('\n');
    if (last == std::string_view::npos) return {from.line, from.col + text.size()};
    return {from.line + std::size_t(std::count(text.begin(), text.end(), '\n')), text.size() - last - 1};
}

// Reuses a freed slot when there is one. The length check throws before anything changes.
LineRef TextDocument::ownedLine(std::string text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("line too long");
    std::uint32_t index;
    if (!freeOwned_.empty()) {
        index = freeOwned_.back();
        freeOwned_.pop_back();
        owned_[index] = std::move(text);
    } else {
        index = std::uint32_t(owned_.size());
        owned_.push_back(std::move(text));
    }
    return {nullptr, 0, index + 1};
}

void TextDocument::release(const LineRef& line) {
    if (!line.owned) return;
    // Swapping with an empty string frees the memory, not just the contents.
    std::string().swap(owned_[line.owned - 1]);
    freeOwned_.push_back(line.owned - 1);
}

TextPos TextDocument::apply(TextPos from, TextPos to, std::string_view text) {
    const std::size_t breaks = std::size_t(std::count(text.begin(), text.end(), '\n'));
    // In the no-break, one-line case the line is edited in place if owned; a view line is first
    // copied into a new owned string.
    if (breaks == 0 && from.line == to.line) {
        LineRef& l = lines_[from.line];
        if (l.owned) {
            owned_[l.owned - 1].replace(from.col, to.col - from.col, text);
        } else {
            std::string s(line(from.line).substr(0, from.col));
            s.append(text);
            s.append(line(from.line).substr(to.col));
            l = ownedLine(std::move(s));
        }
        changed({from.line, 1, 1});
        return {from.line, from.col + text.size()};
    }

    // Build every new line before touching the old ones: the text, the prefix
    // and the suffix may all live in strings that are about to go.
    std::vector<LineRef> fresh;
    fresh.reserve(breaks + 1);
    const std::size_t firstBreak = text.find('\n');
    const std::size_t lastBreak = text.rfind('\n');
    std::string firstText(line(from.line).substr(0, from.col));
    firstText.append(text.substr(0, firstBreak));
    std::string lastText;
    const std::size_t suffixSize = line(to.line).size() - to.col;
    if (breaks > 0) {
        lastText.assign(text.substr(lastBreak + 1));
        lastText.append(line(to.line).substr(to.col));
    } else {
        // A multi-line range replaced by text without breaks collapses into one line: prefix,
        // text, suffix.
        firstText.append(line(to.line).substr(to.col));
    }
    std::shared_ptr<const std::string> middle;
    // All middle lines share one immutable string kept in storage_, so the views into it stay
    // valid without a string per line.
    if (breaks > 1) middle = std::make_shared<const std::string>(text.substr(firstBreak + 1, lastBreak - firstBreak - 1));

    // The slots freed here are reused by the ownedLine calls just below. That is why every new
    // string was built before this point.
    for (std::size_t i = from.line; i <= to.line; ++i) release(lines_[i]);
    fresh.push_back(ownedLine(std::move(firstText)));
    if (middle) {
        std::string_view rest(*middle);
        while (true) {
            const std::size_t nl = rest.find('\n');
            const std::string_view part = rest.substr(0, nl);
            if (part.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("line too long");
            fresh.push_back({part.data(), std::uint32_t(part.size()), 0});
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        storage_.push_back(std::move(middle));
    }
    // The end column is the last line's length without the old suffix. For example, "x\nyz" with
    // suffix "q" gives "yzq" and column 2.
    const std::size_t lastCol = breaks > 0 ? lastText.size() - suffixSize : 0;
    if (breaks > 0) fresh.push_back(ownedLine(std::move(lastText)));

    const std::size_t removed = to.line - from.line + 1;
    const auto first = lines_.begin() + std::ptrdiff_t(from.line);
    // Overwrites the lines that both ranges cover, then inserts or erases only the difference.
    const std::size_t common = std::min(removed, fresh.size());
    std::copy(fresh.begin(), fresh.begin() + std::ptrdiff_t(common), first);
    if (fresh.size() > removed) {
        lines_.insert(first + std::ptrdiff_t(common), fresh.begin() + std::ptrdiff_t(common), fresh.end());
    } else if (fresh.size() < removed) {
        lines_.erase(first + std::ptrdiff_t(common), first + std::ptrdiff_t(removed));
    }
    changed({from.line, removed, fresh.size()});
    if (breaks == 0) return {from.line, from.col + text.size()};
    return {from.line + breaks, lastCol};
}

TextPos TextDocument::replace(TextPos from, TextPos to, std::string_view text, bool typing) {
    from = clamp(from);
    to = clamp(to);
    if (to < from) std::swap(from, to);
    std::string removed = this->text(from, to);
    // Removing nothing and inserting nothing leaves no undo step.
    if (removed.empty() && text.empty()) return from;
    const std::string inserted(text);  // `text` may point into a line that changes
    const TextPos end = apply(from, to, inserted);

    const bool oneLine = inserted.find('\n') == std::string::npos;
    Edit* last = undo_.empty() ? nullptr : &undo_.back();
    // Example: typing "a" at {0,0} and then "b" at {0,1} merges, because endOf({0,0}, "a") is
    // {0,1}, giving one step that inserted "ab".
    if (typing && mergeable_ && last && groupDepth_ == 0 && oneLine && last->from.line == from.line &&
        endOf(last->from, last->inserted) == from) {
        last->removed += removed;
        last->inserted += inserted;
    } else {
        // Inside a group every edit shares openGroup_; otherwise each edit gets a new id.
        undo_.push_back({from, std::move(removed), inserted, groupDepth_ ? openGroup_ : nextGroup_++});
    }
    // The next typed character may merge only if this edit could itself be continued.
    mergeable_ = typing && oneLine && groupDepth_ == 0;
    redo_.clear();
    setModified(true);
    return end;
}

void TextDocument::beginUndoGroup() {
    // Only the outermost begin takes a new id; nested ones join it.
    if (groupDepth_++ == 0) openGroup_ = nextGroup_++;
    mergeable_ = false;
}

void TextDocument::endUndoGroup() {
    if (groupDepth_ > 0) --groupDepth_;
}

TextRange TextDocument::undo() { return replay(undo_, redo_, true); }
TextRange TextDocument::redo() { return replay(redo_, undo_, false); }

// Pops every edit with the newest group id, newest first, and swaps the "gone" text at e.from for
// the "again" text. The returned range is that of the last edit applied, which is the group's
// oldest.
TextRange TextDocument::replay(std::vector<Edit>& from, std::vector<Edit>& to, bool backwards) {
    TextRange back;
    if (from.empty()) return back;
    const std::uint64_t group = from.back().group;
    while (!from.empty() && from.back().group == group) {
        Edit e = std::move(from.back());
        from.pop_back();
        const std::string& gone = backwards ? e.inserted : e.removed;
        const std::string& again = backwards ? e.removed : e.inserted;
        apply(e.from, endOf(e.from, gone), again);
        back = {e.from, endOf(e.from, again)};
        to.push_back(std::move(e));
    }
    mergeable_ = false;
    setModified(true);
    return back;
}

void TextDocument::clearUndo() {
    undo_.clear();
    redo_.clear();
    mergeable_ = false;
}

// Listeners run only when the flag actually flips.
void TextDocument::setModified(bool on) {
    if (modified_ == on) return;
    modified_ = on;
    for (auto& f : onModifiedChanged) f();
}

void TextDocument::changed(const Change& change) {
    for (auto& f : onChange) f(change);
}

}  // namespace editor
