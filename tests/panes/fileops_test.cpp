// Copy and move on temporary trees: what arrives, what is kept (modes, times,
// links), what is asked, and that a cancel or a refusal loses nothing.
#include "panes/core/fileops.h"

#include "base/pumpingjob.h"
#include "tests/panes/tmpfsmount.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using panes::fileops::Transfer;
using panes::fileops::TransferRequest;
using panes::fileops::TransferTally;
using testsupport::FakePrompts;
using testsupport::TempDir;

namespace {

// Uses lstat, so a link is described itself rather than what it points to. On failure the check is
// reported but a zeroed stat is still returned, so the test goes on.
struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Also uses lstat, so a link counts as existing even if its target is gone.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Sets the access and modification times to the same whole second, changing a link itself rather
// than its target.
void setMtime(const std::string& path, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Runs one transfer on this thread; `cancelAt` cancels once that many bytes are done.
struct Runner {
    // Holds the scripted answers to the questions the transfer asks and records what was asked.
    FakePrompts prompts;
    // Filled in by the transfer. Each Runner keeps one tally, so a test reads it after a single
    // run.
    TransferTally tally;
    // Zero turns the cancel off.
    std::uint64_t cancelAt = 0;

    // Runs the transfer through a PumpingJob on the calling thread. An exception that escapes run
    // becomes a Failed end carrying its message, so every test can compare ends the same way.
    base::JobEnd operator()(Transfer kind, std::vector<std::string> sources, const std::string& destination) {
        base::PumpingJob job({}, &prompts);
        job.onProgress = [&](std::uint64_t done, std::uint64_t) {
            // Cancels from inside the progress callback once done reaches the threshold, so the
            // stop lands partway through a large copy.
            if (cancelAt && done >= cancelAt) job.cancel();
        };
        const TransferRequest request{kind, std::move(sources), destination};
        try {
            return job.run([&](base::JobContext& ctx) { panes::fileops::transfer(request, ctx, tally); });
        } catch (const std::exception& e) {
            return {base::JobEnd::Kind::Failed, e.what()};
        }
    }
};

// src/ with a nested tree, an executable, a read-only file, a link and an old folder time.
void makeTree(const TempDir& t, const std::string& root) {
    // a.txt holds 5 bytes, run.sh 10 and ro.txt 2; together with b.bin's 100000 they make the
    // 100017 bytes the copy test expects.
    t.write(root + "/a.txt", "alpha");
    t.write(root + "/sub/deeper/b.bin", std::string(100000, 'b'));
    ::chmod(t.write(root + "/run.sh", "#!/bin/sh\n").c_str(), 0755);
    ::chmod(t.write(root + "/ro.txt", "ro").c_str(), 0444);
    // The link points outside the tree; only its link text is compared later.
    ASSERT_EQ(::symlink("/etc/passwd", t.file(root + "/link").c_str()), 0);
    setMtime(t.file(root + "/a.txt"), 1000000000);
    // The folder time is set after b.bin is written into it, since adding an entry changes a
    // folder's modification time.
    setMtime(t.file(root + "/sub/deeper"), 1100000000);
}

void expectTreeCopied(const std::string& from, const std::string& to) {
    EXPECT_EQ(TempDir::read(to + "/a.txt"), "alpha");
    EXPECT_EQ(TempDir::read(to + "/sub/deeper/b.bin"), std::string(100000, 'b'));
    EXPECT_EQ(statOf(to + "/run.sh").st_mode & 0777, 0755u);
    EXPECT_EQ(statOf(to + "/ro.txt").st_mode & 0777, 0444u);
    EXPECT_EQ(statOf(to + "/a.txt").st_mtim.tv_sec, 1000000000);
    // Writing b.bin into the copied folder moves that folder's time. So this holds only if the
    // time is set after the folder's contents are in place.
    EXPECT_EQ(statOf(to + "/sub/deeper").st_mtim.tv_sec, 1100000000);
    // The link is copied as a link, not as the file it names.
    EXPECT_TRUE(S_ISLNK(statOf(to + "/link").st_mode));
    // The buffer is zeroed and read with one byte to spare, because readlink does not add a
    // terminating zero.
    char target[64] = {};
    ASSERT_GT(::readlink((to + "/link").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/etc/passwd");
    (void)from;
}

// Lists entries whose names start with the given prefix. The tests expect none once a transfer has
// ended, whether it completed, was answered No or was cancelled.
std::vector<std::string> leftovers(const std::string& folder) {
    return testsupport::entriesStartingWith(folder, ".orvo-");
}

}  // namespace

TEST(FileOps, CopiesATreeWithModesTimesAndLinks) {
    TempDir t;
    makeTree(t, "src");
    t.mkdir("dst");
    Runner run;
    // A folder source lands under the destination by its own name, as dst/src.
    EXPECT_EQ(run(Transfer::Copy, {t.file("src")}, t.file("dst")).kind, base::JobEnd::Kind::Completed);
    expectTreeCopied(t.file("src"), t.file("dst/src"));
    EXPECT_EQ(TempDir::read(t.file("src/a.txt")), "alpha");  // the source stays
    // Five items: the four regular files and the link, which adds nothing to the byte total.
    EXPECT_EQ(run.tally.filesTotal, 5u);
    EXPECT_EQ(run.tally.filesDone, 5u);
    EXPECT_EQ(run.tally.bytesDone, run.tally.bytesTotal);
    EXPECT_EQ(run.tally.bytesTotal, 5u + 100000u + 10u + 2u);
    EXPECT_TRUE(run.prompts.asked().empty());
}

TEST(FileOps, AnItemPastedIntoItsOwnFolderGetsAFreeName) {
    TempDir t;
    t.write("f/report.txt", "r");
    t.write("f/.profile", "p");
    t.write("f/dir/x", "x");
    t.write("f/report (1).txt", "taken");
    Runner run;
    run(Transfer::Copy, {t.file("f/report.txt"), t.file("f/.profile"), t.file("f/dir")}, t.file("f"));
    // report (1).txt is taken, so the next free number is used and the taken file is left alone.
    EXPECT_EQ(TempDir::read(t.file("f/report (2).txt")), "r");
    EXPECT_EQ(TempDir::read(t.file("f/report (1).txt")), "taken");
    // A name starting with a dot gets its number at the end, as a folder does.
    EXPECT_EQ(TempDir::read(t.file("f/.profile (1)")), "p");
    EXPECT_EQ(TempDir::read(t.file("f/dir (1)/x")), "x");
    EXPECT_EQ(TempDir::read(t.file("f/report.txt")), "r");
    // Moved into its own folder: nothing happens.
    Runner mover;
    // Moving an item to the folder it is already in completes without renaming or copying
    // anything.
    EXPECT_EQ(mover(Transfer::Move, {t.file("f/report.txt")}, t.file("f")).kind, base::JobEnd::Kind::Completed);
    EXPECT_EQ(TempDir::read(t.file("f/report.txt")), "r");
    EXPECT_FALSE(exists(t.file("f/report (3).txt")));
}

TEST(FileOps, AFolderIsNeverCopiedOrMovedIntoItself) {
    TempDir t;
    t.write("top/inner/file", "data");
    ASSERT_EQ(::symlink(t.file("top/inner").c_str(), t.file("alias").c_str()), 0);
    // alias is a link to top/inner, so even through the link the destination is inside top.
    const std::string cases[] = {t.file("top"), t.file("top/inner"), t.file("alias")};
    for (Transfer kind : {Transfer::Copy, Transfer::Move}) {
        for (const std::string& destination : cases) {
            Runner run;
            // The plain file is listed first, so the refusal has to come before anything is
            // transferred.
            const base::JobEnd end = run(kind, {t.file("top/inner/file"), t.file("top")}, destination);
            EXPECT_EQ(end.kind, base::JobEnd::Kind::Failed) << destination;
            EXPECT_NE(end.error.find("into itself"), std::string::npos) << end.error;
        }
    }
    // Nothing was touched, not even the file listed before the folder.
    EXPECT_EQ(TempDir::read(t.file("top/inner/file")), "data");
    EXPECT_FALSE(exists(t.file("top/top")));
    EXPECT_FALSE(exists(t.file("top/inner/top")));
    EXPECT_FALSE(exists(t.file("top/file")));
}

TEST(FileOps, TheOverwriteQuestion) {
    using A = base::OverwriteAnswer;
    struct Case {
        const char* name;
        std::vector<A> answers;  // for one.txt, then two.txt
        const char* one;
        const char* two;
        base::JobEnd::Kind end;
    };
    // All and None need only one answer because they settle the second clash too. Cancel ends the
    // job before two.txt is asked about.
    const Case cases[] = {
        {"yes then no", {A::Yes, A::No}, "new1", "old2", base::JobEnd::Kind::Completed},
        {"all answers for the rest", {A::All}, "new1", "new2", base::JobEnd::Kind::Completed},
        {"none answers for the rest", {A::None}, "old1", "old2", base::JobEnd::Kind::Completed},
        {"cancel stops before the second", {A::Cancel}, "old1", "old2", base::JobEnd::Kind::Cancelled},
    };
    for (const Case& c : cases) {
        TempDir t;
        t.write("src/one.txt", "new1");
        t.write("src/two.txt", "new2");
        t.write("dst/one.txt", "old1");
        t.write("dst/two.txt", "old2");
        for (Transfer kind : {Transfer::Copy, Transfer::Move}) {
            Runner run;
            for (A a : c.answers) run.prompts.script(a);
            // Copy the two files, not their folder, so both clash.
            EXPECT_EQ(run(kind, {t.file("src/one.txt"), t.file("src/two.txt")}, t.file("dst")).kind, c.end) << c.name;
            EXPECT_EQ(TempDir::read(t.file("dst/one.txt")), c.one) << c.name;
            EXPECT_EQ(TempDir::read(t.file("dst/two.txt")), c.two) << c.name;
            // Every scripted answer was used up.
            EXPECT_EQ(run.prompts.unanswered(), 0u) << c.name;
            ASSERT_FALSE(run.prompts.asked().empty());
            // The first question names the destination file that would be replaced.
            EXPECT_NE(run.prompts.asked()[0].text.find(t.file("dst/one.txt")), std::string::npos);
            EXPECT_TRUE(leftovers(t.file("dst")).empty());
            // A move takes away only what it wrote over; what stayed is still in the source.
            if (kind == Transfer::Move) {
                // A moved file leaves the source only when it replaced the target, that is, when
                // the target no longer holds its old text.
                EXPECT_EQ(exists(t.file("src/one.txt")), std::string(c.one) == "old1") << c.name;
                EXPECT_EQ(exists(t.file("src/two.txt")), std::string(c.two) == "old2") << c.name;
            }
            // The move case starts again from the same files.
            t.write("src/one.txt", "new1");
            t.write("src/two.txt", "new2");
            t.write("dst/one.txt", "old1");
            t.write("dst/two.txt", "old2");
        }
    }
}

TEST(FileOps, MoveOnOneFileSystemRenamesAndMergesFolders) {
    TempDir t;
    t.write("src/box/a", "a");
    t.write("src/box/b", "b");
    t.write("dst/box/c", "c");
    // The inode is read before the move; keeping the same inode shows the file was renamed rather
    // than copied.
    const ino_t inode = statOf(t.file("src/box/a")).st_ino;
    Runner run;
    // dst/box already exists, so the moved files join c there instead of replacing the folder.
    EXPECT_EQ(run(Transfer::Move, {t.file("src/box")}, t.file("dst")).kind, base::JobEnd::Kind::Completed);
    EXPECT_EQ(statOf(t.file("dst/box/a")).st_ino, inode);  // renamed, not copied
    EXPECT_EQ(TempDir::read(t.file("dst/box/b")), "b");
    EXPECT_EQ(TempDir::read(t.file("dst/box/c")), "c");
    EXPECT_FALSE(exists(t.file("src/box")));
    // Only the two moved files count; c was already there.
    EXPECT_EQ(run.tally.filesDone, 2u);
}

TEST(FileOps, ASpecialFileIsReportedAndNotCopied) {
    TempDir t;
    t.write("src/a", "a");
    ASSERT_EQ(::mkfifo(t.file("src/pipe").c_str(), 0644), 0);
    t.write("src/z", "z");
    t.mkdir("dst");
    Runner run;
    // One Ignore answer for the one question about the pipe.
    run.prompts.script(base::RetryAnswer::Ignore);
    EXPECT_EQ(run(Transfer::Copy, {t.file("src")}, t.file("dst")).kind, base::JobEnd::Kind::Completed);
    ASSERT_EQ(run.prompts.asked().size(), 1u);
    // The pipe is reported with the retry, ignore or abort question, which names its path. Ignore
    // skips it and the copy still completes.
    EXPECT_EQ(run.prompts.asked()[0].kind, "retryIgnoreAbort");
    EXPECT_NE(run.prompts.asked()[0].text.find(t.file("src/pipe")), std::string::npos);
    EXPECT_EQ(run.tally.skipped, 1u);
    EXPECT_EQ(TempDir::read(t.file("dst/src/a")), "a");
    EXPECT_EQ(TempDir::read(t.file("dst/src/z")), "z");
    EXPECT_FALSE(exists(t.file("dst/src/pipe")));
}

TEST(FileOps, AbortStopsAndRetryTriesAgain) {
    TempDir t;
    ASSERT_EQ(::mkfifo(t.file("pipe").c_str(), 0644), 0);
    t.write("later", "l");
    t.mkdir("dst");
    Runner abort;
    // Abort on the pipe, which is listed first, ends the job as cancelled before later is copied.
    abort.prompts.script(base::RetryAnswer::Abort);
    EXPECT_EQ(abort(Transfer::Copy, {t.file("pipe"), t.file("later")}, t.file("dst")).kind,
              base::JobEnd::Kind::Cancelled);
    EXPECT_FALSE(exists(t.file("dst/later")));
    Runner retry;
    // Retry asks the same question again because the pipe is still there; the second answer,
    // Ignore, lets the copy go on.
    retry.prompts.script(base::RetryAnswer::Retry);
    retry.prompts.script(base::RetryAnswer::Ignore);
    retry(Transfer::Copy, {t.file("pipe"), t.file("later")}, t.file("dst"));
    EXPECT_EQ(retry.prompts.asked().size(), 2u);
    EXPECT_EQ(TempDir::read(t.file("dst/later")), "l");
}

TEST(FileOps, CancelHalfWayLeavesTheSourceWholeAndNoPartialTarget) {
    // On one file system a move is a rename and reads nothing; the cancelled
    // move is shown across file systems below.
    TempDir t;
    // 64 MiB, so cancelling at half its size stops the copy partway through the one file.
    const std::string big(64u << 20, 'q');
    t.write("src/big.bin", big);
    for (bool replacing : {false, true}) {
        // On the second pass an old file sits at the target, so the copy is confirmed with Yes
        // first. The test then checks that the old file outlives the cancel.
        if (replacing) t.write("dst/big.bin", "the old one");
        else t.mkdir("dst");
        Runner run;
        run.cancelAt = big.size() / 2;
        if (replacing) run.prompts.script(base::OverwriteAnswer::Yes);
        EXPECT_EQ(run(Transfer::Copy, {t.file("src/big.bin")}, t.file("dst")).kind, base::JobEnd::Kind::Cancelled);
        // Progress passed the half mark but not the end, so the cancel landed inside the file.
        EXPECT_GE(run.tally.bytesDone, big.size() / 2);
        EXPECT_LT(run.tally.bytesDone, big.size());
        EXPECT_EQ(TempDir::read(t.file("src/big.bin")), big);
        // A cancelled replacement keeps the old file, and a cancelled new copy leaves no file, so
        // nothing half written appears at the target name.
        if (replacing) EXPECT_EQ(TempDir::read(t.file("dst/big.bin")), "the old one");
        else EXPECT_FALSE(exists(t.file("dst/big.bin")));
        EXPECT_TRUE(leftovers(t.file("dst")).empty());
    }
}

// Moves across file systems: a tmpfs mounted for the test.
class FileOpsAcrossFileSystems : public ::testing::Test {
protected:
    void SetUp() override {
        // Mounts a tmpfs on mnt inside the temporary directory. Where mounting fails, each test in
        // the suite is skipped with the reason.
        mount_ = std::make_unique<testsupport::TmpfsMount>(t_.mkdir("mnt"), 256);
        if (!mount_->mounted()) GTEST_SKIP() << "no tmpfs could be mounted here: " << mount_->reason();
    }
    TempDir t_;
    std::unique_ptr<testsupport::TmpfsMount> mount_;
};

TEST_F(FileOpsAcrossFileSystems, MoveIsACopyThenADeleteOfWhatWentAcross) {
    makeTree(t_, "src");
    Runner run;
    EXPECT_EQ(run(Transfer::Move, {t_.file("src")}, t_.file("mnt")).kind, base::JobEnd::Kind::Completed);
    expectTreeCopied(t_.file("src"), t_.file("mnt/src"));
    EXPECT_FALSE(exists(t_.file("src")));
    // Different device numbers confirm that the destination is another file system, so this move
    // could not be a rename.
    EXPECT_NE(statOf(t_.file("mnt/src/a.txt")).st_dev, statOf(t_.path()).st_dev);
}

TEST_F(FileOpsAcrossFileSystems, WhatWasNotCopiedStaysInTheSource) {
    t_.write("src/keep.txt", "source");
    t_.write("src/go.txt", "go");
    t_.write("mnt/src/keep.txt", "already there");
    ASSERT_EQ(::mkfifo(t_.file("src/pipe").c_str(), 0644), 0);
    Runner run;
    // No keeps the existing mnt/src/keep.txt, and Ignore skips the pipe.
    run.prompts.script(base::OverwriteAnswer::No);
    run.prompts.script(base::RetryAnswer::Ignore);
    EXPECT_EQ(run(Transfer::Move, {t_.file("src")}, t_.file("mnt")).kind, base::JobEnd::Kind::Completed);
    // Both skipped items stay in the source, while go.txt, which went across, is removed from it.
    EXPECT_TRUE(S_ISFIFO(statOf(t_.file("src/pipe")).st_mode));
    EXPECT_FALSE(exists(t_.file("mnt/src/pipe")));
    EXPECT_EQ(TempDir::read(t_.file("mnt/src/go.txt")), "go");
    EXPECT_FALSE(exists(t_.file("src/go.txt")));
    // The refused file stays on both sides with its own content; the move removed only what
    // reached the destination.
    EXPECT_EQ(TempDir::read(t_.file("src/keep.txt")), "source");
    EXPECT_EQ(TempDir::read(t_.file("mnt/src/keep.txt")), "already there");
}

TEST_F(FileOpsAcrossFileSystems, CancelledMoveKeepsEverySourceFile) {
    const std::string big(64u << 20, 'm');
    t_.write("src/big.bin", big);
    t_.write("src/small.txt", "s");
    Runner run;
    run.cancelAt = big.size() / 2;
    // big.bin is listed first, so cancelling during its copy means small.txt is never moved.
    EXPECT_EQ(run(Transfer::Move, {t_.file("src/big.bin"), t_.file("src/small.txt")}, t_.file("mnt")).kind,
              base::JobEnd::Kind::Cancelled);
    // The source keeps its full size, and the mount holds neither a partial copy nor a leftover
    // entry.
    EXPECT_EQ(statOf(t_.file("src/big.bin")).st_size, off_t(big.size()));
    EXPECT_EQ(TempDir::read(t_.file("src/small.txt")), "s");
    EXPECT_FALSE(exists(t_.file("mnt/big.bin")));
    EXPECT_TRUE(leftovers(t_.file("mnt")).empty());
}

TEST(FileOps, FreeNames) {
    TempDir t;
    t.write("f/a.tar.gz", "");
    t.write("f/New Folder/x", "");
    t.write("f/New Folder (1)/x", "");
    // A name that is free comes back unchanged.
    EXPECT_EQ(panes::fileops::freeName(t.file("f"), "b.txt", true), "b.txt");
    // With the third argument true, the number goes before the last dot only, so a.tar.gz gives
    // a.tar (1).gz; with false it goes at the end.
    EXPECT_EQ(panes::fileops::freeName(t.file("f"), "a.tar.gz", true), "a.tar (1).gz");
    EXPECT_EQ(panes::fileops::freeName(t.file("f"), "a.tar.gz", false), "a.tar.gz (1)");
    // New Folder and New Folder (1) are both taken, so counting goes on to (2).
    EXPECT_EQ(panes::fileops::freeName(t.file("f"), "New Folder", false), "New Folder (2)");
}
