/*
 * Tests the mount-table reader and drive classification. parseMountInfo reads lines in the
 * /proc/self/mountinfo layout into mount point, file-system type and source, undoing octal escapes
 * and skipping a line without the " - " separator. drivesFromMounts uses a DriveProbe, giving the
 * user id, which devices are removable and which paths are folders, to drop system and pseudo
 * mounts, keep one entry per mount point and give each a caption and a DriveType. currentDrives
 * reads the running system.
 */
#include "base/drives.h"

#include <gtest/gtest.h>

using namespace base;

namespace {
// Fields follow the mountinfo order: ids, major:minor, root, mount point, options, optional tags,
// "-", type, source and super options; \040 is the octal escape for a space.
const char* kMountInfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
    "24 22 0:5 / /dev rw shared:2 - devtmpfs udev rw\n"
    "25 22 0:22 / /sys rw - sysfs sysfs rw\n"
    "26 22 0:23 / /run rw - tmpfs tmpfs rw\n"
    "27 22 0:24 / /tmp rw - tmpfs tmpfs rw\n"
    "28 22 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
    "29 22 11:0 / /run/media/me/DVD ro - iso9660 /dev/sr0 ro\n"
    "30 22 0:40 / /mnt/share rw - cifs //server/share rw\n"
    "31 22 0:41 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "32 22 0:42 / /home rw - ext4 /dev/sda2 rw\n"
    "33 22 7:1 / /snap/core/1 ro - squashfs /dev/loop1 ro\n"
    "34 22 8:1 /etc/hosts /etc/hosts rw - ext4 /dev/sda1 rw\n"
    "35 22 0:43 / /home rw - ext4 /dev/sdc1 rw\n"
    "garbage line without a separator\n"
    "36 22 0:44 / /mnt/sshfs rw - fuse.sshfs me@host: rw\n";
}  // namespace

TEST(Drives, ParseUnescapes) {
    const auto mounts = parseMountInfo(kMountInfo);
    // 16 lines give 15 mounts: the line without a separator is skipped.
    ASSERT_EQ(mounts.size(), 15u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].fsType, "ext4");
    EXPECT_EQ(mounts[0].source, "/dev/sda1");
    EXPECT_EQ(mounts[6].mountPoint, "/media/usb stick");
}

TEST(Drives, Classification) {
    DriveProbe probe;
    probe.uid = 1000;
    // Only /dev/sdb1 counts as removable, and /etc/hosts is not a folder, so its bind mount is
    // left out.
    probe.isRemovable = [](const std::string& s) { return s == "/dev/sdb1"; };
    probe.isFolder = [](const std::string& p) { return p != "/etc/hosts"; };
    const auto drives = drivesFromMounts(parseMountInfo(kMountInfo), probe);
    struct Want { const char* mount; const char* caption; DriveType type; };
    const Want want[] = {
        {"/", "/", DriveType::Fixed},
        {"/tmp", "tmp", DriveType::Ram},
        {"/media/usb stick", "usb stick", DriveType::Removable},
        {"/run/media/me/DVD", "DVD", DriveType::CdRom},
        {"/mnt/share", "share", DriveType::Network},
        {"/home", "home", DriveType::Fixed},  // mounted over: one entry, the last
        {"/mnt/sshfs", "sshfs", DriveType::Network},
    };
    ASSERT_EQ(drives.size(), std::size(want));
    for (size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].mountPoint, want[i].mount) << i;
        EXPECT_EQ(drives[i].caption, want[i].caption) << i;
        EXPECT_EQ(drives[i].type, want[i].type) << i;
    }
    // The later /home mount, from /dev/sdc1, is the one kept.
    EXPECT_EQ(drives[5].source, "/dev/sdc1");
}

TEST(Drives, CurrentDrivesIncludeRoot) {
    // Reads the live system, where a mount at "/" is expected.
    const auto drives = currentDrives();
    ASSERT_FALSE(drives.empty());
    bool root = false;
    for (const auto& d : drives) root = root || d.mountPoint == "/";
    EXPECT_TRUE(root);
}
