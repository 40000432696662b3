#pragma once
// Secure wipe: one pass of a 4096-byte block of 0/1 filler bytes over the
// whole file, flushed to the disk, then the file is deleted. Only a plain
// regular file with no other name is wiped: a symbolic link would send the
// writes to another file, a special file has no data of its own to destroy,
// and a file with other hard links would lose its data under those names too.
#include "base/errors.h"
#include "base/job.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tools {

inline constexpr std::size_t kWipeBlockSize = 4096;
using WipeBlock = std::array<unsigned char, kWipeBlockSize>;

// The file is not one the wipe may touch; the text says why. Nothing was written.
class WipeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The question asked before wiping, with the closing sentence on what a single
// overwrite cannot reach.
std::string wipeQuestion(const std::string& path);

// Throws WipeRefused when the path is a link, no regular file, a file with
// other hard links or a read-only file (decided from the mode bits, so root is
// refused too). A path that cannot be examined throws base::IoError.
void checkWipeable(const std::string& path);

// A block of 0/1 bytes drawn one by one from a generator seeded from the
// system's random source.
WipeBlock makeWipeBlock();

// Overwrites every data extent of the file with `block` repeated (holes of a
// sparse file stay holes), fsyncs, then deletes the file; the deletion's
// result is not checked, as the data is already gone. Progress is reported in
// bytes of the file's length. Throws WipeRefused before writing anything,
// base::IoError when a step fails (the file is then not deleted), and
// base::JobCancelled when asked to stop (the file keeps what was overwritten).
void wipeFile(const std::string& path, base::JobContext& context, const WipeBlock& block);

}  // namespace tools
