#pragma once
// The Windows-style attribute word, synthesised from Linux metadata. Read-only
// is decided from the mode bits, never from a failed open (root ignores them).
#include <cstdint>
#include <optional>
#include <string>

struct statx;

namespace base::fileattr {

enum : uint32_t {
    ReadOnly = 0x01,
    Hidden = 0x02,
    System = 0x04,
    Directory = 0x10,
    Archive = 0x20,
    Device = 0x40,
    Normal = 0x80,
    Sparse = 0x200,
    ReparsePoint = 0x400,
    Compressed = 0x800,
    Encrypted = 0x4000,
};

struct Info {
    uint32_t attributes = 0;
    uint64_t size = 0;
    int64_t mtime = 0;  // seconds since the Unix epoch (UTC)
    int64_t atime = 0;
    int64_t btime = 0;  // creation time when known, else mtime
};

// Reads the entry itself (a symbolic link is reported as a link, with its
// target's directory/archive bit). nullopt when it cannot be read.
std::optional<Info> read(const std::string& path);
// The same synthesis for an entry already read with statx(AT_SYMLINK_NOFOLLOW,
// STATX_BASIC_STATS | STATX_BTIME). `name` is the entry's path relative to
// `dirfd` (or AT_FDCWD); it decides the hidden bit and lets a symbolic link's
// target be looked up. Walks use it to avoid resolving whole paths again.
Info fromStatx(const struct statx& sx, int dirfd, const std::string& name);
// Attribute word alone; nullopt when unreadable.
std::optional<uint32_t> attributesOf(const std::string& path);

// True when the path has no write bit for anyone or lies on a read-only mount.
// A path that cannot be examined gives `ifUnreadable`.
bool isReadOnly(const std::string& path, bool ifUnreadable);

// Applies the read-only bit: set clears every write bit, clear adds u+w.
bool applyReadOnly(const std::string& path, bool readOnly);

}  // namespace base::fileattr
