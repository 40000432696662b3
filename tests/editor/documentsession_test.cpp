// The document operations: the save prompt and its mend for a cancelled
// Save As, Save As naming, the encodings a document is written in, recent
// files, loads that fail and a save that cannot write.
#include "editor/core/documentsession.h"
#include "editor/core/textdocument.h"
#include "tests/editor/asnobody.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"

#include "base/errors.h"

#include <deque>
#include <utility>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace editor;
using base::YesNoCancel;
using testsupport::FakePrompts;
using testsupport::TempDir;

namespace {

// Dialog answers from a script, reads done at once, everything recorded.
class ScriptedHost : public DocumentHost {
public:
    // Each dialog takes the next queued answer, and nullopt plays the user cancelling the dialog.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<SaveChoice>> saveAnswers;
    // Every dialog's parameters are recorded, so tests can check titles, filters, preset names and
    // folders.
    std::vector<FileDialog> openDialogs, saveDialogs;
    // addRecent first removes any equal entry, so a path appears at most once and a reopened path
    // moves to the front.
    std::vector<std::string> recent;  // newest first
    std::vector<std::string> inserted;
    int beeps = 0, bookmarkClears = 0, stateChanges = 0;

    std::optional<std::string> chooseFileToOpen(const FileDialog& d) override {
        openDialogs.push_back(d);
        return take(openAnswers);
    }
    std::optional<SaveChoice> chooseFileToSave(const FileDialog& d) override {
        saveDialogs.push_back(d);
        return take(saveAnswers);
    }
    void beep() override { ++beeps; }
    // With deferReads, reads wait until finishReads(), as a job's would.
    bool deferReads = false;
    // Each waiting read reruns readFile with deferral switched off.
    std::vector<std::function<void()>> waitingReads;
    // Runs the waiting reads in the order they were queued. Each is taken off the queue before it
    // runs, so a read that queues another is still picked up by the loop.
    void finishReads() {
        while (!waitingReads.empty()) {
            auto next = std::move(waitingReads.front());
            waitingReads.erase(waitingReads.begin());
            next();
        }
    }
    void readFile(const std::string& path, std::function<void(ReadOutcome)> done) override {
        if (deferReads) {
            // path and done are captured by value so they outlive this call. deferReads is cleared
            // so the inner call reads at once instead of queuing again, and it is set back to true
            // afterwards.
            waitingReads.push_back([this, path, done] {
                deferReads = false;
                readFile(path, done);
                deferReads = true;
            });
            return;
        }
        // On success the outcome holds the text; on an IoError it holds the error's reason
        // instead. When reads are not deferred, done runs before readFile returns.
        ReadOutcome r;
        try {
            r.text = readTextFile(path);
        } catch (const base::IoError& e) {
            r.error = e.reason();
        }
        done(std::move(r));
    }
    void addRecent(const std::string& path) override {
        removeRecent(path);
        recent.insert(recent.begin(), path);
    }
    void removeRecent(const std::string& path) override { std::erase(recent, path); }
    void clearBookmarks() override { ++bookmarkClears; }
    void insertAtCaret(const std::string& text) override { inserted.push_back(text); }
    void stateChanged() override { ++stateChanges; }

private:
    // An empty queue means the session opened a dialog the test did not expect. That is recorded
    // as a non-fatal failure and answered as if cancelled.
    template <class T>
    static std::optional<T> take(std::deque<std::optional<T>>& q) {
        if (q.empty()) {
            ADD_FAILURE() << "unscripted dialog";
            return std::nullopt;
        }
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

struct SessionTest : ::testing::Test {
    TempDir dir;
    TextDocument doc;
    ScriptedHost host;
    FakePrompts prompts;
    // Declared last, because members are initialised in declaration order and the session refers
    // to doc, host and prompts.
    DocumentSession session{doc, host, prompts};

    // Appends at the document's end; the tests rely on this leaving the document modified.
    void type(const std::string& text) { doc.insert(doc.endPos(), text, true); }
    // The question asked before modified text is dropped: a fixed sentence, CRLF, and then the
    // document's name.
    const std::string modifiedQuestion(const std::string& name) {
        return "Text has been modified. Do you want to save?\r\n" + name;
    }
};

}  // namespace

// Cancel returns false and keeps the edits, No returns true without writing, and Yes writes the
// file and clears the modified flag. Each of the three asks the same question with one beep, which
// makes three beeps.
TEST_F(SessionTest, SavePromptAnswers) {
    // Unmodified: no question at all.
    EXPECT_TRUE(session.savePrompt());
    EXPECT_TRUE(prompts.asked().empty());

    const std::string path = dir.write("doc.txt", "old");
    // deferReads is off, so open loads the file before it returns.
    host.openAnswers.push_back(path);
    session.open();
    type(" new");

    prompts.script(YesNoCancel::Cancel);
    EXPECT_FALSE(session.savePrompt());
    EXPECT_TRUE(doc.modified());
    prompts.script(YesNoCancel::No);
    EXPECT_TRUE(session.savePrompt());
    EXPECT_EQ(TempDir::read(path), "old");
    prompts.script(YesNoCancel::Yes);
    EXPECT_TRUE(session.savePrompt());
    EXPECT_EQ(TempDir::read(path), "old new");
    EXPECT_FALSE(doc.modified());

    EXPECT_EQ(prompts.texts(), std::vector<std::string>(3, modifiedQuestion(path)));
    EXPECT_EQ(prompts.asked()[0].kind, "yesNoCancel");
    EXPECT_EQ(host.beeps, 3);
}

TEST_F(SessionTest, YesOnUntitledTextStopsUnlessItIsWritten) {
    type("precious");
    const std::string existing = dir.write("there.txt", "keep");

    // Save As cancelled: the command that asked does not go on, the text stays.
    prompts.script(YesNoCancel::Yes);
    host.saveAnswers.push_back(std::nullopt);
    // Yes on untitled text leads to a Save As dialog. Cancelling it makes closeQuery return false,
    // and the dialog was preset to "Untitled.txt".
    EXPECT_FALSE(session.closeQuery());
    ASSERT_EQ(host.saveDialogs.size(), 1u);
    EXPECT_EQ(host.saveDialogs[0].fileName, "Untitled.txt");
    EXPECT_EQ(host.saveDialogs[0].title, "Save file as...");
    EXPECT_EQ(host.saveDialogs[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

    // No to the overwrite question: same.
    prompts.script(YesNoCancel::Yes);
    host.saveAnswers.push_back(DocumentHost::SaveChoice{existing, true});
    // This answers No to the overwrite question, so newDocument stops and the text stays.
    prompts.script(false);
    session.newDocument();
    EXPECT_EQ(doc.allText(), "precious");
    EXPECT_EQ(TempDir::read(existing), "keep");

    // Written: the command goes on.
    prompts.script(YesNoCancel::Yes);
    // The name "new" has no extension and the text filter is chosen, so ".txt" is added. The
    // document then starts over as Untitled.
    host.saveAnswers.push_back(DocumentHost::SaveChoice{dir.file("new"), true});
    session.newDocument();
    EXPECT_EQ(TempDir::read(dir.file("new.txt")), "precious");
    EXPECT_EQ(doc.allText(), "");
    EXPECT_EQ(session.name(), "Untitled");
    // Every scripted answer was used, so no question was skipped.
    EXPECT_EQ(prompts.unanswered(), 0u);
}

TEST_F(SessionTest, SaveAsNamesTheFile) {
    const std::string existing = dir.write("exists.txt", "old");
    struct Case {
        const char* name;
        DocumentHost::SaveChoice choice;
        std::optional<bool> overwrite;  // the answer to the overwrite question, when asked
        std::string savedAs;            // empty: nothing written
    };
    // The overwrite question is asked only for an existing target. An empty savedAs means saveAs
    // returns false, and the name and the old file stay as they were.
    const Case cases[] = {
        {"no extension with the text filter", {dir.file("plain"), true}, {}, dir.file("plain.txt")},
        {"no extension with All Files", {dir.file("Makefile"), false}, {}, dir.file("Makefile")},
        {"any extension is kept", {dir.file("page.html"), true}, {}, dir.file("page.html")},
        {"existing file, No", {existing, true}, false, ""},
        {"existing file, Yes", {existing, true}, true, existing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh modified text, so saveAs always has something to write.
        doc.clear();
        type("text");
        host.saveAnswers.push_back(c.choice);
        if (c.overwrite) prompts.script(*c.overwrite);
        const std::string before = session.name();
        EXPECT_EQ(session.saveAs(), !c.savedAs.empty());
        if (c.savedAs.empty()) {
            EXPECT_EQ(session.name(), before);
            EXPECT_EQ(TempDir::read(existing), "old");
            EXPECT_EQ(prompts.asked().back().text,
                      "This file already exists:\r\n" + existing + "\r\nDo you want to overwrite this file?");
        } else {
            EXPECT_EQ(session.name(), c.savedAs);
            EXPECT_EQ(TempDir::read(c.savedAs), "text");
            EXPECT_FALSE(doc.modified());
        }
    }
    EXPECT_TRUE(host.recent.empty());  // Save As does not add to the recent files
}

// The file opens as UTF-16LE with a BOM and CRLF breaks. After newDocument the encoding stays, but
// the new text is written with LF only: the BOM plus three two-byte units makes 8 bytes.
TEST_F(SessionTest, NewKeepsTheEncodingAndTakesTheNewDocumentBreak) {
    const std::string path = dir.write("wide.txt", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 8));
    host.openAnswers.push_back(path);
    session.open();
    EXPECT_EQ(session.encoding(), Encoding::Utf16LE);
    session.newDocument();
    // newDocument opens no dialog; the only one was the open above.
    EXPECT_EQ(host.openDialogs.size(), 1u);
    type("x\ny");
    host.saveAnswers.push_back(DocumentHost::SaveChoice{dir.file("out.txt"), true});
    // The document is untitled, so save goes through the Save As dialog.
    ASSERT_TRUE(session.save());
    EXPECT_EQ(TempDir::read(dir.file("out.txt")), std::string("\xFF\xFE" "x\0\n\0y\0", 8));
    EXPECT_EQ(session.fileSize(), 8);
}

TEST_F(SessionTest, FirstDocumentIsUtf8WithLineFeeds) {
    type("gr\xC3\xBC\xC3\x9F" "e\nline");
    host.saveAnswers.push_back(DocumentHost::SaveChoice{dir.file("first.txt"), true});
    ASSERT_TRUE(session.save());
    // With nothing loaded before, the text is written as plain UTF-8 with no BOM and its line
    // feeds unchanged.
    EXPECT_EQ(TempDir::read(dir.file("first.txt")), "gr\xC3\xBC\xC3\x9F" "e\nline");
}

TEST_F(SessionTest, CharactersTheCodePageCannotHoldAreNeverSilentlyLost) {
    const std::string path = dir.write("ansi.txt", "caf\xE9");
    host.openAnswers.push_back(path);
    session.open();
    // The loaded bytes are taken as Ansi, as the assert requires.
    ASSERT_EQ(session.encoding(), Encoding::Ansi);
    type(" \xE6\x97\xA5");

    prompts.script(false);
    // No to the UTF-8 question leaves the file as it was and the document modified.
    EXPECT_FALSE(session.save());
    EXPECT_EQ(TempDir::read(path), "caf\xE9");
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(prompts.asked().back().text, "\r\nThe text holds characters that Windows-1252 cannot store:\r\n" + path +
                                               "\r\nDo you want to save it as UTF-8 instead?");

    prompts.script(true);
    // Yes writes the whole text, the old part included, as UTF-8, and the session's encoding
    // switches to it.
    EXPECT_TRUE(session.save());
    EXPECT_EQ(TempDir::read(path), "caf\xC3\xA9 \xE6\x97\xA5");
    EXPECT_EQ(session.encoding(), Encoding::Utf8);
}

TEST_F(SessionTest, RecentFilesAndAMissingEntry) {
    const std::string a = dir.write("a.txt", "A"), b = dir.write("b.txt", "B");
    host.openAnswers.push_back(a);
    session.open();
    host.openAnswers.push_back(b);
    session.open();
    // The recent list is newest first, and the second open dialog is preset to the file opened
    // before.
    EXPECT_EQ(host.recent, (std::vector<std::string>{b, a}));
    EXPECT_EQ(host.openDialogs[1].title, "Open file...");
    EXPECT_EQ(host.openDialogs[1].fileName, a);
    EXPECT_EQ(host.openDialogs[1].filter,
              "Text Files (*.txt)|*.txt|HTML Files (*.htm,*.html.*.xml)|*.htm;*.html;*.xml|All Files (*.*)|*.*");

    session.openRecent(a);
    EXPECT_EQ(session.name(), a);
    EXPECT_EQ(doc.allText(), "A");

    ::unlink(b.c_str());
    type("changed");
    prompts.script(YesNoCancel::No);
    const int beeps = host.beeps;
    // The text was modified, so the save prompt (answered No) comes first. Then the missing file
    // is reported, its entry is dropped, and the loaded document stays a.
    session.openRecent(b);
    EXPECT_EQ(host.recent, (std::vector<std::string>{a}));
    EXPECT_EQ(prompts.asked().back().kind, "information");
    EXPECT_EQ(prompts.asked().back().text, "Could not find the file:\r\n" + b);
    EXPECT_EQ(host.beeps, beeps + 2);  // the prompt's and the message's
    EXPECT_EQ(session.name(), a);
}

TEST_F(SessionTest, DroppedFilesLoadTheFirstAndSetTheDialogFolder) {
    const std::string one = dir.write("one.txt", "1"), two = dir.write("two.txt", "2");
    EXPECT_TRUE(session.openChosen({one, two, dir.file("three")}, "/some/folder"));
    EXPECT_EQ(doc.allText(), "1");
    EXPECT_EQ(host.recent, std::vector<std::string>{one});
    EXPECT_EQ(session.openFileName(), one);

    // A Cancel in an earlier prompt does not block the next drop.
    type("x");
    // Cancel stops this drop and returns false, but leaves nothing that blocks the next one.
    prompts.script(YesNoCancel::Cancel);
    EXPECT_FALSE(session.openChosen({two}, ""));
    prompts.script(YesNoCancel::No);
    EXPECT_TRUE(session.openChosen({two}, ""));
    EXPECT_EQ(doc.allText(), "2");

    host.saveAnswers.push_back(std::nullopt);
    session.saveAs();
    EXPECT_EQ(host.saveDialogs.back().folder, "/some/folder");
}

TEST_F(SessionTest, CommandLinePathsOpenOnlyRegularFiles) {
    const std::string file = dir.write("arg.txt", "from the command line");
    EXPECT_FALSE(session.openPath(dir.path()));
    EXPECT_FALSE(session.openPath(dir.file("missing.txt")));
    EXPECT_TRUE(session.openPath(file));
    EXPECT_EQ(session.name(), file);
    // 21 is the byte count of "from the command line".
    EXPECT_EQ(session.fileSize(), 21);
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(host.recent, std::vector<std::string>{file});
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(SessionTest, AFailedLoadLeavesTheDocumentAsItWas) {
    type("mine");
    const int clears = host.bookmarkClears;
    const std::string folder = dir.mkdir("sub");
    prompts.script(YesNoCancel::No);
    // openChosen still returns true although the load fails. The failure is shown as an error
    // carrying its reason, and the text and name stay as they were.
    EXPECT_TRUE(session.openChosen({folder}, ""));
    EXPECT_EQ(prompts.asked().back().kind, "error");
    EXPECT_EQ(prompts.asked().back().text, "Cannot open file:\r\n" + folder + "\r\nnot a regular file");
    EXPECT_EQ(doc.allText(), "mine");
    EXPECT_EQ(session.name(), "Untitled");
    EXPECT_EQ(host.bookmarkClears, clears + 1);  // cleared before the load, as the steps say
    EXPECT_FALSE(session.busy());
}

// The CRLF break becomes LF and a break is added after the last line. The name and the recent list
// are left alone.
TEST_F(SessionTest, InsertFileGivesTheLinesWithABreakAfterEach) {
    const std::string path = dir.write("two.txt", "first\r\nsecond");
    host.openAnswers.push_back(path);
    session.insertFile();
    EXPECT_EQ(host.openDialogs[0].title, "Insert file...");
    EXPECT_EQ(host.openDialogs[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(host.inserted, std::vector<std::string>{"first\nsecond\n"});
    EXPECT_EQ(session.name(), "Untitled");
    EXPECT_TRUE(host.recent.empty());
}

TEST_F(SessionTest, ASaveThatCannotWriteKeepsTheOldFileAndTheText) {
    // The parent must stay enterable for nobody, so that the write is refused by the read-only
    // folder and not by the path leading to it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.mkdir("ro");
    const std::string path = dir.write("ro/file.txt", "on disk");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    host.openAnswers.push_back(path);
    session.open();
    type(", edited");
    // The folder becomes read-only only after the open, so the load itself still works.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // Under root this check runs in a forked child, so its results come back only through the
    // lambda's return value. The error text must carry a reason after the path.
    EXPECT_TRUE(editortest::runAsNobody([&] {
        const bool saved = session.save();
        const auto asked = prompts.asked();
        return !saved && doc.modified() && doc.allText() == "on disk, edited" && !asked.empty() &&
               asked.back().kind == "error" &&
               asked.back().text.starts_with("Cannot write file:\r\n" + path + "\r\n") &&
               asked.back().text.size() > ("Cannot write file:\r\n" + path + "\r\n").size();
    }));
    // Checked in this process after the save attempt: the file on disk is unchanged.
    EXPECT_EQ(TempDir::read(path), "on disk");
    ::chmod(folder.c_str(), 0755);
}

TEST_F(SessionTest, AFileChangedByAnotherProgramIsReloadedOrKeptOnRequest) {
    const std::string path = dir.write("watched.txt", "first");
    host.openAnswers.push_back(path);
    session.open();
    // Right after the open there is no change, so nothing is asked.
    session.checkDiskChange();
    EXPECT_TRUE(prompts.asked().empty());  // nothing changed

    dir.write("watched.txt", "second version");
    prompts.script(false);
    session.checkDiskChange();
    EXPECT_EQ(doc.allText(), "first");
    EXPECT_EQ(prompts.asked().back().text,
              "\r\nThe file has been changed by another program:\r\n" + path + "\r\nDo you want to reload it?");
    // A change that was refused is not asked about again.
    session.checkDiskChange();  // the same change is asked about once
    EXPECT_EQ(prompts.asked().size(), 1u);

    dir.write("watched.txt", "third");
    type(" mine");
    prompts.script(true);
    session.checkDiskChange();
    // With local edits the question warns that they will be lost; Yes reloads the file and clears
    // the modified flag.
    EXPECT_EQ(prompts.asked().back().text, "\r\nThe file has been changed by another program:\r\n" + path +
                                               "\r\nDo you want to reload it? Your changes will be lost.");
    EXPECT_EQ(doc.allText(), "third");
    EXPECT_FALSE(doc.modified());

    // Our own save is no change by another program.
    type("!");
    ASSERT_TRUE(session.save());
    session.checkDiskChange();
    // Still two questions, so the session did not count its own write as a change by another
    // program.
    EXPECT_EQ(prompts.asked().size(), 2u);
}

TEST_F(SessionTest, TwoCommandLineFilesBothEnterTheRecentListAndTheLastStaysLoaded) {
    const std::string first = dir.write("first.txt", "1"), second = dir.write("second.txt", "2");
    // Reads wait for finishReads, so openPath returns while the session is still busy.
    host.deferReads = true;
    EXPECT_TRUE(session.openPath(first));
    EXPECT_TRUE(session.busy());
    // A second open while the first is still busy is accepted. After both reads finish, both are
    // in the recent list, the second one newest and loaded.
    EXPECT_TRUE(session.openPath(second));
    host.finishReads();
    EXPECT_FALSE(session.busy());
    EXPECT_EQ(session.name(), second);
    EXPECT_EQ(doc.allText(), "2");
    EXPECT_EQ(host.recent, (std::vector<std::string>{second, first}));
}
