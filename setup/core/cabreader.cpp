/*
 * Reads a cabinet's directory and decodes its stored and MSZIP folders without libmspack. The
 * constructor parses the header, any reserve sizes, the folder records and the file records. It
 * clears handles_ for a cabinet set, a folder with another compression, or a file in a folder the
 * cabinet lacks. extract() serves an entry's bytes from a Stream, which decodes one folder's data
 * blocks in order, verifies checksums and keeps the MSZIP history. The single stream_ is reused
 * while entries move forward through a folder, and is rebuilt for another folder or an earlier
 * offset.
 */
#include "setup/core/cabreader.h"

#include "base/posixio.h"
#include "setup/core/cabinet.h"

#include <zlib.h>
#ifdef SETUP_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {
namespace {

// Cabinet format constants.
constexpr size_t kHeaderSize = 36, kFolderSize = 8, kFileFixedSize = 16, kDataHeaderSize = 8;
// Header flag bits: part of a set (previous or next cabinet), and reserve sizes present.
constexpr uint16_t kPrevCabinet = 0x0001, kNextCabinet = 0x0002, kReservePresent = 0x0004;
// Compression types, taken from the low four bits of a folder's type field.
constexpr uint16_t kStored = 0, kMszip = 1;
// A block decodes to at most 32 KB, and its input may be up to 6 KB larger. Both bounds are
// checked before any buffer is sized.
constexpr size_t kMaxBlockOutput = 32768, kMaxBlockInput = 32768 + 6144;

// Little-endian readers. The callers always pass buffers holding the 2 or 4 bytes read.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) { return uint32_t(u16(p)) | uint32_t(u16(p + 2)) << 16; }

[[noreturn]] void damaged(const std::string& path, const char* what) {
    throw CabinetError(path + ": damaged cabinet (" + what + ")");
}

// The cabinet checksum: 32-bit little-endian words XORed, the last 1 to 3
// bytes taken high byte first.
uint32_t checksum(const uint8_t* p, size_t n, uint32_t seed) {
    // For example, n = 6 XORs one word, then rest = byte4 << 8 | byte5.
    uint32_t sum = seed;
    for (size_t words = n / 4; words > 0; --words, p += 4) sum ^= u32(p);
    uint32_t rest = 0;
    switch (n % 4) {
    case 3: rest |= uint32_t(*p++) << 16; [[fallthrough]];
    case 2: rest |= uint32_t(*p++) << 8; [[fallthrough]];
    case 1: rest |= *p; break;
    default: break;
    }
    return sum ^ rest;
}

}  // namespace

// One folder's data blocks, decoded in order; the last block's output is kept
// for the entries that take their data from it.
class CabinetReader::Stream {
public:
    // inflateInit2 with -15 expects raw deflate data with a 32 KB window and no zlib header, which
    // is what follows "CK".
    Stream(const CabinetReader& cab, uint16_t folder) : cab_(cab), folder_(folder), info_(cab.folders_[folder]) {
        next_ = info_.firstBlock;
        if (inflateInit2(&z_, -15) != Z_OK) throw CabinetError("cannot start the decoder");
#ifdef SETUP_HAVE_LIBDEFLATE
        fast_ = libdeflate_alloc_decompressor();
#endif
    }
    ~Stream() {
        inflateEnd(&z_);
#ifdef SETUP_HAVE_LIBDEFLATE
        if (fast_) libdeflate_free_decompressor(fast_);
#endif
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    uint16_t folder() const { return folder_; }
    // Uncompressed offset of the first byte of the current block's output.
    uint64_t blockStart() const { return blockStart_; }
    // Before the first advance, both start and end are 0, so extract always decodes a block first.
    uint64_t blockEnd() const { return blockStart_ + out_.size(); }
    const std::vector<uint8_t>& output() const { return out_; }

    // Decodes the next block; false after the last one.
    bool advance() {
        // read_ counts decoded blocks. The folder record's block count ends the stream.
        if (read_ == info_.blocks) return false;
        // The new block begins where the previous output ended. out_ still holds that previous
        // block at this point.
        blockStart_ += out_.size();
        uint8_t header[kDataHeaderSize];
        readAt(next_, header, sizeof header);
        const uint32_t sum = u32(header);
        const uint16_t compressed = u16(header + 4), size = u16(header + 6);
        // A zero-length or oversized block is refused before anything is resized or read, which
        // caps in_ at 38912 bytes and out_ at 32768.
        if (compressed == 0 || compressed > kMaxBlockInput || size > kMaxBlockOutput) damaged(cab_.path_, "block size");
        in_.resize(compressed);
        // The data follows the 8-byte block header and the per-block reserve given in the cabinet
        // header.
        readAt(next_ + kDataHeaderSize + cab_.dataReserve_, in_.data(), compressed);
        // A stored sum of 0 means the block is unchecked. Otherwise the data's sum seeds the sum
        // over the header's four size bytes.
        if (sum != 0 && checksum(header + 4, 4, checksum(in_.data(), compressed, 0)) != sum)
            damaged(cab_.path_, "checksum");
        next_ += kDataHeaderSize + cab_.dataReserve_ + compressed;
        ++read_;
        // out_ takes the size the block header states, and inflateBlock must fill it exactly.
        out_.resize(size);
        if (info_.type == kStored) {
            // A stored block's output is its input byte for byte, so both sizes must match.
            if (compressed != size) damaged(cab_.path_, "stored block size");
            std::copy(in_.begin(), in_.end(), out_.begin());
        } else {
            inflateBlock();
        }
        remember();
        return true;
    }

private:
    void readAt(uint64_t at, uint8_t* buffer, size_t n) {
        if (at + n > cab_.fileSize_) damaged(cab_.path_, "data ends early");
        base::posixio::preadFull(cab_.fd_, buffer, n, at, cab_.path_);
    }

    // "CK", then a deflate stream that may refer back into the previous blocks.
    void inflateBlock() {
        // Each MSZIP block's deflate data follows the two bytes "CK".
        if (in_.size() < 2 || in_[0] != 'C' || in_[1] != 'K') damaged(cab_.path_, "block signature");
#ifdef SETUP_HAVE_LIBDEFLATE
        size_t got = 0;
        // libdeflate decodes without history, so it only succeeds for a block that needs none. Any
        // failure or short output falls through to zlib.
        if (libdeflate_deflate_decompress(fast_, in_.data() + 2, in_.size() - 2, out_.data(), out_.size(), &got) ==
                LIBDEFLATE_SUCCESS &&
            got == out_.size())
            return;
#endif
        // Each block is its own raw deflate stream, so zlib is reset for it. The previous output
        // is installed as the dictionary for back-references into earlier blocks.
        inflateReset(&z_);
        if (!history_.empty() && inflateSetDictionary(&z_, history_.data(), uInt(history_.size())) != Z_OK)
            damaged(cab_.path_, "history");
        z_.next_in = in_.data() + 2;
        z_.avail_in = uInt(in_.size() - 2);
        z_.next_out = out_.data();
        z_.avail_out = uInt(out_.size());
        const int rc = inflate(&z_, Z_FINISH);
        // Z_OK and Z_BUF_ERROR are accepted when out_ was filled completely. Only a real error or
        // a short output counts as damage.
        if ((rc != Z_STREAM_END && rc != Z_BUF_ERROR && rc != Z_OK) || z_.avail_out != 0)
            damaged(cab_.path_, "compressed data");
    }

    // The last 32 KB of output: the history the next block may refer to.
    void remember() {
        // Stored folders have no back-references, so they keep no history.
        if (info_.type != kMszip) return;
        if (out_.size() >= kMaxBlockOutput) {
            history_.assign(out_.end() - kMaxBlockOutput, out_.end());
            return;
        }
        // Keeps the newest history so that old plus new total at most 32 KB. For example, 30000
        // bytes of history and a 10000-byte block keep 22768 old bytes and append 10000, giving
        // 32768.
        const size_t keep = std::min(history_.size(), kMaxBlockOutput - out_.size());
        history_.erase(history_.begin(), history_.end() - std::ptrdiff_t(keep));
        history_.insert(history_.end(), out_.begin(), out_.end());
    }

    const CabinetReader& cab_;
    uint16_t folder_;
    // A copy of the folder record, not a reference into folders_.
    Folder info_;
    uint64_t next_ = 0;  // file offset of the next block
    // Blocks decoded so far.
    uint32_t read_ = 0;
    uint64_t blockStart_ = 0;
    std::vector<uint8_t> in_, out_, history_;
    z_stream z_{};
#ifdef SETUP_HAVE_LIBDEFLATE
    libdeflate_decompressor* fast_ = nullptr;
#endif
};

// The open error is rethrown as CabinetError, so callers catch one type.
CabinetReader::CabinetReader(const std::string& path) : path_(path) {
    base::posixio::UniqueFd fd;
    try {
        fd = base::posixio::openRegularForRead(path);
    } catch (const std::exception& e) {
        throw CabinetError(e.what());
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) throw CabinetError(path + ": " + base::posixio::errnoText(errno));
    fileSize_ = uint64_t(st.st_size);
    // Every directory read is checked against the file size first, so a truncated directory is
    // reported as damage rather than read short.
    auto read = [&](uint64_t at, size_t n) {
        std::vector<uint8_t> bytes(n);
        if (at + n > fileSize_ || base::posixio::preadFull(fd.get(), bytes.data(), n, at, path) != n)
            damaged(path, "directory ends early");
        return bytes;
    };
    if (fileSize_ < kHeaderSize) throw CabinetError(path + ": not a cabinet file");
    const auto header = read(0, kHeaderSize);
    if (std::string_view(reinterpret_cast<const char*>(header.data()), 4) != "MSCF")
        throw CabinetError(path + ": not a cabinet file");
    const uint32_t filesAt = u32(&header[16]);
    const uint16_t folderCount = u16(&header[26]), fileCount = u16(&header[28]), flags = u16(&header[30]);
    uint64_t at = kHeaderSize;
    uint16_t headerReserve = 0;
    uint8_t folderReserve = 0;
    // With reserves, four bytes follow the fixed header: the 16-bit header reserve size, then the
    // per-folder and per-block reserve sizes. The header reserve itself is skipped.
    if (flags & kReservePresent) {
        const auto sizes = read(at, 4);
        headerReserve = u16(&sizes[0]);
        folderReserve = sizes[2];
        dataReserve_ = sizes[3];
        at += 4 + headerReserve;
    }
    // Part of a cabinet set: the names of the neighbours follow; left to the library.
    if (flags & (kPrevCabinet | kNextCabinet)) handles_ = false;
    // Checked before the early return, so even a cabinet set with files and no folder is refused.
    if (folderCount == 0 && fileCount > 0) damaged(path, "no folder");
    // A set goes to the library without its folders or files being parsed.
    if (!handles_) return;

    for (uint16_t i = 0; i < folderCount; ++i, at += kFolderSize + folderReserve) {
        const auto f = read(at, kFolderSize);
        // Only the low four bits of the type field name the compression; the higher bits are
        // masked off.
        Folder folder{u32(&f[0]), u16(&f[4]), uint16_t(u16(&f[6]) & 0x000F)};
        // Any other compression clears handles_, but parsing goes on.
        if (folder.type != kStored && folder.type != kMszip) handles_ = false;
        folders_.push_back(folder);
    }
    // File records are found through the header's offset, not by following the folder records.
    at = filesAt;
    for (uint16_t i = 0; i < fileCount; ++i) {
        const auto f = read(at, kFileFixedSize);
        CabinetEntry e;
        e.size = u32(&f[0]);
        e.folderOffset = u32(&f[4]);
        e.folder = u16(&f[8]);
        e.date = u16(&f[10]);
        e.time = u16(&f[12]);
        e.attributes = u16(&f[14]);
        at += kFileFixedSize;
        // The name ends in a zero byte.
        for (;;) {
            // The name is read one byte at a time, each byte bounds-checked. A name longer than
            // 1025 bytes counts as damage.
            const auto c = read(at++, 1)[0];
            if (c == 0) break;
            if (e.storedName.size() > 1024) damaged(path, "name");
            e.storedName += char(c);
        }
        if (e.folder >= folderCount) {
            // Continued from or into another cabinet.
            handles_ = false;
            return;
        }
        entries_.push_back(std::move(e));
    }
    // Only a directory parsed to the end hands its descriptor to fd_, which the destructor closes.
    fd_ = fd.release();
}

// The stream is freed before the descriptor it reads from is closed.
CabinetReader::~CabinetReader() {
    stream_.reset();
    if (fd_ >= 0) ::close(fd_);
}

// An entry at or after the current block's start continues the open stream. Another folder, or an
// earlier offset, restarts decoding from the folder's first block, since MSZIP history only runs
// forward.
void CabinetReader::extract(size_t index, const std::function<void(const uint8_t*, size_t)>& write) {
    const CabinetEntry& e = entries_.at(index);
    // Files of a folder are read in order; one that lies before the current block starts the folder again.
    if (!stream_ || stream_->folder() != e.folder || e.folderOffset < stream_->blockStart())
        stream_ = std::make_unique<Stream>(*this, e.folder);
    uint64_t at = e.folderOffset;
    // Computed in 64 bits so offset plus size cannot wrap. For example, offset 60000 and size
    // 10000 with 32768-byte blocks give bytes 27232 to 32767 of the second block, then 0 to 4463
    // of the third.
    const uint64_t end = uint64_t(e.folderOffset) + e.size;
    while (at < end) {
        if (at >= stream_->blockEnd()) {
            // The folder ran out of blocks before the entry's end, so the directory claims more
            // data than the folder holds.
            if (!stream_->advance()) damaged(path_, "data ends early");
            continue;
        }
        const uint64_t from = at - stream_->blockStart();
        const uint64_t n = std::min(end, stream_->blockEnd()) - at;
        write(stream_->output().data() + from, size_t(n));
        at += n;
    }
}

}  // namespace setup
