// Deleting for good and emptying the Trash: links are removed, never
// followed; only trash folders that pass the Trash's safety rules are emptied.
#include "panes/core/removal.h"

#include "base/pumpingjob.h"
#include "tests/panes/tmpfsmount.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;

namespace {

// Uses lstat rather than stat, so a link counts as existing even when its target is gone, and the
// link itself is checked rather than its target.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(Removal, RemovesATreeWithoutFollowingLinks) {
    TempDir t;
    t.write("outside/keep.txt", "keep");
    t.write("doomed/sub/file", "x");
    // Two links inside the doomed tree point outside it, one to a folder and one to a file;
    // removal must delete the links and leave their targets alone.
    ASSERT_EQ(::symlink(t.file("outside").c_str(), t.file("doomed/sub/to-outside").c_str()), 0);
    ASSERT_EQ(::symlink(t.file("outside/keep.txt").c_str(), t.file("doomed/to-file").c_str()), 0);
    ::chmod(t.file("doomed/sub").c_str(), 0555);  // a read-only folder is no obstacle to its owner
    // An empty string from removeTree means nothing failed.
    EXPECT_EQ(panes::removal::removeTree(t.file("doomed")), "");
    EXPECT_FALSE(exists(t.file("doomed")));
    EXPECT_EQ(TempDir::read(t.file("outside/keep.txt")), "keep");
}

TEST(Removal, NeverEntersAFileSystemMountedInside) {
    TempDir t;
    t.write("doomed/file", "x");
    // An 8 MB tmpfs on doomed/mnt, detached again when the object goes out of scope.
    testsupport::TmpfsMount mount(t.mkdir("doomed/mnt"), 8);
    if (!mount.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here: " << mount.reason();
    t.write("doomed/mnt/other", "on another file system");
    const std::string failure = panes::removal::removeTree(t.file("doomed"));
    // The failure text names the mount point, and the rest of the tree is still deleted while the
    // mounted content stays.
    EXPECT_NE(failure.find(t.file("doomed/mnt")), std::string::npos) << failure;
    EXPECT_FALSE(exists(t.file("doomed/file")));
    EXPECT_EQ(TempDir::read(t.file("doomed/mnt/other")), "on another file system");
}

TEST(Removal, DeletePermanentlyAsksOnFailureAndGoesOn) {
    TempDir t;
    t.write("a", "a");
    t.write("b/c", "c");
    // A path through a file fails even for root (CI runs as root).
    const std::string impossible = t.file("a/child");
    testsupport::FakePrompts prompts;
    // Ignore is the answer to the one retry question, so deletion skips the impossible path and
    // goes on with "b" and "a".
    prompts.script(base::RetryAnswer::Ignore);
    base::PumpingJob job({}, &prompts);
    const base::JobEnd end = job.run([&](base::JobContext& ctx) {
        panes::removal::deletePermanently({impossible, t.file("b"), t.file("a")}, ctx);
    });
    EXPECT_EQ(end.kind, base::JobEnd::Kind::Completed);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, "retryIgnoreAbort");
    // The question text begins with the failing path followed by CRLF.
    EXPECT_EQ(prompts.asked()[0].text.rfind(impossible + "\r\n", 0), 0u);
    EXPECT_FALSE(exists(t.file("a")));
    EXPECT_FALSE(exists(t.file("b")));

    // "a" is written again because the first job deleted it.
    t.write("a", "a");
    t.write("d", "d");
    testsupport::FakePrompts abortPrompts;
    abortPrompts.script(base::RetryAnswer::Abort);
    base::PumpingJob second({}, &abortPrompts);
    // Abort cancels the whole job before "d", listed after the impossible path, is reached, so "d"
    // survives.
    EXPECT_EQ(second.run([&](base::JobContext& ctx) { panes::removal::deletePermanently({impossible, t.file("d")}, ctx); })
                  .kind,
              base::JobEnd::Kind::Cancelled);
    EXPECT_TRUE(exists(t.file("d")));
}

TEST(Removal, TrashFoldersFollowTheTrashRules) {
    TempDir t;
    // Trash folder names carry the numeric user id, as .Trash-<uid> and .Trash/<uid>.
    const uid_t uid = ::getuid();
    const std::string id = std::to_string(uid);
    t.mkdir("home/Trash/files");
    // Volume 1: a shared .Trash with the sticky bit, and the user's own folder.
    t.mkdir("v1/.Trash/" + id);
    ::chmod(t.file("v1/.Trash").c_str(), 01777);
    t.mkdir("v1/.Trash-" + id);
    // Volume 2: a shared .Trash without the sticky bit is not used.
    t.mkdir("v2/.Trash/" + id);
    ::chmod(t.file("v2/.Trash").c_str(), 0777);
    // Volume 3: links planted in place of trash folders are not used.
    t.mkdir("elsewhere");
    // On v3 a link stands where .Trash-<uid> would be.
    t.mkdir("v3");
    ASSERT_EQ(::symlink(t.file("elsewhere").c_str(), t.file("v3/.Trash-" + id).c_str()), 0);
    t.mkdir("v4/.Trash");
    ::chmod(t.file("v4/.Trash").c_str(), 01777);
    // On v4, .Trash is shared with the sticky bit, but the user's folder inside it is a link.
    ASSERT_EQ(::symlink(t.file("elsewhere").c_str(), t.file("v4/.Trash/" + id).c_str()), 0);

    // The home trash comes first, then v1's two folders, .Trash/<uid> before .Trash-<uid>; v2, v3,
    // v4 and the missing "none" add nothing.
    const auto found = panes::removal::trashFolders(
        t.file("home/Trash"), {t.file("v1"), t.file("v2"), t.file("v3"), t.file("v4"), t.file("none")}, uid);
    EXPECT_EQ(found, (std::vector<std::string>{t.file("home/Trash"), t.file("v1/.Trash/" + id),
                                               t.file("v1/.Trash-" + id)}));
    // Owned by someone else: not this user's trash.
    EXPECT_TRUE(panes::removal::trashFolders("", {t.file("v1")}, uid + 1).empty());
}

TEST(Removal, EmptyingATrashFolderKeepsTheFolderItself) {
    TempDir t;
    t.write("Trash/files/old.txt", "old");
    t.write("Trash/files/dir/inner", "in");
    t.write("Trash/info/old.txt.trashinfo", "[Trash Info]\n");
    t.write("Trash/directorysizes", "1 2 dir\n");
    t.write("keep/me", "me");
    ASSERT_EQ(::symlink(t.file("keep").c_str(), t.file("Trash/files/link").c_str()), 0);
    base::PumpingJob job;
    // emptyTrashFolder takes a JobContext, so it runs inside a job.
    job.run([&](base::JobContext& ctx) { panes::removal::emptyTrashFolder(t.file("Trash"), ctx); });
    // files and info are emptied and directorysizes is removed, but the files folder itself stays;
    // the link is removed without touching keep/me.
    EXPECT_TRUE(testsupport::entriesStartingWith(t.file("Trash/files"), "").empty());
    EXPECT_TRUE(testsupport::entriesStartingWith(t.file("Trash/info"), "").empty());
    EXPECT_FALSE(exists(t.file("Trash/directorysizes")));
    EXPECT_TRUE(exists(t.file("Trash/files")));
    EXPECT_EQ(TempDir::read(t.file("keep/me")), "me");
}
