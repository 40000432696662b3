// The self-extractor stub orvo.dat as a user meets it: orvo-zip sfx (what
// Make EXE does) puts it in front of an archive, and the resulting program
// lists, tests and extracts that archive.
#include "base/posixio.h"
#include "peers.h"
#include "tests/support/tempdir.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace ziptest;
namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// A failed read gives "<missing>" instead of an empty string, so an absent file never equals
// expected content, even empty content, and the failure message shows why.
std::string contentOf(const std::string& path) {
    std::string bytes;
    return base::posixio::readWholeFile(path, bytes) ? bytes : std::string("<missing>");
}

// Answers the program's password questions on a terminal of its own (a
// pseudo-terminal), one answer per question, then reports its exit status.
RunResult runWithTerminalAnswers(const std::vector<std::string>& argv, const std::vector<std::string>& answers,
                                 const std::string& cwd) {
    // The script forks the program onto a new pseudo-terminal and collects everything it prints.
    // Once a "Password for" prompt has appeared, each read that leaves the output ending in ": "
    // gets the next answer plus a newline, while answers remain. A read error or end of output
    // ends the loop. The script then prints what it saw and exits with the program's exit code,
    // which run reports.
    static const char* const script = R"(
import os, pty, sys, json
args = json.loads(sys.argv[1]); answers = json.loads(sys.argv[2])
pid, fd = pty.fork()
if pid == 0:
    os.execv(args[0], args)
seen = b''
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    seen += chunk
    if seen.count(b'Password for') > 0 and answers and seen.endswith(b': '):
        os.write(fd, (answers.pop(0) + '\n').encode())
sys.stdout.write(seen.decode(errors='replace'))
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
)";
    // Builds a JSON array by putting each string between quotes as it is, with no escaping, so
    // arguments and answers must hold no quote or backslash. A comma goes before every item but
    // the first: after "[" the size is 1, so {"a", "b"} gives ["a","b"].
    auto json = [](const std::vector<std::string>& v) {
        std::string s = "[";
        for (const std::string& x : v) s += (s.size() > 1 ? ",\"" : "\"") + x + "\"";
        return s + "]";
    };
    return run({"python3", "-c", script, json(argv), json(answers)}, cwd);
}

class SelfExtractor : public testing::Test {
protected:
    TempDir dir;
    // orvo-zip sfx ARCHIVE orvo.dat: the program beside ARCHIVE, named .run.
    std::string makeProgram(const std::string& archive) {
        const RunResult r = run({ORVO_ZIP_EXE, "sfx", archive, ORVO_STUB});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Drops the last four characters, the ".zip" of every archive these tests pass, and adds
        // ".run": ".../a.zip" becomes ".../a.run".
        return archive.substr(0, archive.size() - 4) + ".run";
    }
};

// The entries are one folder entry, one file stored as it is, and two deflated files (method 8):
// one of 5004 bytes and one of four binary bytes including a NUL. The listing below expects the
// stored file's two sizes to be equal.
const std::vector<TestEntry> kEntries = {
    TestEntry{.name = "docs/", .data = "", .externalAttributes = 0x10},
    TestEntry{.name = "docs/stored.txt", .data = "kept as it is"},
    TestEntry{.name = "docs/packed.txt", .data = std::string(5000, 'x') + "tail", .method = 8},
    TestEntry{.name = "top.bin", .data = std::string("\0\1\2\3", 4), .method = 8},
};

}  // namespace

TEST_F(SelfExtractor, RecreatesTheArchiveFilesAndReadsAsAZip) {
    writeFile(dir.file("a.zip"), buildZip(kEntries));
    // The test expects the program's mode to follow the umask at creation: with 027 in force, 0777
    // & ~027 gives the 0750 checked below. The old mask is restored straight after, so later files
    // are made as usual.
    const mode_t oldMask = ::umask(027);
    const std::string program = makeProgram(dir.file("a.zip"));
    ::umask(oldMask);
    struct stat st{};
    ASSERT_EQ(::stat(program.c_str(), &st), 0) << program;
    EXPECT_EQ(st.st_mode & 07777, 0750u);

    // Each listing line holds the uncompressed size, compressed size, date, time and name. The
    // expected compressed sizes come from deflating the same data with rawDeflate, and every entry
    // shows the same timestamp.
    RunResult r = run({program, "--list"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "0 0 2024-05-01 13:33:02 docs/\n13 13 2024-05-01 13:33:02 docs/stored.txt\n"
              "5004 " + std::to_string(rawDeflate(kEntries[2].data).size()) +
              " 2024-05-01 13:33:02 docs/packed.txt\n4 " + std::to_string(rawDeflate(kEntries[3].data).size()) +
              " 2024-05-01 13:33:02 top.bin\n");
    r = run({program, "--test"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir.file("a"))) << "--test writes nothing";

    // Run from another folder: the files go beside the program, into "a".
    r = run({program}, dir.mkdir("elsewhere"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const TestEntry& e : kEntries) {
        // A name ending in "/" is a folder entry. It must exist as a directory and has no content
        // to compare.
        if (e.name.back() == '/') {
            EXPECT_TRUE(fs::is_directory(dir.file("a/" + e.name))) << e.name;
            continue;
        }
        EXPECT_EQ(contentOf(dir.file("a/" + e.name)), e.data) << e.name;
        ASSERT_EQ(::stat(dir.file("a/" + e.name).c_str(), &st), 0);
        struct tm t{};
        localtime_r(&st.st_mtime, &t);
        // Packs the local year, month and day into one number, year*10000 + month*100 + day, so a
        // single comparison checks that the entry's date became the file's modification date. The
        // time of day is not compared.
        EXPECT_EQ((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday, 20240501) << e.name;
    }
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));

    // A folder named on the command line instead.
    r = run({program, dir.file("chosen")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(contentOf(dir.file("chosen/top.bin")), kEntries[3].data);

    // This runs only when the tool is installed. Another reader must still accept the program as a
    // zip archive with the stub in front of it.
    if (havePeer("unzip")) {
        r = run({"unzip", "-tq", program});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    if (havePeer("7z")) {
        r = run({"7z", "t", program});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    }
}

TEST_F(SelfExtractor, ExistingFilesAreKeptUnlessOverwriteIsAsked) {
    writeFile(dir.file("a.zip"), buildZip(kEntries));
    const std::string program = makeProgram(dir.file("a.zip"));
    dir.write("a/docs/stored.txt", "mine");

    RunResult r = run({program});
    // Exit code 1 marks that an entry was left out, yet the rest is still extracted.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("docs/stored.txt: exists, not overwritten"), std::string::npos) << r.err;
    EXPECT_EQ(contentOf(dir.file("a/docs/stored.txt")), "mine");
    EXPECT_EQ(contentOf(dir.file("a/top.bin")), kEntries[3].data) << "the others are extracted";

    r = run({program, "--overwrite"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(contentOf(dir.file("a/docs/stored.txt")), "kept as it is");
}

TEST_F(SelfExtractor, HostileNamesStayInsideTheFolder) {
    // Built directly behind the stub: a hostile archive need not pass through orvo-zip.
    const std::string stub = contentOf(ORVO_STUB);
    dir.mkdir("box");
    writeFile(dir.file("box/h.run"),
              buildZip({TestEntry{.name = "../escaped.txt", .data = "x"},
                        TestEntry{.name = "/tmp/absolute-orvo-stub-test.txt", .data = "x"},
                        TestEntry{.name = "ok/../../../up.txt", .data = "x"},
                        TestEntry{.name = "..\\back.txt", .data = "x"},
                        TestEntry{.name = "fine.txt", .data = "fine"}},
                       {.prefix = stub}));
    ::chmod(dir.file("box/h.run").c_str(), 0755);

    const RunResult r = run({dir.file("box/h.run")});
    // Exit code 1 means the bad names were refused, while fine.txt is still extracted into "h",
    // the folder named after the program.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(contentOf(dir.file("box/h/fine.txt")), "fine");
    std::vector<std::string> found;
    // Walking the whole temporary tree shows that no refused name was written anywhere in it, not
    // only that nothing went outside "box/h".
    for (const auto& p : fs::recursive_directory_iterator(dir.path())) found.push_back(p.path().string());
    std::sort(found.begin(), found.end());
    // A leading "/" is dropped, as unzip drops it: the name lands inside.
    EXPECT_EQ(found, (std::vector<std::string>{dir.file("box"), dir.file("box/h"), dir.file("box/h.run"),
                                               dir.file("box/h/fine.txt"), dir.file("box/h/tmp"),
                                               dir.file("box/h/tmp/absolute-orvo-stub-test.txt")}));
    // The real /tmp is checked too, since the walk above covers only the test's folder.
    EXPECT_FALSE(fs::exists("/tmp/absolute-orvo-stub-test.txt"));
}

TEST_F(SelfExtractor, ALinkEntryIsNotMadeSoNothingIsWrittenThroughIt) {
    // A Unix symbolic-link entry pointing outside, then a file "through" it:
    // the classic way out of the folder when links are created.
    const std::string stub = contentOf(ORVO_STUB);
    dir.mkdir("box");
    const std::string outside = dir.mkdir("outside");
    // The link entry's data is its target, the "outside" folder. The upper 16 bits of the external
    // attributes carry the Unix mode that marks it as a link.
    writeFile(dir.file("box/l.run"),
              buildZip({TestEntry{.name = "link", .data = outside, .versionMadeBy = 0x031E,
                                  .externalAttributes = 0120777u << 16},
                        TestEntry{.name = "link/through.txt", .data = "x"},
                        TestEntry{.name = "fine.txt", .data = "fine"}},
                       {.prefix = stub}));
    ::chmod(dir.file("box/l.run").c_str(), 0755);

    const RunResult r = run({dir.file("box/l.run")});
    EXPECT_NE(r.exitCode, 0) << "a left-out link is reported";
    EXPECT_EQ(contentOf(dir.file("box/l/fine.txt")), "fine");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::is_symlink(dir.file("box/l/link")));
}

TEST_F(SelfExtractor, AsksForThePasswordOnTheTerminal) {
    // setsid is needed for the run with no terminal, python3 for the run on a pseudo-terminal, and
    // zip to make the traditional archive.
    if (!havePeer("zip") || !havePeer("python3") || !havePeer("setsid")) GTEST_SKIP() << "zip, python3 or setsid missing";
    dir.write("src/secret.txt", "the secret text");
    // Info-ZIP writes these entries with a data descriptor, so their password
    // check byte comes from the time: the copy behind the stub must keep that.
    for (const char* cipher : {"traditional", "aes256"}) {
        SCOPED_TRACE(cipher);
        const std::string archive = dir.file(std::string(cipher) + ".zip");
        // The traditional archive comes from Info-ZIP's zip, run inside src so the entry is named
        // secret.txt. The AES one comes from orvo-zip add.
        const RunResult made = std::string(cipher) == "traditional"
                                   ? run({"zip", "-qP", "right", archive, "secret.txt"}, dir.file("src"))
                                   : run({ORVO_ZIP_EXE, "add", archive, "-p", "right", "-e", "aes256", "-j",
                                          dir.file("src/secret.txt")});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string program = makeProgram(archive);
        const std::string out = dir.file(std::string(cipher) + "-out");

        // Nobody to ask: the entry is left out and nothing is written.
        RunResult r = run({"setsid", "-w", program, out});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("secret.txt: wrong password"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out + "/secret.txt"));

        // A wrong answer, then the right one.
        r = runWithTerminalAnswers({program, out}, {"wrong", "right"}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(contentOf(out + "/secret.txt"), "the secret text");
        size_t asked = 0;
        // Counts the prompts. Each hit moves the search on by one character, so the same prompt is
        // never counted twice.
        for (size_t at = 0; (at = r.out.find("Password for secret.txt: ", at)) != std::string::npos; ++at) ++asked;
        EXPECT_EQ(asked, 2u) << r.out;
        // The answer was typed into the terminal, so its absence from the captured output shows
        // the program kept it from being echoed.
        EXPECT_EQ(r.out.find("right"), std::string::npos) << "the answer is not echoed";
    }
}

TEST_F(SelfExtractor, TheStubAloneSaysItHoldsNoArchive) {
    // Exit code 2, unlike the 1 used when entries are left out, marks that there is nothing to
    // read at all.
    const RunResult r = run({ORVO_STUB, "--list"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "orvo.dat: no zip archive is attached to this program\n");
}

// Info-ZIP writes an encrypted entry, then orvo-zip add rewrites the archive with another file.
// Both unzip and orvo-zip test must still decrypt the copied entry with the same password.
TEST(TraditionalCipherCopy, UpdatingKeepsAnInfoZipEncryptedEntryReadable) {
    if (!havePeer("zip") || !havePeer("unzip")) GTEST_SKIP() << "zip or unzip missing";
    TempDir dir;
    dir.write("secret.txt", "the secret text");
    dir.write("other.txt", "plain");
    ASSERT_EQ(run({"zip", "-qP", "right", "e.zip", "secret.txt"}, dir.path()).exitCode, 0);
    RunResult r = run({ORVO_ZIP_EXE, "add", "e.zip", "other.txt"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = run({"unzip", "-tq", "-P", "right", dir.file("e.zip")});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    r = run({ORVO_ZIP_EXE, "test", dir.file("e.zip"), "-p", "right"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
