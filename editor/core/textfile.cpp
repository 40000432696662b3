/*
 * Loads a whole file into shared storage that the line index points into, and turns a document
 * back into file bytes. readAll takes the stamp and the bytes; readTextFile picks the encoding,
 * keeps valid UTF-8 in place or decodes it once, then splits lines. On the way out, encodeDocument
 * builds the bytes and writeTextFile stores them at the path, or at the target of a symbolic link.
 */
#include "editor/core/textfile.h"

#include "base/errors.h"
#include "base/job.h"
#include "base/posixio.h"
#include "base/utf8.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace editor {
namespace {

constexpr std::size_t kReadBlock = 4 << 20;

// Seconds and nanoseconds of the modification time are joined into one nanosecond count.
FileStamp stampOf(const struct stat& st) {
    return {std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, std::uint64_t(st.st_size),
            std::uint64_t(st.st_ino), std::uint64_t(st.st_dev)};
}

std::string readAll(const std::string& path, base::JobContext* job, std::optional<std::uint64_t> memoryAvailable,
                    FileStamp& stamp) {
    base::posixio::UniqueFd fd = base::posixio::openRegularForRead(path);
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) throw base::IoError(path, base::posixio::errnoText(errno));
    stamp = stampOf(st);
    const std::uint64_t size = std::uint64_t(st.st_size);
    // Refused from the stat size alone, before any buffer is allocated.
    if (memoryAvailable && size > *memoryAvailable) throw base::IoError(path, base::posixio::errnoText(ENOMEM));

    std::string bytes;
    bytes.resize(std::size_t(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (job && job->cancelled()) throw base::JobCancelled();
        const std::size_t want = std::min(kReadBlock, bytes.size() - done);
        const std::size_t got = base::posixio::readFull(fd.get(), bytes.data() + done, want, path);
        done += got;
        if (job) job->progress(done, size);
        // A short read means end of file, so the buffer is cut to what arrived.
        if (got < want) break;  // the file shrank while we read
    }
    bytes.resize(done);
    // A file that grew while we read: the rest is appended, never a doubling
    // of the whole buffer for nothing.
    char more[1 << 16];
    // Reads until readFull returns zero bytes.
    for (std::size_t got; (got = base::posixio::readFull(fd.get(), more, sizeof more, path)) > 0;)
        bytes.append(more, got);
    return bytes;
}

}  // namespace

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

std::optional<std::uint64_t> availableMemory() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t value;
    std::string unit;
    // Lines look like "MemAvailable: 123456 kB"; getline swallows the unit, and the kB value is
    // multiplied by 1024.
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == "MemAvailable:") return value * 1024;
    }
    return std::nullopt;
}

LoadedText readTextFile(const std::string& path, base::JobContext* job, std::optional<std::uint64_t> memoryAvailable) {
    LoadedText out;
    std::string raw = readAll(path, job, memoryAvailable, out.stamp);
    out.fileSize = raw.size();
    out.encoding = encodingFromMark(raw);
    const std::size_t markSize = byteOrderMark(out.encoding).size();
    std::string_view payload = std::string_view(raw).substr(markSize);

    // Valid UTF-8 stays where it was read; everything else is decoded once.
    std::shared_ptr<const std::string> storage;
    std::string_view text;
    const bool utf8 = out.encoding == Encoding::Utf8 || out.encoding == Encoding::Utf8Bom;
    // The bytes stay in the read buffer and the mark is skipped through the view; moving raw into
    // the shared string keeps the view's target alive.
    if (utf8 && base::utf8::isValid(payload)) {
        auto kept = std::make_shared<const std::string>(std::move(raw));
        text = std::string_view(*kept).substr(markSize);
        storage = std::move(kept);
    } else {
        // Unmarked bytes that are not valid UTF-8 are taken as Windows-1252; after a UTF-8 mark
        // they stay UTF-8 and are repaired.
        if (out.encoding == Encoding::Utf8) out.encoding = Encoding::Ansi;
        auto decoded = std::make_shared<std::string>();
        decodeText(out.encoding, payload, *decoded);
        // Frees the raw bytes before the line index is built, so both copies are not held during
        // splitting.
        std::string().swap(raw);
        text = *decoded;
        storage = std::move(decoded);
    }
    if (job && job->cancelled()) throw base::JobCancelled();

    // Guesses about 64 bytes per line to limit regrowth.
    out.lines.reserve(text.size() / 64 + 1);
    out.lineBreak = splitLines(text, [&](std::string_view line) {
        // LineRef holds the length in 32 bits, so a longer line cannot be indexed.
        if (line.size() > std::numeric_limits<std::uint32_t>::max()) throw base::IoError(path, "line too long");
        out.lines.push_back({line.data(), std::uint32_t(line.size()), 0});
    });
    out.storage = std::move(storage);
    return out;
}

std::string encodeDocument(const TextDocument& doc, Encoding encoding, LineBreak lineBreak, bool* lossless) {
    std::string out(byteOrderMark(encoding));
    const std::string_view br = breakText(lineBreak);
    std::string brBytes;
    encodeText(encoding, br, brBytes);
    std::size_t estimate = out.size();
    for (std::size_t i = 0; i < doc.lineCount(); ++i) estimate += doc.line(i).size() + br.size();
    // Each UTF-8 byte becomes at most two UTF-16 bytes, so doubling gives an upper bound.
    if (encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE) estimate *= 2;
    out.reserve(estimate);
    if (lossless) *lossless = true;
    for (std::size_t i = 0; i < doc.lineCount(); ++i) {
        // Breaks go only between lines, so the last line gets none.
        if (i > 0) out += brBytes;
        encodeText(encoding, doc.line(i), out, lossless);
    }
    return out;
}

void writeTextFile(const std::string& path, std::string_view bytes) {
    std::string target = path;
    struct stat st{};
    // Only a link that realpath can resolve is replaced by its target; otherwise the path itself
    // is written.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    base::posixio::writeFileAtomic(target, bytes);
}

std::string textForInsert(const LoadedText& text) {
    std::size_t count = text.lines.size();
    // The empty line left by a final break is dropped: lines "a", "b", "" give "a\nb\n", the same
    // as lines "a", "b".
    if (count > 0 && text.lines.back().size == 0) --count;
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i) size += text.lines[i].size + 1;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < count; ++i) {
        out.append(text.lines[i].data, text.lines[i].size);
        out.push_back('\n');
    }
    return out;
}

}  // namespace editor
