/*
 * Exercises IniFile, an in-memory INI document that parses text, answers typed lookups by section
 * and key, and serializes back with sections and keys in the order they were first seen. Lookups
 * and writes ignore case. PrivateProfile mode also strips quotes and cuts long values when
 * reading. load and save connect the document to disk: save writes through a temporary file that
 * replaces the target, and a load that failed for any reason other than a missing file makes a
 * later save to that same path throw.
 */
#include "base/inifile.h"
#include "base/errors.h"
#include "tests/support/readfailures.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using base::IniFile;

TEST(IniFile, LookupIgnoresCaseOfSectionsAndKeys) {
    IniFile ini;
    ini.parse("[OrvoFM]\nLSplitPos=150\n");
    // Both names differ from the stored ones only in case, so the lookup finds 150.
    EXPECT_EQ(ini.readInteger("orvofm", "LSPlitPos", 0), 150);
    EXPECT_TRUE(ini.sectionExists("ORVOFM"));
    ini.writeString("ORVOfm", "lsplitpos", "160");
    EXPECT_EQ(ini.serialize(), "[OrvoFM]\nLSplitPos=160\n");  // first spelling kept
}

TEST(IniFile, IntegerAndBooleanRules) {
    // asInt is what readInteger returns with a default of -1, so -1 marks text that is not a whole
    // number; asBool is readBool with a default of true.
    struct Case { const char* stored; long long asInt; bool asBool; };
    // Hex is accepted with a 0x or $ prefix: $1F gives 31, and 0xFF000005 is taken as a signed
    // 32-bit value, 0xFF000005 - 2^32 = -16777211. Surrounding spaces are ignored, only 0 reads as
    // false, and everything else reads as true here.
    const Case cases[] = {
        {"42", 42, true},          {"0", 0, false},         {"-7", -7, true},
        {"0x10", 16, true},        {"$1F", 31, true},       {"0xFF000005", -16777211, true},
        {"abc", -1, true},         {"", -1, true},          {"12abc", -1, true},
        {" 5 ", 5, true},          {"2", 2, true},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.writeString("S", "K", c.stored);
        EXPECT_EQ(ini.readInteger("S", "K", -1), c.asInt) << c.stored;
        EXPECT_EQ(ini.readBool("S", "K", true), c.asBool) << c.stored;
    }
    IniFile ini;
    EXPECT_FALSE(ini.readBool("S", "missing", false));
    ini.writeBool("S", "B", true);
    // writeBool stores true as the text 1.
    EXPECT_EQ(ini.readString("S", "B", ""), "1");
}

TEST(IniFile, OrderOfSectionsAndKeysIsKeptAndNewOnesGoLast) {
    IniFile ini;
    ini.parse("[B]\nz=1\na=2\n[A]\nk=v\n");
    ini.writeString("A", "new", "x");
    ini.writeString("C", "c", "3");
    ini.writeString("B", "z", "9");
    // Updating z keeps its place, a new key joins the end of its section and a new section goes
    // last; serialize puts a blank line between sections.
    EXPECT_EQ(ini.serialize(), "[B]\nz=9\na=2\n\n[A]\nk=v\nnew=x\n\n[C]\nc=3\n");
}

TEST(IniFile, UnknownKeysAndCommentsSurviveARoundTrip) {
    const std::string text = "; made by hand\n[Orvo]\nWinTop=5\nSomethingNew=keep me\n\n[Mine]\na=b\n";
    IniFile ini;
    ini.parse(text);
    ini.writeInteger("Orvo", "WinTop", 6);
    // The comment before the first section is kept, and serialize separates it from the section
    // with a blank line.
    EXPECT_EQ(ini.serialize(), "; made by hand\n\n[Orvo]\nWinTop=6\nSomethingNew=keep me\n\n[Mine]\na=b\n");
}

TEST(IniFile, ReadsEveryLineEndAndDuplicateKeysFirstWins) {
    IniFile ini;
    // The text mixes CRLF, lone CR and LF line ends and has no final line end; the second a= is
    // stored, but lookups return the first.
    ini.parse("[S]\r\na=1\rb=2\nc=3\r\na=4");
    EXPECT_EQ(ini.readString("S", "a", ""), "1");
    EXPECT_EQ(ini.readString("S", "b", ""), "2");
    EXPECT_EQ(ini.readString("S", "c", ""), "3");
    // keys lists the duplicate too, which gives four entries for three names.
    EXPECT_EQ(ini.keys("S").size(), 4u);
}

TEST(IniFile, DeleteKeyAndEraseSection) {
    IniFile ini;
    ini.parse("[List]\nMRU1=a\nMRU2=b\n[Other]\nx=1\n");
    ini.deleteKey("list", "mru2");
    EXPECT_FALSE(ini.valueExists("List", "MRU2"));
    ini.eraseSection("OTHER");
    EXPECT_FALSE(ini.sectionExists("Other"));
    // Both calls spell the names in a different case from the stored ones, and erasing the last
    // section leaves no blank line behind.
    EXPECT_EQ(ini.serialize(), "[List]\nMRU1=a\n");
}

TEST(IniFile, PrivateProfileModeStripsOneQuotePairAndCutsLongValues) {
    struct Case { std::string stored; std::string read; };
    // Only one outer pair of matching quotes is removed: a lone opening quote stays, and doubled
    // quotes lose just the outer pair. Spaces around the value are trimmed, and a longer value is
    // cut to 2047 characters.
    const Case cases[] = {
        {"\"quoted value\"", "quoted value"},
        {"'single'", "single"},
        {"\"\"twice\"\"", "\"twice\""},
        {"\"unbalanced", "\"unbalanced"},
        {"  padded  ", "padded"},
        {std::string(3000, 'x'), std::string(2047, 'x')},
    };
    for (const auto& c : cases) {
        IniFile ini(IniFile::Mode::PrivateProfile);
        ini.parse("[S]\nk=" + c.stored + "\n");
        EXPECT_EQ(ini.readString("S", "k", "?"), c.read) << c.stored.substr(0, 20);
    }
    IniFile mem;
    mem.parse("[S]\nk=\"quoted\"\n");
    EXPECT_EQ(mem.readString("S", "k", ""), "\"quoted\"");  // memory mode reads values as stored
}

TEST(IniFile, LatinOneBytesAreReadAsWindows1252) {
    IniFile ini;
    ini.parse("[S]\nname=caf\xE9\n");
    // Byte 0xE9 is not valid UTF-8 on its own, so it is read as Windows-1252 and returned in its
    // two-byte UTF-8 form.
    EXPECT_EQ(ini.readString("S", "name", ""), "caf\xC3\xA9");
}

TEST(IniFile, SaveReplacesTheFileAndCreatesItsFolder) {
    testsupport::TempDir dir;
    const std::string path = dir.file("sub/folder/Orvo.ini");
    IniFile ini;
    ini.writeString("Orvo", "WinTop", "1");
    // The sub/folder parents do not exist yet; save creates them before writing.
    ini.save(path);
    EXPECT_EQ(testsupport::TempDir::read(path), "[Orvo]\nWinTop=1\n");

    IniFile again;
    ASSERT_TRUE(again.load(path));
    again.writeString("Orvo", "WinTop", "2");
    // The LineEnd argument selects CRLF, while the plain save above wrote LF.
    again.save(path, IniFile::LineEnd::CRLF);
    EXPECT_EQ(testsupport::TempDir::read(path), "[Orvo]\r\nWinTop=2\r\n");
}

TEST(IniFile, FailedSaveLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    // The final rename fails (the target is a folder that holds a file), even as root.
    dir.write("cfg/Orvo.ini/keep", "x");
    IniFile ini;
    ini.writeString("New", "b", "2");
    EXPECT_THROW(ini.save(dir.file("cfg/Orvo.ini")), base::IoError);
    // Only the folder named Orvo.ini may be in cfg; a temporary file left by the failed save would
    // raise the count to 2.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.file("cfg"))) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(testsupport::TempDir::read(dir.file("cfg/Orvo.ini/keep")), "x");
}

TEST(IniFile, LoadOfMissingFileGivesEmptyObject) {
    testsupport::TempDir dir;
    IniFile ini;
    EXPECT_EQ(ini.load(dir.file("none.ini")).state, base::posixio::ReadResult::State::Missing);
    EXPECT_TRUE(ini.sections().empty());
    // A path below a folder that does not exist is also reported as Missing, not as a failure.
    EXPECT_EQ(ini.load(dir.file("none.ini/under/a/file")).state, base::posixio::ReadResult::State::Missing);
    ini.writeString("New", "a", "1");
    // A Missing load does not block a later save to that path.
    EXPECT_NO_THROW(ini.save(dir.file("none.ini")));
}

// A file that is there but cannot be read is not an empty file: saving the
// keys the program has over it would lose everything else it holds.
TEST(IniFile, AFailedLoadRefusesToSaveOverTheFileAndSaysWhy) {
    const std::string original = "[Orvo]\nWinTop=5\n\n[Unknown]\nkept=1\n";
    for (const auto& c : testsupport::readFailureCases()) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string path = dir.file("Orvo.ini");
        // failing keeps the arranged read failure in place until it is reset below, so the load
        // and the save both meet it.
        auto failing = c.arrange(path, original);
        const std::string before = testsupport::snapshotOf(path);

        IniFile ini;
        const auto read = ini.load(path);
        EXPECT_TRUE(read.failed());
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_TRUE(ini.sections().empty()) << "nothing half read";
        ini.writeString("Orvo", "WinTop", "6");
        try {
            ini.save(path);
            ADD_FAILURE() << "saved over a file it could not read";
        } catch (const base::UnreadableFileError& e) {
            // The exception text carries the same reason that the load reported.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        failing.reset();
        EXPECT_EQ(testsupport::snapshotOf(path), before);
        // The refusal applies only to the path whose load failed.
        EXPECT_NO_THROW(ini.save(dir.file("elsewhere.ini"))) << "another file is no risk";
    }
}

// The same with the system saying no: a user without read permission (the
// tests may run as root, who reads everything, so the check runs as nobody).
TEST(IniFile, PermissionDeniedIsAFailedLoad) {
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    const std::string path = dir.write("Orvo.ini", "[Orvo]\nWinTop=5\n");
    ::chmod(path.c_str(), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, because once setresuid drops root the process can
        // no longer change its group.
        if (::geteuid() == 0 && ::setresgid(65534, 65534, 65534) != 0) _exit(10);
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) _exit(10);
        IniFile ini;
        const auto read = ini.load(path);
        if (!read.failed() || read.reason != "Permission denied") _exit(11);
        ini.writeString("Orvo", "WinTop", "6");
        try {
            ini.save(path);  // the folder is writable: only the check stops it
            _exit(12);
        } catch (const base::UnreadableFileError&) {
        }
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: load, 12: saved over it";
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(testsupport::TempDir::read(path), "[Orvo]\nWinTop=5\n");
}
