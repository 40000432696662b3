#pragma once
// The mounted volumes a user would browse (drive buttons, the Computer
// folder and its tree node), classified from the kernel's mount list
// (/proc/self/mountinfo) without any toolkit.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class DriveType { Removable, Fixed, Network, CdRom, Ram };

struct MountEntry {
    std::string mountPoint;  // unescaped
    std::string fsType;
    std::string source;      // device or remote name
};

struct Drive {
    std::string mountPoint;
    std::string caption;  // last name of the mount point, "/" for the root
    DriveType type = DriveType::Fixed;
    std::string source;
};

// Parses mountinfo text; malformed lines are skipped. "\040" and the other
// octal escapes of the kernel are undone.
std::vector<MountEntry> parseMountInfo(std::string_view text);

struct DriveProbe {
    // The device's "removable" flag (the Qt layer reads /sys/block/<dev>/removable).
    std::function<bool(const std::string& source)> isRemovable;
    // Mount points that are not folders (bind-mounted files) are no drives.
    std::function<bool(const std::string& mountPoint)> isFolder;
    // The user's id, for the GVfs mounts under /run/user/<uid>/gvfs.
    unsigned uid = 0;
};

// The volumes to offer, in mount order; pseudo file systems and system areas
// (/proc, /sys, /dev, /run except /run/media and the user's GVfs, /snap) are
// left out, and a mount point mounted over keeps only its last entry.
std::vector<Drive> drivesFromMounts(const std::vector<MountEntry>& mounts, const DriveProbe& probe);

// Reads /proc/self/mountinfo and classifies it with the real probes.
std::vector<Drive> currentDrives();

}  // namespace base
