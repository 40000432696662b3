// orvo-zip as scripts see it: exit status, messages and output of list,
// extract and test on hostile archives built at test time.
#include "peers.h"
#include "tests/support/deeptree.h"
#include "tests/support/tempdir.h"
#include "zip/OrvoUnZip.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace ziptest;
namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

RunResult orvoZip(std::vector<std::string> args) {
    args.insert(args.begin(), ORVO_ZIP_EXE);
    return run(args);
}

class OrvoZipCommands : public testing::Test {
protected:
    TempDir dir;
    std::string archive = dir.file("t.zip");
    void use(const std::vector<TestEntry>& entries, const BuildOptions& o = {}) {
        writeFile(archive, buildZip(entries, o));
    }
};

}  // namespace

TEST_F(OrvoZipCommands, NotAZipIsAnIncompleteZipForEveryCommand) {
    const std::string noEnd = buildZip({TestEntry{.name = "a.txt", .data = "a"}}).substr(0, 40);
    for (const std::string& bytes : {std::string("P"), std::string(21, 'x'), noEnd}) {
        SCOPED_TRACE(bytes.size());
        writeFile(archive, bytes);
        for (const char* command : {"list", "test"}) {
            RunResult r = orvoZip({command, archive});
            EXPECT_EQ(r.exitCode, 2) << command;
            EXPECT_EQ(r.err, "Incomplete Zip File\n") << command;
            EXPECT_EQ(r.out, "") << command;
        }
    }
    writeFile(archive, "");  // an empty file is an archive without entries
    RunResult r = orvoZip({"list", archive});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(OrvoZipCommands, EntryShorterThanDeclaredFailsTestAndExtract) {
    use({TestEntry{.name = "huge.bin", .data = "abc", .forceSize = true, .uncompressedSize = 4294967280u},
         TestEntry{.name = "ok.txt", .data = "fine"}});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"test", archive}, {"extract", archive, "-d", dir.file("out")}}) {
        RunResult r = orvoZip(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_EQ(r.err, "huge.bin: the data does not have its declared size of 4294967280 bytes\n") << args[0];
    }
    EXPECT_FALSE(fs::exists(dir.file("out/huge.bin")));
    EXPECT_EQ(TempDir::read(dir.file("out/ok.txt")), "fine");
}

namespace {

std::vector<std::string> entryNames(const std::string& archive) {
    orvo::zip::TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.LoadDirectory(true);
    std::vector<std::string> out;
    for (long i = 0; i < zip.EntryCount(); ++i) out.push_back(zip.EntryPath(i));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(OrvoZipCommands, AddTakesHiddenFilesWhenAskedAndNamedOnesAlways) {
    dir.write("src/a.txt", "a");
    dir.write("src/.hidden", "h");
    dir.write("src/.dotdir/x.txt", "x");
    dir.write("src/sub/.h2", "h2");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{{"-r", "src"}, {"src/a.txt"}},
                          Case{{"-r", "-h", "src"}, {"src/.dotdir/x.txt", "src/.hidden", "src/a.txt", "src/sub/.h2"}},
                          Case{{"src/.hidden", "src/sub/.h2"}, {"src/.hidden", "src/sub/.h2"}}}) {
        fs::remove(archive);
        std::vector<std::string> argv{ORVO_ZIP_EXE, "add", archive};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunResult r = run(argv, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(entryNames(archive), c.names) << c.args.size();
    }
}

TEST_F(OrvoZipCommands, NothingToAddWritesNoEmptyArchive) {
    dir.mkdir("empty");
    for (const std::string& path : {dir.file("missing.txt"), dir.file("empty")}) {
        RunResult r = orvoZip({"add", archive, path});
        EXPECT_EQ(r.exitCode, 1) << path;
        EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(archive)) << path;
    }
    // An existing archive is still updated (or rewritten as it was): it stays.
    use({TestEntry{.name = "a.txt", .data = "a"}});
    RunResult r = orvoZip({"add", archive, dir.file("missing.txt")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(entryNames(archive), std::vector<std::string>{"a.txt"});
}

TEST_F(OrvoZipCommands, AddToAReadOnlyArchiveIsRefused) {
    use({TestEntry{.name = "a.txt", .data = "a"}});
    const std::string before = TempDir::read(archive);
    ::chmod(archive.c_str(), 0444);
    RunResult r = orvoZip({"add", archive, dir.write("b.txt", "b")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, archive + ": the archive is read-only\n");
    EXPECT_TRUE(TempDir::read(archive) == before);
}

TEST_F(OrvoZipCommands, DamagedEntryIsNamedAndTheRestIsExtracted) {
    writeFile(archive, zipWithDamagedMiddleEntry());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"test", archive}, {"extract", archive, "-d", dir.file("out")}}) {
        RunResult r = orvoZip(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_EQ(r.err, "bad.bin: damaged compressed data (error after 0 of 5000 bytes)\n") << args[0];
    }
    EXPECT_EQ(TempDir::read(dir.file("out/one.txt")), "one");
    EXPECT_EQ(TempDir::read(dir.file("out/two.txt")), "two");
    EXPECT_FALSE(fs::exists(dir.file("out/bad.bin")));
}

TEST_F(OrvoZipCommands, OverlappingEntriesAreReportedAsAPossibleZipBomb) {
    ASSERT_TRUE(writeOverlappingZip(archive));
    RunResult r = orvoZip({"extract", archive, "-d", dir.file("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "a.txt: damaged archive, its data overlaps another entry's (possible zip bomb)\n"
              "b.txt: damaged archive, its data overlaps another entry's (possible zip bomb)\n");
    EXPECT_EQ(TempDir::read(dir.file("out/c.txt")), "ordinary c");
    EXPECT_FALSE(fs::exists(dir.file("out/a.txt")));
    EXPECT_FALSE(fs::exists(dir.file("out/b.txt")));
}

TEST_F(OrvoZipCommands, ListQuotesControlCharactersAndKeepsThemRawWithNull) {
    use({TestEntry{.name = "nl\nx.txt", .data = "1"}, TestEntry{.name = "esc\x1b[31m.txt", .data = "2"},
         TestEntry{.name = "plain name.txt", .data = "3"}});
    RunResult r = orvoZip({"list", archive});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> names;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = r.out.substr(at, end - at);
        names.push_back(line.substr(line.find(' ', line.find(':')) + 1));  // after the time
    }
    EXPECT_EQ(names, (std::vector<std::string>{"'nl'$'\\n''x.txt'", "'esc'$'\\033''[31m.txt'", "plain name.txt"}));

    r = orvoZip({"list", archive, "-0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    names.clear();
    for (size_t at = 0, end; (end = r.out.find('\0', at)) != std::string::npos; at = end + 1) {
        const std::string record = r.out.substr(at, end - at);
        names.push_back(record.substr(record.find(' ', record.find(':')) + 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"nl\nx.txt", "esc\x1b[31m.txt", "plain name.txt"}));
}

TEST_F(OrvoZipCommands, PathsTooLongToOpenAreReportedNotPassedOver) {
    dir.write("src/top.txt", "top");
    testsupport::DeepTree deep(dir.file("src"));
    ASSERT_TRUE(deep.made());
    RunResult r = run({ORVO_ZIP_EXE, "add", archive, "-r", "src"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(": cannot be opened (path longer than the system takes)\n"), std::string::npos)
        << r.err.size() << " bytes on stderr";
    EXPECT_EQ(entryNames(archive), std::vector<std::string>{"src/top.txt"});
}
