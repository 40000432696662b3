/*
 * Reads the package laid out in package.h from the running executable. findTrailer finds the image
 * length and parseSizeField reads the ten-digit fields. unpackSetupData uses both to copy the
 * setup data cabinet into a new folder, extract it, and record payloadPointer at the first file
 * cabinet. PayloadReader then copies one file cabinet at a time from that pointer through
 * copyRange. copyRange creates the destination anew and moves data in kCopyBlockSize blocks
 * through copyBlock, which tries copy_file_range first and falls back to pread and write once the
 * kernel refuses.
 */
#include "setup/core/package.h"

#include "base/errors.h"
#include "base/pathrules.h"
#include "setup/core/cabinet.h"
#include "setup/core/setupfolder.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace setup {

using base::IoError;
using base::posixio::UniqueFd;

// Lines are split with "\r\n": code 2 gives the sentence, a blank line, then "Code: 2".
std::string corruptPackageMessage(int code) {
    return "The setup file is corrupt.\r\n\r\nCode: " + std::to_string(code);
}

// Exactly kSizeFieldLength digits are required, so a short read near the end of the file gives
// nullopt; ten digits top out at 9999999999, so the sum cannot overflow uint64_t.
std::optional<uint64_t> parseSizeField(std::string_view field) {
    if (field.size() != kSizeFieldLength) return std::nullopt;
    uint64_t v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + uint64_t(c - '0');
    }
    return v;
}

std::string formatSizeField(uint64_t value) {
    std::string digits = std::to_string(value);
    // Values are left-padded with zeros, so 1234 becomes "0000001234", which parseSizeField reads
    // back as 1234; eleven or more digits throw rather than being cut.
    if (digits.size() > kSizeFieldLength) throw std::length_error("value does not fit ten digits");
    return std::string(kSizeFieldLength - digits.size(), '0') + digits;
}

std::optional<uint64_t> findTrailer(int fd, uint64_t fileLength, const std::string& path) {
    // At least one byte must precede the 13-byte trailer, because offset 0 is never probed.
    if (fileLength < kTrailerLength + 1) return std::nullopt;
    // Scan backwards in windows; each window carries the 12 bytes that follow
    // its lowest probe so a trailer across a window edge is still seen whole.
    constexpr uint64_t kWindow = 64 * 1024;
    std::vector<char> buf(kWindow + kTrailerLength);
    uint64_t top = fileLength - kTrailerLength;
    for (;;) {
        // For example, a 100-byte file gives top 87 and low 1, so one read of 99 bytes (offsets
        // 1..99) covers every probe; a larger file reads kWindow + 12 bytes per window and
        // continues just below low.
        uint64_t low = top >= kWindow ? top - kWindow + 1 : 1;
        if (low < 1) low = 1;
        size_t want = size_t(top - low + kTrailerLength);
        size_t got = base::posixio::preadFull(fd, buf.data(), want, low, path);
        // Probing runs from the highest position down, so the "ZYX" nearest the end whose digits
        // parse wins.
        for (uint64_t p = top + 1; p-- > low;) {
            size_t at = size_t(p - low);
            if (at + kTrailerLength > got) continue;
            if (std::string_view(buf.data() + at, 3) != kTrailerMark) continue;
            if (auto s = parseSizeField(std::string_view(buf.data() + at + 3, kSizeFieldLength))) return s;
        }
        // Position 1 is the last one probed, so reaching it without a hit means there is no
        // trailer.
        if (low == 1) return std::nullopt;
        top = low - 1;
    }
}

namespace {

// Up to `want` bytes from src at offset to the end of out, by the kernel when
// both files allow it; usable stays false afterwards when they do not.
size_t copyBlock(int srcFd, const std::string& srcPath, uint64_t offset, size_t want, int outFd,
                 const std::string& outPath, bool& kernelCopy, std::vector<char>& buffer) {
    size_t done = 0;
    while (kernelCopy && done < want) {
        loff_t from = loff_t(offset + done);
        // copy_file_range advances `from` rather than the source descriptor's offset, and nullptr
        // makes it write at the output's current offset and move that offset.
        ssize_t n = ::copy_file_range(srcFd, &from, outFd, nullptr, want - done, 0);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        // A zero count means the source ended; the short count goes back and copyRange stops.
        if (n == 0) return done;
        if (errno == EINTR) continue;
        // These errors only mean the kernel cannot copy between these two files; any other error
        // is thrown as a write failure.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
            throw IoError(outPath, base::posixio::errnoText(errno));
        // kernelCopy belongs to the caller, so once cleared, every later block of the same
        // copyRange uses the buffered path.
        kernelCopy = false;
    }
    if (done == want) return done;
    // The buffer is allocated on first need and then reused; want never exceeds kCopyBlockSize, so
    // it always fits.
    if (buffer.empty()) buffer.resize(kCopyBlockSize);
    // Reading resumes where the kernel copy stopped; a short read at the end of the source makes
    // the result smaller than want.
    size_t got = base::posixio::preadFull(srcFd, buffer.data(), want - done, offset + done, srcPath);
    base::posixio::writeFull(outFd, buffer.data(), got, outPath);
    return done + got;
}

}  // namespace

uint64_t copyRange(int srcFd, const std::string& srcPath, uint64_t offset, uint64_t length,
                   const std::string& destPath, const BlockCallback& onBlock) {
    // Created anew: the old file is unlinked rather than truncated, which also
    // spares the file system from writing back the previous copy's pages.
    if (::unlink(destPath.c_str()) != 0 && errno != ENOENT) throw IoError(destPath, base::posixio::errnoText(errno));
    // Together with the unlink, O_EXCL guarantees a new file; O_NOFOLLOW makes open fail if
    // destPath is a symbolic link.
    UniqueFd out(::open(destPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!out) throw IoError(destPath, base::posixio::errnoText(errno));
    bool kernelCopy = true;
    std::vector<char> buffer;
    uint64_t copied = 0;
    while (copied < length) {
        // For example, a length of 2.5 MiB gives blocks of 1 MiB, 1 MiB and 0.5 MiB, with onBlock
        // called after each one.
        size_t want = size_t(std::min<uint64_t>(kCopyBlockSize, length - copied));
        size_t got = copyBlock(srcFd, srcPath, offset + copied, want, out.get(), destPath, kernelCopy, buffer);
        copied += got;
        if (onBlock) onBlock(got);
        if (got < want) break;
    }
    // release hands the descriptor over so UniqueFd does not close it twice, and an error reported
    // by close is thrown.
    if (::close(out.release()) != 0) throw IoError(destPath, base::posixio::errnoText(errno));
    return copied;
}

std::string ownExecutablePath() {
    std::vector<char> buf(PATH_MAX + 1);
    // readlink does not terminate the string, so the returned count bounds it.
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n < 0) throw IoError("/proc/self/exe", base::posixio::errnoText(errno));
    return std::string(buf.data(), size_t(n));
}

namespace {

uint64_t fileLengthOf(int fd, const std::string& path) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) throw IoError(path, base::posixio::errnoText(errno));
    return uint64_t(st.st_size);
}

}  // namespace

SetupData unpackSetupData(const std::string& exePath, const std::string& tempRoot) {
    SetupData data;
    data.exePath = exePath;
    const std::string folder = makeSetupFolderName(tempRoot);
    // This flag is set only after createSetupFolder returns, so the cleanup below removes only a
    // folder this call made.
    bool created = false;
    try {
        UniqueFd exe = base::posixio::openRegularForRead(exePath);
        const uint64_t length = fileLengthOf(exe.get(), exePath);

        auto image = findTrailer(exe.get(), length, exePath);
        // Without a trailer the image length counts as 1, which makes the size
        // field read below fail as it should.
        data.imageLength = image.value_or(1);

        char field[kSizeFieldLength];
        // The size field sits right after the image, at offset S.
        size_t got = base::posixio::preadFull(exe.get(), field, sizeof field, data.imageLength, exePath);
        auto cabLength = parseSizeField(std::string_view(field, got));
        if (!cabLength) throw PackageError(1, "size field is not a number");
        data.dataCabLength = *cabLength;

        createSetupFolder(folder);
        created = true;
        data.folder = folder;

        const std::string cab = base::pathrules::join(folder, kSetupCabinetName);
        // For example, S = 500000 and L0 = 2000 put the data cabinet at 500010 and the first file
        // cabinet at 502010.
        const uint64_t start = data.imageLength + kSizeFieldLength;
        if (copyRange(exe.get(), exePath, start, data.dataCabLength, cab) != data.dataCabLength)
            throw PackageError(1, "setup data cabinet ends early");
        data.payloadPointer = start + data.dataCabLength;
        ExtractCabinet(cab, folder);
        return data;
    } catch (const PackageError&) {
        if (created) RemoveSetupFolder(folder);
        throw;
    } catch (const std::exception& e) {
        if (created) RemoveSetupFolder(folder);
        throw PackageError(1, e.what());
    }
}

PayloadReader::PayloadReader(const std::string& exePath, uint64_t pointer)
    : exePath_(exePath), fd_(base::posixio::openRegularForRead(exePath)), pointer_(pointer) {}

uint64_t PayloadReader::copyCabinet(uint64_t length, const std::string& cabPath, const BlockCallback& onBlock) {
    return copyRange(fd_.get(), exePath_, pointer_, length, cabPath, onBlock);
}

}  // namespace setup
