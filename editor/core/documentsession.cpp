/*
 * Runs the editor's file commands against one TextDocument and leaves dialogs, reading and the
 * view to the host. Commands that would replace or re-read the text first check busy_, then ask
 * savePrompt. load starts an asynchronous read through the host. Its callback clears busy_,
 * installs the text with its encoding, line break, size and stamp, and then loads any queued
 * command-line path. writeTo encodes and writes, and on success records the encoding, size and
 * stamp, so checkDiskChange can tell another program's change from our own.
 */
#include "editor/core/documentsession.h"

#include "base/errors.h"
#include "base/pathrules.h"
#include "base/prompts.h"
#include "editor/core/textdocument.h"

#include <sys/stat.h>
#include <utility>

namespace editor {
namespace {

// Filters use the host's "description|patterns" pairs. Open also offers HTML types; Save As and
// Insert File use text only.
constexpr const char* kOpenFilter =
    "Text Files (*.txt)|*.txt|HTML Files (*.htm,*.html.*.xml)|*.htm;*.html;*.xml|All Files (*.*)|*.*";
constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// Any entry stat can see counts, folders included.
bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// Lets openPath refuse folders and missing paths by returning false.
bool isRegularFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

DocumentSession::DocumentSession(TextDocument& doc, DocumentHost& host, base::Prompts& prompts, std::string caption)
    : doc_(doc), host_(host), prompts_(prompts), caption_(std::move(caption)) {}

// Unmodified text passes without a question. Otherwise the user hears a beep and gets a three-way
// choice naming the document.
bool DocumentSession::savePrompt() {
    if (!doc_.modified()) return true;
    host_.beep();
    switch (prompts_.yesNoCancel(caption_, "Text has been modified. Do you want to save?\r\n" + name_)) {
    case base::YesNoCancel::Cancel: return false;
    case base::YesNoCancel::No: return true;
    case base::YesNoCancel::Yes: break;
    }
    // Yes goes on only when the text was really written: the user asked to
    // keep it, so a cancelled Save As must not throw it away.
    return save();
}

// busy_ blocks the command because the read under way replaces the whole document when it
// finishes.
void DocumentSession::newDocument() {
    if (busy_ || !savePrompt()) return;
    host_.clearBookmarks();
    doc_.clear();
    openFileName_.clear();
    name_ = kUntitled;
    lineBreak_ = kNewDocumentBreak;  // the encoding of the last file stays
    fileSize_ = 0;
    stamp_.reset();
    host_.stateChanged();
}

void DocumentSession::open() {
    if (busy_) return;
    // Cleared so the dialog starts in its own default folder.
    openFolder_.clear();
    if (!savePrompt()) return;
    const auto path = host_.chooseFileToOpen({"Open file...", kOpenFilter, openFolder_, openFileName_});
    if (!path) return;
    // The recent entry is added before the read, so a file that then fails to load stays in the
    // list.
    openFileName_ = *path;
    host_.addRecent(*path);
    load(*path);
}

void DocumentSession::openRecent(const std::string& path) {
    if (busy_ || !savePrompt()) return;
    // A missing entry is dropped from the recent list and reported, and the current text is kept.
    if (exists(path)) {
        load(path);
        return;
    }
    host_.removeRecent(path);
    host_.beep();
    prompts_.information(caption_, "Could not find the file:\r\n" + path);
}

// Only the first path is loaded. An empty primaryFolder keeps the folder used so far.
bool DocumentSession::openChosen(const std::vector<std::string>& paths, const std::string& primaryFolder) {
    if (busy_ || paths.empty() || !savePrompt()) return false;
    if (!primaryFolder.empty()) openFolder_ = primaryFolder;
    host_.addRecent(paths.front());
    load(paths.front());
    openFileName_ = paths.front();
    return true;
}

// While a read is running, the path only replaces queued_, so of several arguments the last one is
// loaded next.
bool DocumentSession::openPath(const std::string& path) {
    if (!isRegularFile(path)) return false;
    host_.addRecent(path);
    if (busy_) queued_ = path;
    else load(path);
    return true;
}

// An untitled document goes through Save As, so a cancelled dialog returns false.
bool DocumentSession::save() {
    if (busy_) return false;
    if (untitled()) return saveAs();
    return writeTo(name_);
}

bool DocumentSession::saveAs() {
    if (busy_) return false;
    const auto choice = host_.chooseFileToSave({"Save file as...", kTextFilter, openFolder_, "Untitled.txt"});
    if (!choice) return false;
    std::string path = choice->path;
    // ".txt" is added only under the Text Files filter and only when the name has no extension.
    // For example, "notes" becomes "notes.txt", while "notes.md" stays as it is.
    if (choice->textFilter && base::pathrules::extensionOf(path).empty()) path += ".txt";
    if (exists(path) &&
        !prompts_.yesNo(caption_, "This file already exists:\r\n" + path + "\r\nDo you want to overwrite this file?"))
        return false;
    if (!writeTo(path)) return false;
    // The new name is taken only after the write succeeded.
    name_ = path;
    host_.stateChanged();
    return true;
}

void DocumentSession::insertFile() {
    if (busy_) return;
    const auto path = host_.chooseFileToOpen({"Insert file...", kTextFilter, openFolder_, openFileName_});
    if (!path) return;
    openFileName_ = *path;
    // Set before the read and cleared in the callback, so other commands refuse in between. An
    // empty error with no text means the read was cancelled, and nothing is shown.
    busy_ = true;
    host_.stateChanged();
    host_.readFile(*path, [this, path = *path](ReadOutcome r) {
        busy_ = false;
        host_.stateChanged();  // the text may change again
        if (r.text) host_.insertAtCaret(textForInsert(*r.text));
        else if (!r.error.empty()) prompts_.error(caption_, "Cannot open file:\r\n" + path + "\r\n" + r.error);
    });
}

void DocumentSession::checkDiskChange() {
    // Without a stamp (never read or written, or the stat failed) there is nothing to compare
    // against.
    if (busy_ || untitled() || !stamp_) return;
    const std::optional<FileStamp> now = fileStamp(name_);
    if (!now || *now == *stamp_) return;  // a file that is gone is written again by Save
    // The stamp is stored before the question, so the same change is asked about once, whatever
    // the answer.
    stamp_ = now;
    std::string text = "\r\nThe file has been changed by another program:\r\n" + name_ + "\r\nDo you want to reload it?";
    if (doc_.modified()) text += " Your changes will be lost.";
    if (prompts_.yesNo(caption_, text)) load(name_);
}

// The path is captured by copy because the callback may run after this call returns. On failure
// the old text stays as it was.
void DocumentSession::load(const std::string& path) {
    host_.clearBookmarks();
    busy_ = true;
    host_.stateChanged();
    host_.readFile(path, [this, path](ReadOutcome r) {
        busy_ = false;
        if (r.text) {
            LoadedText& t = *r.text;
            doc_.reset(std::move(t.storage), std::move(t.lines));
            name_ = path;
            encoding_ = t.encoding;
            lineBreak_ = t.lineBreak;
            fileSize_ = std::int64_t(t.fileSize);
            stamp_ = t.stamp;
        } else if (!r.error.empty()) {
            prompts_.error(caption_, "Cannot open file:\r\n" + path + "\r\n" + r.error);
        }
        host_.stateChanged();
        // std::exchange empties queued_ before the nested load, so that load's own callback does
        // not load it again.
        if (!queued_.empty()) load(std::exchange(queued_, {}));
    });
}

bool DocumentSession::writeTo(const std::string& path) {
    // A document that was never loaded or saved is written as UTF-8.
    Encoding encoding = encoding_.value_or(Encoding::Utf8);
    bool lossless = true;
    std::string bytes = encodeDocument(doc_, encoding, lineBreak_, &lossless);
    // Refusing returns false with the text still modified, which savePrompt treats as stop.
    if (!lossless) {
        // Never a silent "?": the user decides whether the file becomes UTF-8.
        if (!prompts_.yesNo(caption_, std::string("\r\nThe text holds characters that ") + encodingName(encoding) +
                                          " cannot store:\r\n" + path + "\r\nDo you want to save it as UTF-8 instead?"))
            return false;
        encoding = Encoding::Utf8;
        bytes = encodeDocument(doc_, encoding, lineBreak_);
    }
    // On a failed write the name, encoding, stamp and modified flag are left unchanged.
    try {
        writeTextFile(path, bytes);
    } catch (const base::IoError& e) {
        prompts_.error(caption_, "Cannot write file:\r\n" + path + "\r\n" + e.reason());
        return false;
    }
    // After a UTF-8 fallback, later saves stay UTF-8.
    encoding_ = encoding;
    doc_.setModified(false);
    refreshSize(path);
    // Refreshing the stamp keeps checkDiskChange from taking our own write for another program's.
    stamp_ = fileStamp(path);
    host_.stateChanged();
    return true;
}

void DocumentSession::refreshSize(const std::string& path) {
    struct stat st{};
    fileSize_ = ::stat(path.c_str(), &st) == 0 ? std::int64_t(st.st_size) : -1;
}

}  // namespace editor
