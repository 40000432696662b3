// Updating archives and self-extracting copies.
#include "../peers.h"
#include "../zipbuilder.h"
#include "writetestkit.h"
#include "zip/OrvoUnZip.h"
#include "zip/bytes.h"
#include "zip/write/OrvoZip.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orvo::zip;
using namespace ziptest;

namespace {

// 2024-05-01 12:00:00 local time: an even second, so the DOS slot starts there.
time_t baseTime() {
    // Fields left at zero put the time at the start of a minute, so the seconds are even; tm_isdst
    // = -1 lets mktime decide whether daylight saving applies, so the result is the local
    // wall-clock time in any season.
    tm t{};
    t.tm_year = 124;
    t.tm_mon = 4;
    t.tm_mday = 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return mktime(&t);
}

// Each test gets a fresh temporary folder; actions collects every OnUpdate notice across all
// writes of a test, so tests clear it right before the write whose notices they compare.
class Update : public testing::Test {
protected:
    testsupport::TempDir dir;
    std::string archive = dir.file("out.zip");
    std::vector<TUpdateAction> actions;

    // A new component per call, so each write reads the archive back from disk; the OnUpdate
    // lambda captures actions by reference and lives only as long as this component. The result is
    // WriteArchive's count, which these tests show counts added and replaced entries but not kept
    // ones: an update that keeps its only entry returns 0.
    long write(std::vector<std::string> items, TZipAction action = TZipAction::zaUpdate) {
        TOrvoZip zip;
        zip.ZipAction = action;
        zip.OnUpdate = [&](TOrvoZip&, TUpdateAction a, long) { actions.push_back(a); };
        zip.SetZipName(archive);
        zip.FilesList = std::move(items);
        return zip.WriteArchive();
    }
    // A separate reader lists the entry paths in the order of the central directory.
    std::vector<std::string> names() {
        TOrvoUnZip r;
        r.SetZipName(archive);
        r.LoadDirectory();
        std::vector<std::string> out;
        for (long i = 0; i < r.EntryCount(); ++i) out.push_back(r.EntryPath(i));
        return out;
    }
    // Extracts one entry into the x subfolder and returns its bytes.
    std::string extracted(const std::string& name) { return extractedFile(archive, dir.file("x"), name); }
};

// secondsNewer shifts the second write's mtime away from baseTime; replaced is both the expected
// return count and the choice between a replacing and a keeping notice.
struct SlotCase {
    const char* label;
    int secondsNewer;
    long replaced;
};

class UpdateSlots : public Update, public testing::WithParamInterface<SlotCase> {};

// DOS times in zip headers count in two-second steps, so a file only counts as newer once its
// mtime reaches the next even second: base + 1 is stored as base and the entry is kept, base + 2
// replaces it, and base - 10 is older and kept.
TEST_P(UpdateSlots, OnlyALaterTwoSecondSlotReplaces) {
    const std::string f = dir.write("a.txt", "old");
    setMtime(f, baseTime());
    ASSERT_EQ(write({f}), 1);
    // Rewriting the file changes its mtime, so setMtime right after puts it at this case's offset
    // from baseTime.
    dir.write("a.txt", "new");
    setMtime(f, baseTime() + GetParam().secondsNewer);
    actions.clear();
    // One old entry means exactly one OnUpdate notice, of the kind the case expects.
    EXPECT_EQ(write({f}), GetParam().replaced);
    EXPECT_EQ(actions, std::vector<TUpdateAction>{GetParam().replaced ? TUpdateAction::uaReplacing
                                                                        : TUpdateAction::uaKeeping});
    EXPECT_EQ(extracted("a.txt"), GetParam().replaced ? "new" : "old");
}

// The label becomes each instance's test name.
INSTANTIATE_TEST_SUITE_P(Times, UpdateSlots,
                         testing::Values(SlotCase{"SameTime", 0, 0}, SlotCase{"OneSecondLaterSameSlot", 1, 0},
                                         SlotCase{"NextSlot", 2, 1}, SlotCase{"Older", -10, 0}),
                         [](const auto& info) { return info.param.label; });

// zaReplace replaces listed entries that exist and appends new ones: b stays between a and c
// although it is listed after d, and d goes to the end. Only old entries get OnUpdate notices, one
// per entry in archive order, and the count 2 is b replaced plus d added.
TEST_F(Update, ReplaceKeepsThePositionAndNewFilesFollow) {
    const std::string a = dir.write("a.txt", "a"), b = dir.write("b.txt", "b"), c = dir.write("c.txt", "c");
    ASSERT_EQ(write({a, b, c}), 3);
    dir.write("b.txt", "b changed");
    const std::string d = dir.write("d.txt", "d");
    actions.clear();
    EXPECT_EQ(write({d, b}, TZipAction::zaReplace), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(actions, (std::vector<TUpdateAction>{TUpdateAction::uaKeeping, TUpdateAction::uaReplacing,
                                                   TUpdateAction::uaKeeping}));
    EXPECT_EQ(extracted("b.txt"), "b changed");
}

// Moving a's mtime 60 seconds on makes it newer than its entry; e.txt is not in the archive, so
// freshen leaves it out and only a counts.
TEST_F(Update, FreshenTakesOnlyFilesAlreadyInTheArchive) {
    const std::string a = dir.write("a.txt", "a");
    setMtime(a, baseTime());
    ASSERT_EQ(write({a}), 1);
    setMtime(a, baseTime() + 60);
    const std::string e = dir.write("e.txt", "e");
    EXPECT_EQ(write({a, e}, TZipAction::zaFreshen), 1);
    EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});
}

TEST_F(Update, CommentsSurvive) {
    {
        // The first archive is written with comment handlers; the update through write() sets
        // none, so the comments read below came from the old archive.
        TOrvoZip zip;
        zip.OnStartZipInfo = [](TOrvoZip&, long, uint64_t, TEndCentral& end, bool&) { end.setComment("kept"); };
        zip.OnStartZip = [](TOrvoZip&, const std::string&, TZipHeaderInfo& h, bool&) { h.Comment = "entry"; };
        zip.SetZipName(archive);
        zip.FilesList = {dir.write("a.txt", "a")};
        zip.WriteArchive();
    }
    ASSERT_EQ(write({dir.write("b.txt", "b")}), 1);
    TOrvoUnZip r;
    r.SetZipName(archive);
    r.LoadDirectory();
    EXPECT_EQ(r.ArchiveComment(), "kept");
    EXPECT_EQ(r.EntryComment(0), "entry");
    // The entry added by the update got no comment.
    EXPECT_EQ(r.EntryComment(1), "");
}

// The two stored names differ only in case, which the writer takes as one name; the update throws
// before the file is rewritten, so its bytes compare equal afterwards.
TEST_F(Update, TwoOldEntriesOfOneNameFailAndLeaveTheArchive) {
    writeFile(archive, buildZip({TestEntry{.name = "same.txt", .data = "1"}, TestEntry{.name = "SAME.txt", .data = "2"}}));
    const std::string before = readAll(archive);
    try {
        write({dir.write("other.txt", "o")});
        // Reached only when write returns normally.
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Duplicate Object index");
    }
    EXPECT_TRUE(readAll(archive) == before) << "the archive changed";
}

// A hundred bytes of 'x' hold no end-of-central-directory record, so the file is not taken as an
// archive and stays as it was.
TEST_F(Update, ArchiveWithoutEndRecordIsIncomplete) {
    writeFile(archive, std::string(100, 'x'));
    EXPECT_THROW(write({dir.write("a.txt", "a")}), EIncompleteZip);
    EXPECT_EQ(readAll(archive), std::string(100, 'x'));
}

// The rewritten archive takes over the mode bits of the file it replaces, here the 0640 set
// between the two writes.
TEST_F(Update, KeepsThePermissionsOfTheArchive) {
    ASSERT_EQ(write({dir.write("a.txt", "a")}), 1);
    ::chmod(archive.c_str(), 0640);
    ASSERT_EQ(write({dir.write("b.txt", "b")}), 1);
    struct stat st{};
    ASSERT_EQ(::stat(archive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The end record's central directory offset.
uint32_t centralOffsetOf(const std::string& bytes) {
    // The last end-record signature in the bytes; bytes 16 to 19 of that record hold the central
    // directory's start offset. The input must contain the signature.
    const size_t end = bytes.rfind("PK\x05\x06");
    return getU32(reinterpret_cast<const uint8_t*>(bytes.data()) + end + 16);
}

// MakeSelfExtracting writes out.exe beside the archive: the stub first, then the zip data with
// every stored offset raised by the stub's length, so a central directory at offset N lands at N +
// 1234. The source archive, the CRCs and the archive comment stay as they were, and the copy takes
// the stub's mode bits.
TEST_F(Update, SelfExtractingCopyShiftsEveryOffsetByTheStub) {
    {
        TOrvoZip first;
        first.OnStartZipInfo = [](TOrvoZip&, long, uint64_t, TEndCentral& end, bool&) { end.setComment("carried"); };
        first.SetZipName(archive);
        first.FilesList = {dir.write("a.txt", textContent(5000, 1)), dir.write("b.txt", "b")};
        ASSERT_EQ(first.WriteArchive(), 2);
    }
    const std::string zipBefore = readAll(archive);
    const std::string stub = dir.write("orvo.dat", std::string(1234, 'S'));
    ::chmod(stub.c_str(), 0755);
    // An older out.exe already exists; the stub check below shows it is overwritten.
    dir.write("out.exe", "an older exe");
    TOrvoZip zip;
    zip.SetZipName(archive);
    zip.MakeSelfExtracting(stub);
    const std::string exe = readAll(dir.file("out.exe"));
    EXPECT_TRUE(readAll(archive) == zipBefore) << "the archive changed";
    EXPECT_EQ(exe.substr(0, 1234), std::string(1234, 'S'));
    EXPECT_EQ(centralOffsetOf(exe), centralOffsetOf(zipBefore) + 1234);
    TOrvoUnZip before, after;
    before.SetZipName(archive);
    after.SetZipName(dir.file("out.exe"));
    before.LoadDirectory();
    after.LoadDirectory();
    ASSERT_EQ(after.EntryCount(), 2);
    for (long i = 0; i < 2; ++i) {
        EXPECT_EQ(after.Entry(i).localHeaderOffset64(), before.Entry(i).localHeaderOffset64() + 1234);
        EXPECT_EQ(after.Entry(i).Crc32, before.Entry(i).Crc32);
    }
    struct stat st{};
    ASSERT_EQ(::stat(dir.file("out.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(after.ArchiveComment(), "carried");
    // The component keeps the zip archive's directory.
    EXPECT_EQ(zip.ZipName(), archive);
}

// The stub is a shell script padded to a known length; after MakeSelfExtractingTo the first entry
// starts right after it. An update through write() on the exe then keeps the stub bytes and
// a.txt's offset, appends c.txt as the third entry and keeps the 0755 mode.
TEST_F(Update, AddingToASelfExtractingFileKeepsItsStub) {
    const std::string stub = "#!/bin/sh\necho stub\nexit 0\n" + std::string(3000, '#');
    const std::string exe = dir.file("app.exe");
    {
        TOrvoZip first;
        first.SetZipName(archive);
        first.FilesList = {dir.write("a.txt", textContent(5000, 1)), dir.write("b.txt", "b")};
        ASSERT_EQ(first.WriteArchive(), 2);
        writeFile(dir.file("orvo.dat"), stub);
        ::chmod(dir.file("orvo.dat").c_str(), 0755);
        first.MakeSelfExtractingTo(dir.file("orvo.dat"), exe);
    }
    TOrvoUnZip before;
    before.SetZipName(exe);
    before.LoadDirectory();
    const uint64_t aBefore = before.Entry(0).localHeaderOffset64();
    ASSERT_EQ(aBefore, stub.size());

    // Points write() at the self-extracting file instead of out.zip.
    archive = exe;
    EXPECT_EQ(write({dir.write("c.txt", textContent(3000, 2))}), 1);
    const std::string bytes = readAll(exe);
    EXPECT_TRUE(bytes.compare(0, stub.size(), stub) == 0) << "the stub is gone";
    TOrvoUnZip after;
    after.SetZipName(exe);
    after.DoAll = true;
    // DoAll makes TestArchive check every entry, so 3 means all three pass.
    EXPECT_EQ(after.TestArchive(), 3);
    EXPECT_FALSE(after.IsDamaged());
    EXPECT_EQ(after.Entry(0).localHeaderOffset64(), aBefore);
    EXPECT_EQ(after.EntryPath(2), "c.txt");
    struct stat st{};
    ASSERT_EQ(::stat(exe.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(peersAccept({.archive = exe,
                             .expected = {{"a.txt", textContent(5000, 1)}, {"b.txt", "b"}, {"c.txt", textContent(3000, 2)}},
                             .python = true}));
}

// The zip command stores a.txt with its own extra fields; two updates on one component then copy
// that entry twice.
TEST_F(Update, ForeignExtraFieldsSurviveRepeatedUpdatesByOneComponent) {
    dir.write("src/a.txt", "from info-zip");
    ASSERT_EQ(run({"zip", "-q", archive, "a.txt"}, dir.file("src")).exitCode, 0);
    TOrvoZip zip;
    zip.SetZipName(archive);
    zip.FilesList = {dir.write("b.txt", "b")};
    ASSERT_EQ(zip.WriteArchive(), 1);
    // The second update works from the directory the first one left loaded.
    zip.FilesList = {dir.write("c.txt", "c")};
    ASSERT_EQ(zip.WriteArchive(), 1);
    TOrvoUnZip r;
    r.SetZipName(archive);
    r.LoadDirectory();
    ASSERT_EQ(r.EntryCount(), 3);
    // Info-ZIP's extended timestamp field (tag 0x5455, "UT") is still there,
    // in the local and the central header of the copied entry.
    const std::string bytes = readAll(archive);
    size_t hits = 0;
    // Counts every "UT" in the file, so this is only a lower bound: the two copies of the tag must
    // be among the hits.
    for (size_t at = bytes.find("UT"); at != std::string::npos; at = bytes.find("UT", at + 1)) ++hits;
    EXPECT_GE(hits, 2u);
    EXPECT_TRUE(peersAccept({archive, {{"a.txt", "from info-zip"}, {"b.txt", "b"}, {"c.txt", "c"}}}));
}

// The zip command writing to stdout sets bit 3 of the general-purpose flags at offset 6 of the
// first local header, so sizes and CRC follow the data; the self-extracting copy clears that bit
// in both headers and drops the descriptor.
TEST_F(Update, DataDescriptorIsLeftBehindWhenCopied) {
    dir.write("src/a.txt", textContent(3000, 7));
    // Info-ZIP writing to a pipe cannot seek back: it uses data descriptors.
    RunResult made = run({"zip", "-q", "-", "a.txt"}, dir.file("src"));
    ASSERT_EQ(made.exitCode, 0);
    writeFile(archive, made.out);
    ASSERT_EQ(getU16(reinterpret_cast<const uint8_t*>(made.out.data()) + 6) & 0x0008, 0x0008);
    TOrvoZip zip;
    zip.SetZipName(archive);
    // The seven-byte stub "#!stub\n" puts the copied local header at offset 7.
    zip.MakeSelfExtracting(dir.write("stub", "#!stub\n"));
    const std::string exe = readAll(dir.file("out.exe"));
    EXPECT_EQ(getU16(reinterpret_cast<const uint8_t*>(exe.data()) + 7 + 6) & 0x0008, 0);
    TOrvoUnZip r;
    r.SetZipName(dir.file("out.exe"));
    r.LoadDirectory();
    ASSERT_EQ(r.EntryCount(), 1);
    EXPECT_EQ(r.Entry(0).Flags & 0x0008, 0);
    // Local header, name, extra fields, data and then directly the central directory.
    const uint16_t localExtra = getU16(reinterpret_cast<const uint8_t*>(exe.data()) + 7 + 28);
    // With the five-byte name a.txt and extra length E read at offset 28, the central directory
    // starts at 7 + 30 + 5 + E + compressed size, so no descriptor bytes sit between the data and
    // the directory.
    EXPECT_EQ(7 + 30 + 5 + localExtra + r.Entry(0).compressedSize64(), centralOffsetOf(exe));
    EXPECT_TRUE(peersAccept({dir.file("out.exe"), {{"a.txt", textContent(3000, 7)}}}));
}

}  // namespace
