#pragma once
// The package: the setup executable's own image followed by a ten-digit size
// field, the setup data cabinet, one cabinet per installed file, and a
// thirteen-byte trailer ("ZYX" + the image length as ten digits).
//
// The executable is read at known offsets and copied in blocks (in the kernel
// where it can); the payload is never loaded whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/posixio.h"

namespace setup {

// Progress and the abort request are looked at after each block.
inline constexpr size_t kCopyBlockSize = 1 << 20;
inline constexpr size_t kTrailerLength = 13;
inline constexpr size_t kSizeFieldLength = 10;
inline constexpr std::string_view kTrailerMark = "ZYX";

inline constexpr const char* kSetupCabinetName = "kusetup.cab";
inline constexpr const char* kFileCabinetName = "kufile.cab";
inline constexpr const char* kScriptName = "kusetup.ini";
inline constexpr const char* kWizardPictureName = "kuwizard.bmp";
inline constexpr const char* kHeaderPictureName = "kuheader.bmp";

// The package cannot be used. code is the stage shown in the corrupt-package
// message: 1 locating, copying or unpacking the setup data, 2 pictures,
// 3 font, 0 no language file.
class PackageError : public std::runtime_error {
public:
    PackageError(int code, const std::string& detail) : std::runtime_error(detail), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// The text of the corrupt-package message box (caption "Error").
std::string corruptPackageMessage(int code);
// Fixed texts of the file phase: a file cabinet that cannot be copied out
// (formatted with the path of "kufile.cab", caption "Setup"), and a [Files]
// entry that cannot be read.
inline constexpr const char* kCabinetCopyErrorText = "Error creating file:<#>%s<#><#>Access is denied.";
inline constexpr const char* kCorruptEntryText = "The setup file is corrupted.";

// Ten ASCII digits as a number; anything else (blanks, signs, fewer bytes) gives nullopt.
std::optional<uint64_t> parseSizeField(std::string_view field);
// The ten-digit, zero-padded form written by the package builder.
std::string formatSizeField(uint64_t value);

// Searches the trailer from the end towards the start: the first "ZYX" whose ten
// following bytes are a number gives the image length S. Positions from
// fileLength - 13 down to 1 are probed, as the package format defines.
std::optional<uint64_t> findTrailer(int fd, uint64_t fileLength, const std::string& pathForErrors);

// Called after each block of a copy with the block's length (progress, abort).
using BlockCallback = std::function<void(size_t blockBytes)>;

// Copies [offset, offset + length) of src to dest (created anew, mode 0600) in
// blocks of kCopyBlockSize. A block that comes back short (the end of src) ends
// the copy; returns the number of bytes copied. Throws base::IoError on read or
// write errors.
uint64_t copyRange(int srcFd, const std::string& srcPath, uint64_t offset, uint64_t length,
                   const std::string& destPath, const BlockCallback& onBlock = {});

// The running program's own file (/proc/self/exe).
std::string ownExecutablePath();

struct SetupData {
    std::string exePath;
    std::string folder;           // the setup data folder
    uint64_t imageLength = 0;     // S
    uint64_t dataCabLength = 0;   // L0
    uint64_t payloadPointer = 0;  // S + 10 + L0: the first file cabinet
};

// Start-up: finds the trailer, reads the size field, creates the setup data
// folder under tempRoot, copies the setup data cabinet to "kusetup.cab" there
// and extracts it. Throws PackageError (code 1); a folder this call created is
// removed first, a folder that already existed is never touched.
SetupData unpackSetupData(const std::string& exePath, const std::string& tempRoot);

// Reads the file cabinets during installation. The pointer is the offset of the
// next file cabinet; it moves by each entry's cabinet length whether the file
// was installed or skipped.
class PayloadReader {
public:
    PayloadReader(const std::string& exePath, uint64_t pointer);

    uint64_t pointer() const { return pointer_; }
    // Writes the `length` bytes at the pointer to cabPath (created anew) and
    // returns the count copied; the pointer does not move.
    uint64_t copyCabinet(uint64_t length, const std::string& cabPath, const BlockCallback& onBlock = {});
    void advance(uint64_t length) { pointer_ += length; }

private:
    std::string exePath_;
    base::posixio::UniqueFd fd_;
    uint64_t pointer_;
};

}  // namespace setup
