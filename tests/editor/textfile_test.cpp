// Reading and writing the editor's files: encodings, line breaks, byte-exact
// round trips, refusals and the atomic save.
#include "base/errors.h"
#include "base/job.h"
#include "editor/core/textdocument.h"
#include "editor/core/textfile.h"
#include "tests/editor/asnobody.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace editor;
using testsupport::TempDir;

namespace {

// Bytes of UTF-16 text, built here independently of the code under test.
std::string utf16Bytes(std::u16string_view units, bool big) {
    // Splits each 16-bit unit into its two bytes, high byte first for big-endian. The unit for 'A'
    // becomes "\0A" big-endian and "A\0" little-endian. The byte-order mark is added separately
    // from each case.
    std::string out;
    for (char16_t u : units) {
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

std::vector<std::string> linesOf(const TextDocument& doc) {
    std::vector<std::string> out;
    for (size_t i = 0; i < doc.lineCount(); ++i) out.emplace_back(doc.line(i));
    return out;
}

// Moves the loaded storage and line list into a fresh document, so lines can be compared and
// edited as the editor would.
TextDocument documentOf(LoadedText t) {
    TextDocument doc;
    doc.reset(std::move(t.storage), std::move(t.lines));
    return doc;
}

struct Style {
    const char* name;
    LineBreak lineBreak;
    const char* ascii;  // the break as ASCII characters
};
const Style kStyles[] = {{"CRLF", LineBreak::CrLf, "\r\n"},
                         {"LF", LineBreak::Lf, "\n"},
                         {"CR", LineBreak::Cr, "\r"},
                         {"LFCR", LineBreak::LfCr, "\n\r"}};

// One encoding under test: the optional byte-order mark, each line's bytes as stored in the file,
// the same lines as UTF-8 in the document, and the width and byte order used when break characters
// are written.
struct EncodingCase {
    const char* name;
    Encoding encoding;
    std::string mark;
    std::vector<std::string> lines;  // in the file's encoding
    std::vector<std::string> text;   // as the editor holds them (UTF-8)
    int unit;                        // bytes per unit of a break character
    bool big;
};

// The text column must map back to exactly the bytes in the lines column, because the round trip
// below compares the written bytes with the file. The ansi case includes bytes that are not valid
// UTF-8 and a NUL inside a line.
std::vector<EncodingCase> encodingCases() {
    return {
        {"utf8", Encoding::Utf8, "", {"gr\xC3\xBC\xC3\x9F" "e", "\xE2\x82\xAC 5", "  trailing \t"},
         {"gr\xC3\xBC\xC3\x9F" "e", "\xE2\x82\xAC 5", "  trailing \t"}, 1, false},
        {"utf8-bom", Encoding::Utf8Bom, "\xEF\xBB\xBF", {"caf\xC3\xA9", "", "\xF0\x9F\x98\x80"},
         {"caf\xC3\xA9", "", "\xF0\x9F\x98\x80"}, 1, false},
        // Not valid UTF-8: Windows-1252, including bytes the code page leaves undefined.
        {"ansi", Encoding::Ansi, "", {"caf\xE9", "\x80\x81\x8D\x8F\x90\x9D\xFF", std::string("nul\0x", 5)},
         {"caf\xC3\xA9", "\xE2\x82\xAC\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC3\xBF", std::string("nul\0x", 5)}, 1,
         false},
        {"utf16le", Encoding::Utf16LE, "\xFF\xFE",
         {utf16Bytes(u"gr\u00FC\u00DFe", false), utf16Bytes(u"\U0001F600 smile", false),
          utf16Bytes(std::u16string(1, char16_t(0xD800)) + u"lone", false)},
         {"gr\xC3\xBC\xC3\x9F" "e", "\xF0\x9F\x98\x80 smile", "\xED\xA0\x80lone"}, 2, false},
        {"utf16be", Encoding::Utf16BE, "\xFE\xFF", {utf16Bytes(u"\u20AC", true), utf16Bytes(u"", true)},
         {"\xE2\x82\xAC", ""}, 2, true},
    };
}

// Widens each ASCII break character to one code unit of the case's width. For example, "\r\n" in
// little-endian UTF-16 becomes "\r\0\n\0".
std::string breakBytes(const EncodingCase& c, const char* ascii) {
    std::string out;
    for (const char* p = ascii; *p; ++p) {
        if (c.unit == 1) out += *p;
        else out += c.big ? std::string{'\0', *p} : std::string{*p, '\0'};
    }
    return out;
}

}  // namespace

// Every encoding with every break style, with and without a final break:
// read, change a character and change it back, write: the same bytes.
TEST(TextFileTest, EveryEncodingAndBreakStyleRoundTripsByteForByte) {
    // Five encodings, four break styles and two final-break choices give 40 files, each written
    // over the same path.
    TempDir dir;
    for (const EncodingCase& c : encodingCases()) {
        for (const Style& s : kStyles) {
            for (bool finalBreak : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " " + s.name + (finalBreak ? " final break" : ""));
                std::string bytes = c.mark;
                for (size_t i = 0; i < c.lines.size(); ++i) {
                    if (i > 0) bytes += breakBytes(c, s.ascii);
                    bytes += c.lines[i];
                }
                // A final break adds an empty last line to the expected lines, so "a\nb\n" loads
                // as "a", "b", "".
                if (finalBreak) bytes += breakBytes(c, s.ascii);
                const std::string path = dir.write("f.txt", bytes);

                LoadedText t = readTextFile(path);
                EXPECT_EQ(t.encoding, c.encoding);
                EXPECT_EQ(t.lineBreak, s.lineBreak);
                EXPECT_EQ(t.fileSize, bytes.size());
                TextDocument doc = documentOf(std::move(t));
                std::vector<std::string> expected = c.text;
                if (finalBreak) expected.emplace_back();
                EXPECT_EQ(linesOf(doc), expected);

                const std::string first(doc.line(0).substr(0, 1));
                doc.replace({0, 0}, {0, first.size()}, "X");
                doc.replace({0, 0}, {0, 1}, first);
                bool lossless = false;
                const std::string written = encodeDocument(doc, c.encoding, s.lineBreak, &lossless);
                EXPECT_TRUE(lossless);
                EXPECT_EQ(written, bytes);
                // Writing the encoded bytes and reading the file back shows that writeTextFile
                // itself adds or drops nothing.
                writeTextFile(path, written);
                EXPECT_EQ(TempDir::read(path), bytes);
            }
        }
    }
}

TEST(TextFileTest, AllBytesOfWindows1252SurviveExceptTheBreaks) {
    TempDir dir;
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') bytes += char(b);
    LoadedText t = readTextFile(dir.write("all.bin", bytes));
    EXPECT_EQ(t.encoding, Encoding::Ansi);
    ASSERT_EQ(t.lines.size(), 1u);
    // A single line has no break to write, so the LF style chosen here does not affect the output.
    EXPECT_EQ(encodeDocument(documentOf(std::move(t)), Encoding::Ansi, LineBreak::Lf), bytes);
}

TEST(TextFileTest, BreakRulesAndTheBreakAFileIsSavedWith) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        LineBreak saved;
    };
    // The first break in the file decides the style used for saving, and a file without breaks
    // saves with LF. CR LF and LF CR each count as one break. In "CR then LF CR", the first pair
    // is CR LF, which leaves a lone CR ending an empty line: "a", "", "b".
    const Case cases[] = {
        {"empty file", "", {""}, LineBreak::Lf},
        {"no break at all", "one line", {"one line"}, LineBreak::Lf},
        {"mixed: the first break wins", "a\nb\r\nc\rd", {"a", "b", "c", "d"}, LineBreak::Lf},
        {"CR LF is one break", "a\r\n\r\nb", {"a", "", "b"}, LineBreak::CrLf},
        {"LF CR is one break", "a\n\rb\n\r", {"a", "b", ""}, LineBreak::LfCr},
        {"CR then LF CR", "a\r\n\rb", {"a", "", "b"}, LineBreak::CrLf},
        {"lone CRs", "a\r\rb", {"a", "", "b"}, LineBreak::Cr},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedText t = readTextFile(dir.write("f.txt", c.bytes));
        EXPECT_EQ(t.lineBreak, c.saved);
        EXPECT_EQ(linesOf(documentOf(std::move(t))), c.lines);
    }
}

TEST(TextFileTest, ExecutableScriptStaysRunnableAfterAnEdit) {
    TempDir dir;
    const std::string path = dir.write("run.sh", "#!/bin/sh\necho one\n");
    // Mode 0750 gives the owner rwx and the group r-x. After saving, the file must keep the same
    // bits, and the shell must still run it with exit status 0.
    ASSERT_EQ(::chmod(path.c_str(), 0750), 0);
    LoadedText t = readTextFile(path);
    const LineBreak br = t.lineBreak;
    TextDocument doc = documentOf(std::move(t));
    doc.replace({1, 5}, {1, 8}, "two");
    writeTextFile(path, encodeDocument(doc, Encoding::Utf8, br));

    EXPECT_EQ(TempDir::read(path), "#!/bin/sh\necho two\n");
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask keeps the permission bits plus setuid, setgid and sticky, and leaves out the
    // file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(std::system((path + " >/dev/null").c_str()), 0);
}

TEST(TextFileTest, WritingThroughALinkKeepsTheLink) {
    TempDir dir;
    const std::string target = dir.write("real.txt", "old");
    const std::string link = dir.file("link.txt");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // Writing through the link must change the target's content and leave the link itself a
    // symbolic link. This is checked with lstat, which does not follow the link.
    writeTextFile(link, "new");
    struct stat st{};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(TempDir::read(target), "new");
}

TEST(TextFileTest, FailedWriteInAReadOnlyFolderKeepsTheOldFile) {
    TempDir dir;
    // The top directory is opened to others so the unprivileged user can reach the folder. The
    // folder is then made 0555 and the file 0644, so that user can neither change the file nor
    // create any entry in the folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.mkdir("ro");
    const std::string path = dir.write("ro/keep.txt", "old text\n");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // runAsNobody returns the lambda's result. It is true only when writeTextFile throws IoError
    // carrying a reason, and false if the write succeeds.
    EXPECT_TRUE(editortest::runAsNobody([&] {
        try {
            writeTextFile(path, "new text\n");
            return false;
        } catch (const base::IoError& e) {
            return !e.reason().empty();
        }
    }));
    // The old content must survive the failed save byte for byte.
    EXPECT_EQ(TempDir::read(path), "old text\n");
    EXPECT_EQ(testsupport::entriesStartingWith(folder, "").size(), 1u);  // no temporary file left
    ::chmod(folder.c_str(), 0755);
}

TEST(TextFileTest, RefusalsNameTheReason) {
    TempDir dir;
    const std::string file = dir.write("big.txt", std::string(1000, 'x'));
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::optional<uint64_t> memory;
        std::string reason;
    };
    // The memory limit is compared with the file size: a limit of 999 refuses the 1000-byte file
    // with the system's ENOMEM text, while the limit of 1000 below accepts it. Opening a FIFO for
    // reading waits for a writer, so the FIFO case would hang unless the reader refused it as not
    // a regular file.
    const Case cases[] = {
        {"larger than the memory available", file, 999, "Cannot allocate memory"},
        {"missing", dir.file("none.txt"), std::nullopt, "No such file or directory"},
        {"a folder", dir.path(), std::nullopt, "not a regular file"},
        {"a FIFO never blocks the read", fifo, std::nullopt, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readTextFile(c.path, nullptr, c.memory);
            ADD_FAILURE() << "read succeeded";
        } catch (const base::IoError& e) {
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
    EXPECT_EQ(readTextFile(file, nullptr, 1000).fileSize, 1000u);
}

namespace {
// A job context for the reader. cancelled() reports the flag, every progress call is recorded as a
// (done, total) pair, posted calls run at once on the calling thread, and prompts go to a
// NoPrompts object.
class CountingJob : public base::JobContext {
public:
    bool cancelled() const override { return cancel; }
    void progress(uint64_t done, uint64_t total) override { reports.emplace_back(done, total); }
    void post(std::function<void()> call) override { call(); }
    base::Prompts& prompts() override { return none; }
    bool cancel = false;
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    base::NoPrompts none;
};
}  // namespace

TEST(TextFileTest, ReadReportsProgressAndStopsWhenCancelled) {
    TempDir dir;
    // 9 << 20 is 9 MiB of 'a'. The reader must report progress at least three times and end with
    // done equal to total.
    const std::string path = dir.write("big.txt", std::string(9 << 20, 'a'));
    CountingJob job;
    readTextFile(path, &job);
    ASSERT_GE(job.reports.size(), 3u);
    EXPECT_EQ(job.reports.back(), std::make_pair(uint64_t(9 << 20), uint64_t(9 << 20)));

    CountingJob cancelled;
    // With the flag set before the call, the read must stop by throwing JobCancelled instead of
    // returning text.
    cancelled.cancel = true;
    EXPECT_THROW(readTextFile(path, &cancelled), base::JobCancelled);
}

TEST(TextFileTest, InsertedFileTextEndsEveryLineWithABreak) {
    TempDir dir;
    // Text inserted from a file has its breaks turned into LF, with a break after every line:
    // "one\r\ntwo" gives "one\ntwo\n". An empty file gives an empty string, and a file holding a
    // single "\n" gives just "\n", not two breaks.
    EXPECT_EQ(textForInsert(readTextFile(dir.write("a", "one\r\ntwo"))), "one\ntwo\n");
    EXPECT_EQ(textForInsert(readTextFile(dir.write("b", "one\ntwo\n"))), "one\ntwo\n");
    EXPECT_EQ(textForInsert(readTextFile(dir.write("c", ""))), "");
    EXPECT_EQ(textForInsert(readTextFile(dir.write("d", "\n"))), "\n");
}
