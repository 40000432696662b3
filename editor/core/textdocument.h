#pragma once
// The editor's text: a list of lines (without their breaks) with edits,
// undo and redo, and the modified flag. Loaded text stays where it was read
// and lines point into it; a line is copied only when it is edited, so a
// large file costs little more than its own size. Positions are line and
// byte offset into that line's UTF-8; edited text uses "\n" between lines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct TextPos {
    std::size_t line = 0;
    std::size_t col = 0;  // bytes into the line
    friend bool operator==(const TextPos&, const TextPos&) = default;
    friend auto operator<=>(const TextPos&, const TextPos&) = default;
};

struct TextRange {
    TextPos from, to;
    bool empty() const { return from == to; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// One line as the document stores it: a view into immutable storage, or one
// of the document's own strings (owned > 0).
struct LineRef {
    const char* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t owned = 0;
};

class TextDocument {
public:
    // Lines [firstLine, firstLine + removedLines) were replaced by
    // [firstLine, firstLine + insertedLines).
    struct Change {
        std::size_t firstLine;
        std::size_t removedLines;
        std::size_t insertedLines;
        bool reset = false;  // the whole text was replaced (a load, New)
    };

    TextDocument();

    // Replaces the whole text with lines that point into `storage` (kept
    // alive by the document); clears undo, redo and the modified flag.
    void reset(std::shared_ptr<const std::string> storage, std::vector<LineRef> lines);
    // One empty line; clears undo, redo and the modified flag.
    void clear();

    std::size_t lineCount() const { return lines_.size(); }
    std::string_view line(std::size_t i) const;
    TextPos endPos() const;
    // A position moved inside the text (line and column clamped).
    TextPos clamp(TextPos p) const;

    // The text between two positions, lines joined with "\n".
    std::string text(TextPos from, TextPos to) const;
    std::string allText() const { return text({}, endPos()); }

    // Replaces [from, to) by `text` ("\n" separates lines) and returns the end
    // of the inserted text. `typing` lets consecutive typed characters undo
    // as one step.
    TextPos replace(TextPos from, TextPos to, std::string_view text, bool typing = false);
    TextPos insert(TextPos at, std::string_view text, bool typing = false) { return replace(at, at, text, typing); }
    void remove(TextPos from, TextPos to) { replace(from, to, {}); }

    // Edits between begin and end undo as one step (nesting allowed).
    void beginUndoGroup();
    void endUndoGroup();
    // Ends the running typing step, so the next typed character starts a new one.
    void closeTypingStep() { mergeable_ = false; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Undo and redo return the text that is back (empty at the place of a
    // removal), for the caret.
    TextRange undo();
    TextRange redo();
    void clearUndo();

    bool modified() const { return modified_; }
    void setModified(bool on);

    // Listeners for every change of the lines and of the modified flag.
    std::vector<std::function<void(const Change&)>> onChange;
    std::vector<std::function<void()>> onModifiedChanged;

private:
    struct Edit {
        TextPos from;
        std::string removed;
        std::string inserted;
        std::uint64_t group;
    };
    TextPos apply(TextPos from, TextPos to, std::string_view text);
    // Takes the newest step off `from`, applies it (backwards for undo) and puts it on `to`.
    TextRange replay(std::vector<Edit>& from, std::vector<Edit>& to, bool backwards);
    LineRef ownedLine(std::string text);
    void release(const LineRef& line);
    void changed(const Change& change);
    static TextPos endOf(TextPos from, std::string_view text);

    std::vector<LineRef> lines_;
    std::vector<std::string> owned_;
    std::vector<std::uint32_t> freeOwned_;
    std::vector<std::shared_ptr<const std::string>> storage_;
    std::vector<Edit> undo_, redo_;
    std::uint64_t nextGroup_ = 1;
    std::uint64_t openGroup_ = 0;
    int groupDepth_ = 0;
    bool mergeable_ = false;
    bool modified_ = false;
};

}  // namespace editor
