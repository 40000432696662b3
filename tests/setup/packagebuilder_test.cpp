// The package builder: cabinets in key order, refusals, what each stored file
// keeps, and a script carried byte for byte apart from the values filled in.
#include "setup/tools/scripttext.h"

#include "setup/core/package.h"
#include "setup/core/script.h"
#include "setup/core/scriptentries.h"
#include "setup/core/setupfolder.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace {

using setup::tools::ScriptText;
using testsupport::TempDir;

struct EditCase {
    const char* label;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// Each case calls setValue once and compares every byte. Section and key names match without case:
// "setup"/"filescount" find "[Setup]"/"FilesCount". A replaced value keeps the spacing before the
// "=" but not after it, and it loses its quotes: "FilesCount = 0" becomes "FilesCount =7". A new
// key goes after the section's last key, ahead of blank lines and comments. It goes straight under
// the header when the section has no keys, and a commented "; key" does not count as a key. A
// missing section is appended after the text is given a closing line end.
TEST(ScriptTextTest, OnlyTheValueChanges) {
    const std::vector<EditCase> cases = {
        {"value replaced, spacing before it kept", "; comment\r\n[Setup]\r\nFilesCount = 0\r\n\r\nX=1\r\n", "setup",
         "filescount", "7", "; comment\r\n[Setup]\r\nFilesCount =7\r\n\r\nX=1\r\n"},
        {"key added after the section's last key", "[Setup]\nA=1\n\n; tail\n[Files]\n0=a\n", "Setup", "FilesSize",
         "9", "[Setup]\nA=1\nFilesSize=9\n\n; tail\n[Files]\n0=a\n"},
        {"section added at the end, line end of the text", "[Setup]\nA=1", "Files", "0", "x?1",
         "[Setup]\nA=1\n[Files]\n0=x?1\n"},
        {"only the first of a repeated key", "[Files]\r\n0=a\r\n0=b\r\n", "Files", "0", "c",
         "[Files]\r\n0=c\r\n0=b\r\n"},
        {"bytes that are not UTF-8 and a byte-order mark stay",
         "\xEF\xBB\xBF[Setup]\r\nAppName=Caf\xE9\r\nFilesCount=\"1\"\r\n", "Setup", "FilesCount", "2",
         "\xEF\xBB\xBF[Setup]\r\nAppName=Caf\xE9\r\nFilesCount=2\r\n"},
        {"a commented key is not a key", "[Setup]\r\n;FilesCount=4\r\n", "Setup", "FilesCount", "5",
         "[Setup]\r\nFilesCount=5\r\n;FilesCount=4\r\n"},
    };
    // SCOPED_TRACE puts the case's label on any failure inside the loop, so a failing case can be
    // told apart from the others.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptText text(c.before);
        text.setValue(c.section, c.key, c.value);
        EXPECT_EQ(text.bytes(), c.after);
    }
}

// entries("FILES") collects the keys of every section whose name matches without case, here both
// [Files] and [files], in text order. It skips [Other] and the commented "; 9=x". Keys and values
// are trimmed of blanks, and the value loses its quotes: "0 = \"a?1\" " gives key "0" and value
// a?1.
TEST(ScriptTextTest, EntriesOfEverySectionOfThatName) {
    ScriptText text("[Files]\r\n0 = \"a?1\" \r\n; 9=x\r\n[Other]\r\n5=y\r\n[files]\r\n1=b\r\n");
    auto entries = text.entries("FILES");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "0");
    EXPECT_EQ(entries[0].value, "a?1");
    EXPECT_EQ(entries[1].key, "1");
    EXPECT_EQ(entries[1].value, "b");
}

// Packages made by mkpackage, taken apart again.
class PackageBuilderTest : public ::testing::Test {
protected:
    // Each test writes its own kusetup.ini next to these two files. The folder is handed to
    // mkpackage with -d.
    void SetUp() override {
        dir.write("data/Englishku.lng", "[Info]\r\nid=1033\r\n");
        dir.write("data/kuwizard.bmp", "BMwizard");
    }

    // "--" ends the options so that file names after it, such as "in/-v", are not read as options.
    // Running in dir.path() makes relative names resolve inside the temporary folder.
    testsupport::RunResult mkpackage(const std::vector<std::string>& files, const std::string& out) {
        std::vector<std::string> argv{MKPACKAGE_PATH, "-s", image, "-d", dir.file("data"), "-o", out, "--"};
        argv.insert(argv.end(), files.begin(), files.end());
        return testsupport::run(argv, dir.path());
    }

    // The package's cabinets: the setup data cabinet, then the file cabinets in
    // payload order, cut by the lengths its script gives.
    struct Parts {
        std::string dataCabinet;
        std::vector<std::string> fileCabinets;
        // The raw bytes of kusetup.ini as they are stored in the package, before any parsing.
        std::string script;
    };
    // The script is kept both as raw text and as a parsed SetupScript, and then the unpacked
    // folder is removed. The data cabinet is cut from the package bytes, starting 10 bytes past
    // the image, for dataCabLength bytes. File cabinets are then taken back to back from
    // payloadPointer, one per key 0..FilesCount-1, each as long as its entry's cabinetLength. The
    // final check requires exactly 13 bytes to remain after the last file cabinet, so any length
    // that mkpackage wrote wrongly breaks the cut.
    Parts partsOf(const std::string& package) {
        Parts parts;
        auto data = setup::unpackSetupData(package, dir.mkdir("tmp"));
        parts.script = TempDir::read(data.folder + "/kusetup.ini");
        setup::SetupScript script;
        script.load(data.folder + "/kusetup.ini");
        setup::RemoveSetupFolder(data.folder);
        const std::string bytes = TempDir::read(package);
        parts.dataCabinet = bytes.substr(data.imageLength + 10, data.dataCabLength);
        uint64_t at = data.payloadPointer;
        // The count and the lengths come from the script that mkpackage filled in, not from the
        // test's own input.
        for (long long k = 0; k < script.integer(setup::keys::FilesCount); ++k) {
            auto entry = setup::fileEntry(script, k);
            parts.fileCabinets.push_back(bytes.substr(at, entry.entry.cabinetLength));
            at += entry.entry.cabinetLength;
        }
        EXPECT_EQ(at + 13, bytes.size());
        return parts;
    }

    // cabextract's view of a cabinet: extracted into a fresh folder.
    std::string cabextract(const std::string& cabinet, const std::string& name) {
        // Each call needs its own name, since that name picks both the .cab file and the output
        // folder, and reuse would mix extracted files.
        const std::string cab = dir.write(name + ".cab", cabinet);
        const std::string out = dir.mkdir(name + "-out");
        auto r = testsupport::run({"cabextract", "-q", "-d", out, cab});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return out;
    }
    // gcab's listing: "name size date time attributes" per file.
    std::string gcabListing(const std::string& cabinet) {
        // Every call writes to the same listed.cab, overwriting the one before. Only the first
        // line's fields are read by the caller.
        const std::string cab = dir.write("listed.cab", cabinet);
        return testsupport::run({"gcab", "-l", cab}).out;
    }

    // dir must be declared before image, because members are initialised in declaration order and
    // image's initialiser writes into dir.
    TempDir dir;
    std::string image = dir.write("image.bin", testsupport::pseudoRandom(4000, 2));
};

// The keys are written in the order 2, 0, 1, and the files are passed as second, third, first. The
// cabinets still have to come out ordered by key, each holding the file whose name the entry
// gives. Entry 0's path has "sub\\" in it, yet its cabinet holds just first.txt.
TEST_F(PackageBuilderTest, CabinetsFollowTheKeyOrderNotTheLineOrder) {
    dir.write("data/kusetup.ini", "[Setup]\r\nAppName=Order\r\n[Files]\r\n"
                                  "2=<InstallDir>\\third.txt?0?Overwrite?Yes\r\n"
                                  "0=<InstallDir>\\sub\\first.txt?0?Overwrite?Yes\r\n"
                                  "1=<InstallDir>\\second.txt?0?Skip?No\r\n");
    const std::vector<std::string> files = {dir.write("in/second.txt", "2nd"), dir.write("in/third.txt", "3rd"),
                                            dir.write("in/first.txt", "1st")};
    const std::string pkg = dir.file("pkg");
    auto r = mkpackage(files, pkg);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Parts parts = partsOf(pkg);
    ASSERT_EQ(parts.fileCabinets.size(), 3u);
    const char* names[] = {"first.txt", "second.txt", "third.txt"};
    const char* contents[] = {"1st", "2nd", "3rd"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::string out = cabextract(parts.fileCabinets[size_t(k)], "cab" + std::to_string(k));
        EXPECT_EQ(TempDir::read(out + "/" + names[k]), contents[k]);
        // With an empty prefix, every entry of the output folder is counted, so each cabinet must
        // hold exactly one file.
        EXPECT_EQ(testsupport::entriesStartingWith(out, "").size(), 1u);
    }
    // The lines stay where the author put them; only the lengths are filled in.
    EXPECT_LT(parts.script.find("2=<InstallDir>\\third.txt?"), parts.script.find("0=<InstallDir>\\sub\\first.txt?"));
    EXPECT_NE(parts.script.find("?Skip?No\r\n"), std::string::npos);
}

struct RefusalCase {
    const char* label;
    // The [Files] section's lines, each ending in \r\n.
    std::string files;  // the [Files] section's lines
    // A piece of text that must appear somewhere in the tool's error output.
    std::string message;
};

// Only a.txt and b.txt are passed, so an entry naming c.txt has no source. Each refusal must exit
// with code 1, name the problem, and leave no package file behind. The gap case reports the first
// missing key, 1. A key with a leading zero is refused just like a word.
TEST_F(PackageBuilderTest, KeysWithGapsRepeatsOrOtherNamesAreRefused) {
    const std::vector<std::string> files = {dir.write("in/a.txt", "a"), dir.write("in/b.txt", "b")};
    const std::string a = "<InstallDir>\\a.txt?0?Overwrite?Yes\r\n", b = "<InstallDir>\\b.txt?0?Overwrite?Yes\r\n";
    const std::vector<RefusalCase> cases = {
        {"gap", "0=" + a + "2=" + b, "[Files] has no key 1 (the keys run 0, 1, 2, ... up to 2 without a gap)"},
        {"first key missing", "1=" + a + "2=" + b, "[Files] has no key 0"},
        {"repeated key", "0=" + a + "1=" + b + "1=" + b, "[Files] key 1 appears twice"},
        {"leading zero", "0=" + a + "01=" + b, "[Files] key \"01\" is not an entry number"},
        {"name", "0=" + a + "one=" + b, "[Files] key \"one\" is not an entry number"},
        {"empty value", "0=" + a + "1=\r\n2=" + b, "[Files] 1: empty entry"},
        {"file not given", "0=" + a + "1=" + b + "2=<InstallDir>\\c.txt?0?Overwrite?Yes\r\n",
         "[Files] 2: no file named c.txt given"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The script is rewritten for each case and the same output path is reused, so the
        // existence check also catches a package that was left half-written.
        dir.write("data/kusetup.ini", "[Setup]\r\n[Files]\r\n" + c.files);
        const std::string pkg = dir.file("refused");
        auto r = mkpackage(files, pkg);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(pkg));
    }
}

// The four sources differ in just one way each: a plain file, a read-only one (0444), an
// executable (0755), and one whose name starts with "-". Each gets a distinct modification time.
// gcab must list the plain file as 0x20, the read-only one with 0x01 added, and the executable
// with 0x40 added.
TEST_F(PackageBuilderTest, EachFileKeepsItsTimeReadOnlyAttributeAndRunMark) {
    dir.write("data/kusetup.ini", "[Setup]\r\n[Files]\r\n0=<InstallDir>\\old.txt?0?Overwrite?Yes\r\n"
                                  "1=<InstallDir>\\locked.txt?0?Overwrite?Yes\r\n"
                                  "2=<InstallDir>\\tool?0?Overwrite?Yes\r\n"
                                  "3=<InstallDir>\\-v?0?Overwrite?Yes\r\n");
    const std::string old = dir.write("in/old.txt", "old");
    const std::string locked = dir.write("in/locked.txt", testsupport::pseudoRandom(50000, 3));
    const std::string tool = dir.write("in/tool", "#!/bin/sh\necho hi\n");
    const std::string dashed = dir.write("in/-v", "not an option");
    ::chmod(locked.c_str(), 0444);
    ::chmod(tool.c_str(), 0755);
    const std::string dataPicture = dir.file("data/kuwizard.bmp");
    struct Stamp {
        std::string path;
        const char* when;
    };
    // touch -d sets the modification times. The data folder's bitmap is stamped too, so that the
    // data cabinet can be checked as well.
    for (const Stamp& s : {Stamp{old, "2003-04-05 06:07:08"}, Stamp{locked, "2019-12-31 23:59:58"},
                           Stamp{tool, "2021-06-01 12:00:00"}, Stamp{dashed, "2010-01-01 00:00:00"},
                           Stamp{dataPicture, "2012-02-03 04:05:06"}})
        ASSERT_EQ(testsupport::run({"touch", "-d", s.when, s.path}).exitCode, 0);

    const std::string pkg = dir.file("pkg");
    // Relative names, one of them starting with "-".
    auto r = mkpackage({"in/old.txt", "in/locked.txt", "in/tool", "in/-v"}, pkg);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Parts parts = partsOf(pkg);
    ASSERT_EQ(parts.fileCabinets.size(), 4u);

    struct Expect {
        std::string source;
        const char* name;
        const char* attributes;  // as gcab lists them
    };
    const std::vector<Expect> expected = {{old, "old.txt", "0x20"},
                                          {locked, "locked.txt", "0x21"},
                                          {tool, "tool", "0x60"},
                                          {dashed, "-v", "0x20"}};
    for (size_t k = 0; k < expected.size(); ++k) {
        const Expect& e = expected[k];
        SCOPED_TRACE(e.name);
        const std::string out = cabextract(parts.fileCabinets[k], "f" + std::to_string(k));
        EXPECT_EQ(TempDir::read(out + "/" + e.name), TempDir::read(e.source));
        // cabextract sets an extracted file's time from the cabinet, so matching st_mtime shows
        // that the cabinet stored the source's time.
        struct stat theirs{}, source{};
        ASSERT_EQ(::stat((out + "/" + e.name).c_str(), &theirs), 0);
        ASSERT_EQ(::stat(e.source.c_str(), &source), 0);
        EXPECT_EQ(theirs.st_mtime, source.st_mtime);
        std::istringstream listing(gcabListing(parts.fileCabinets[k]));
        std::string name, size, date, time, attributes;
        // The listing is split on blanks: the name is the first field and the attributes the
        // fifth.
        listing >> name >> size >> date >> time >> attributes;
        EXPECT_EQ(name, e.name);
        EXPECT_EQ(attributes, e.attributes);
    }
    // The setup data cabinet keeps the data files' times too.
    const std::string data = cabextract(parts.dataCabinet, "data");
    struct stat picture{};
    ASSERT_EQ(::stat((data + "/kuwizard.bmp").c_str(), &picture), 0);
    struct stat source{};
    ::stat(dataPicture.c_str(), &source);
    EXPECT_EQ(picture.st_mtime, source.st_mtime);
}

// The written script is carried over with its comments, its \n line ends, the non-UTF-8 byte \xE9,
// its blank lines and the other sections. FilesCount=99 becomes 1. FilesSize=3, the byte count of
// "aaa", is added after "   Version = 1.0 " and before the blank line. "0 = ...?0?ask?yes" becomes
// "0 =...?N?ask?yes", where N is that file cabinet's length, keeping the spacing before the "=" as
// ScriptText does.
TEST_F(PackageBuilderTest, TheScriptIsCarriedAsWritten) {
    const std::string written =
        "; Made by hand.\n[Setup]\nAppName=Caf\xE9 Tools\nFilesCount=99\n   Version = 1.0 \n\n"
        "[Files]\n; the one file\n0 = <InstallDir>\\a.txt?0?ask?yes\n\n[Shortcuts]\n0=x*?y\n";
    dir.write("data/kusetup.ini", written);
    const std::string pkg = dir.file("pkg");
    auto r = mkpackage({dir.write("in/a.txt", "aaa")}, pkg);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Parts parts = partsOf(pkg);
    ASSERT_EQ(parts.fileCabinets.size(), 1u);
    const std::string expected = "; Made by hand.\n[Setup]\nAppName=Caf\xE9 Tools\nFilesCount=1\n   Version = 1.0 \n"
                                 "FilesSize=3\n\n[Files]\n; the one file\n0 =<InstallDir>\\a.txt?" +
                                 std::to_string(parts.fileCabinets[0].size()) + "?ask?yes\n\n[Shortcuts]\n0=x*?y\n";
    EXPECT_EQ(parts.script, expected);
}

}  // namespace
