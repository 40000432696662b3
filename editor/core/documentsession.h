#pragma once
// The editor's document and the operations that bring files into it and
// write it back: New, Open, Open recent, a file from the pane, a drop, a path
// from the command line, Save, Save As, Insert File and the save prompt that
// guards unsaved text. Dialogs, reading and the view are the host's; the
// decisions are made here.
#include "editor/core/linebreaks.h"
#include "editor/core/textencoding.h"
#include "editor/core/textfile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace base { class Prompts; }

namespace editor {

class TextDocument;

// The outcome of reading a file: the text, or an error text (neither: the
// read was cancelled).
struct ReadOutcome {
    std::optional<LoadedText> text;
    std::string error;
};

// What the operations need of the window around them.
class DocumentHost {
public:
    struct FileDialog {
        std::string title;
        std::string filter;    // "Description|patterns|Description|patterns"
        std::string folder;    // empty: the dialog's own default
        std::string fileName;
    };
    struct SaveChoice {
        std::string path;
        bool textFilter = true;  // the "Text Files" filter was selected
    };

    virtual ~DocumentHost() = default;
    virtual std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) = 0;
    virtual std::optional<SaveChoice> chooseFileToSave(const FileDialog& dialog) = 0;
    virtual void beep() = 0;
    // Reads `path` (as a job where the window has one); `done` runs once, on
    // the owner's thread, possibly later.
    virtual void readFile(const std::string& path, std::function<void(ReadOutcome)> done) = 0;
    virtual void addRecent(const std::string& path) = 0;
    virtual void removeRecent(const std::string& path) = 0;
    virtual void clearBookmarks() = 0;
    // Puts text at the caret, replacing the selection.
    virtual void insertAtCaret(const std::string& text) = 0;
    // Name, modified flag or size changed: panels, hint and command states.
    virtual void stateChanged() = 0;
};

class DocumentSession {
public:
    static constexpr const char* kUntitled = "Untitled";

    DocumentSession(TextDocument& doc, DocumentHost& host, base::Prompts& prompts, std::string caption = "Orvo");

    TextDocument& document() { return doc_; }
    const std::string& name() const { return name_; }
    bool untitled() const { return name_ == kUntitled; }
    // The encoding of the last load or save; none before the first.
    std::optional<Encoding> encoding() const { return encoding_; }
    LineBreak lineBreak() const { return lineBreak_; }
    // Size of the file on disk after the last load or save; -1 when it was
    // not found.
    std::int64_t fileSize() const { return fileSize_; }
    // A read for the document is under way: the text must not change.
    bool busy() const { return busy_; }

    // The Open dialog's folder and file name, shared with Save As and Insert File.
    const std::string& openFolder() const { return openFolder_; }
    const std::string& openFileName() const { return openFileName_; }

    // True when the command that asks may go on: the text is unmodified, the
    // user said No, or it was written. Yes that ends without writing (Save As
    // cancelled, overwrite refused, a failed write) stops the command.
    bool savePrompt();
    bool closeQuery() { return savePrompt(); }

    void newDocument();
    void open();
    // A recent entry (already moved to the top of the list by the choice).
    void openRecent(const std::string& path);
    // The first of `paths`, from the file pane or dropped on the editor;
    // false when the save prompt stopped it.
    bool openChosen(const std::vector<std::string>& paths, const std::string& primaryFolder);
    // A command-line argument: true when it names a file, which is loaded
    // (after the file being read now, when there is one: the last one wins).
    bool openPath(const std::string& path);
    bool save();
    bool saveAs();
    void insertFile();
    // When the program gets the focus back: if another program changed the
    // file since it was read or written, the user chooses between reloading
    // it and keeping the text as it is (asked once per change).
    void checkDiskChange();

private:
    void load(const std::string& path);
    bool writeTo(const std::string& path);
    void refreshSize(const std::string& path);

    TextDocument& doc_;
    DocumentHost& host_;
    base::Prompts& prompts_;
    std::string caption_;
    std::string name_ = kUntitled;
    std::optional<Encoding> encoding_;
    LineBreak lineBreak_ = kNewDocumentBreak;
    std::int64_t fileSize_ = 0;
    std::optional<FileStamp> stamp_;  // of the named file as last read or written
    std::string openFolder_, openFileName_;
    bool busy_ = false;
    std::string queued_;  // a command-line file that waits for the read under way
};

}  // namespace editor
