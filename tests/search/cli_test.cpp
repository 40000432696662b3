// orvo-find as scripts see it, and the engine on a tree deeper than a path
// may be long: every match is found and printed so that one line is one path.
#include "search/FindFile.h"
#include "searchtree.h"
#include "tests/support/deeptree.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

using namespace search;
using testsupport::run;
using testsupport::RunResult;

TEST(Search, MatchesBeyondTheLongestPathAreFound) {
    testsupport::TempDir dir;
    // The test relies on the deep folder's path being longer than 4096 bytes.
    testsupport::DeepTree deep(dir.path());
    ASSERT_TRUE(deep.made());
    ASSERT_GT(deep.deepFolder().size(), 4096u);
    // One pass matches by name only and one also searches content for "needle"; both must reach
    // the deep file.
    for (const char* phrase : {"", "needle"}) {
        TFindFile find;
        find.Criteria().Files().setLocation(dir.path());
        find.Criteria().Files().setFileName("*.txt");
        find.Criteria().Content().setPhrase(phrase);
        // runSearch yields paths relative to the location, so the location and its slash are
        // stripped from the expected path.
        const auto found = runSearch(find, dir.path());
        EXPECT_TRUE(found == std::vector<std::string>{deep.deepFolder().substr(dir.path().size() + 1) + "deep.txt"})
            << phrase << ": " << found.size() << " found";
    }
    // The command line prints the absolute path, one line per match.
    RunResult r = run({ORVO_FIND_EXE, "--name", "*.txt", "--containing", "needle", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out == deep.deepFolder() + "deep.txt\n") << r.out.size() << " bytes printed";
}

TEST(OrvoFind, MissingLocationIsAnError) {
    testsupport::TempDir dir;
    dir.write("a.txt", "a");
    // A missing location is reported on stderr with exit code 1, yet the other location is still
    // searched and its file printed.
    RunResult r = run({ORVO_FIND_EXE, dir.file("missing"), dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "orvo-find: " + dir.file("missing") + ": No such file or directory\n");
    EXPECT_EQ(r.out, dir.file("a.txt") + "\n");
    // A file given as the location is reported as "Not a directory".
    r = run({ORVO_FIND_EXE, dir.file("a.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "orvo-find: " + dir.file("a.txt") + ": Not a directory\n");
}

TEST(OrvoFind, ControlCharactersAreQuotedAndRawWithNull) {
    testsupport::TempDir dir;
    dir.write("nl\nx.txt", "");
    dir.write("esc\x1b[2J.txt", "");
    RunResult r = run({ORVO_FIND_EXE, "--name", "*.txt", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    // Without -0, names holding control characters are printed shell-quoted, each control
    // character as a $'...' escape, so a newline in a name cannot split a line.
    EXPECT_EQ(sorted(lines), sorted({"'" + dir.path() + "/esc'$'\\033''[2J.txt'", "'" + dir.path() + "/nl'$'\\n''x.txt'"}));

    // With -0, each record ends in NUL and names are printed raw.
    r = run({ORVO_FIND_EXE, "-0", "--name", "*.txt", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> records;
    for (size_t at = 0, end; (end = r.out.find('\0', at)) != std::string::npos; at = end + 1)
        records.push_back(r.out.substr(at, end - at));
    EXPECT_EQ(sorted(records), sorted({dir.file("esc\x1b[2J.txt"), dir.file("nl\nx.txt")}));
}
