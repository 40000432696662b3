#include "search/contentscan.h"

#include "search/chartables.h"
#include "search/literalfinder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace search {
namespace {

enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Decodes the UTF-8 character at p; returns its length, 0 when the bytes
// there are not a complete well-formed character.
size_t decodeUtf8(const uint8_t* p, size_t avail, char32_t& cp) {
    if (avail == 0) return 0;
    const uint8_t b = p[0];
    size_t len;
    if (b < 0x80) return cp = b, 1;
    if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07;
    else return 0;
    if (avail < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if (!isContinuation(p[i])) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    return len;
}

// True when the bytes are UTF-8; a character cut off by the end of a full
// block still counts as valid.
bool looksLikeUtf8(const uint8_t* p, size_t n, bool cutAllowed) {
    size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const size_t len = decodeUtf8(p + i, n - i, cp);
        if (len == 0) {
            if (!cutAllowed || n - i >= 4) return false;
            // Only a truncated but so far well-formed tail is accepted.
            const uint8_t b = p[i];
            size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
            if (need == 0 || n - i >= need) return false;
            for (size_t k = i + 1; k < n; ++k)
                if (!isContinuation(p[k])) return false;
            return true;
        }
        i += len;
    }
    return true;
}

bool wideIsDelimiter(char32_t cp) {
    return cp > 0xFFFF || CharTables::get().wideDelimiter[cp];
}

// Finds the needle in the haystack from `from`; npos when absent.
size_t findUnits(const uint8_t* hay, size_t len, size_t from, const uint8_t* needle, size_t m) {
    if (from >= len || len - from < m) return std::string::npos;
    const void* hit = ::memmem(hay + from, len - from, needle, m);
    return hit ? size_t(static_cast<const uint8_t*>(hit) - hay) : std::string::npos;
}

size_t findUnits(const uint16_t* hay, size_t len, size_t from, const uint16_t* needle, size_t m) {
    if (from >= len || len - from < m) return std::string::npos;
    const uint16_t* last = hay + (len - m);
    for (const uint16_t* p = hay + from; p <= last; ++p) {
        p = std::find(p, last + 1, needle[0]);
        if (p > last) break;
        if (std::equal(needle + 1, needle + m, p + 1)) return size_t(p - hay);
    }
    return std::string::npos;
}

// The scan keeps a sliding window of raw units (for the neighbour test) and
// of mapped units (for the comparison). Occurrences are found with a plain
// substring search over the window; after a rejected candidate the search
// resumes one unit later, so overlapping occurrences are never skipped.
// What a block of a file without a mark reads as: plain ASCII (either
// encoding), UTF-8 with other characters, or bytes that are no UTF-8
// (Windows-1252).
enum class BlockText : uint8_t { Ascii, Utf8, Ansi };

// With `blocks` the scanner looks for one form of the phrase in a file
// without a mark and counts an occurrence only where no block it touches
// (its neighbour characters included) reads as the other encoding.
template <class Unit>
class PhraseScanner {
public:
    PhraseScanner(std::vector<Unit> needle, const Unit* map, Encoding enc, bool wholeWord,
                  const std::vector<BlockText>* blocks = nullptr)
        : needle_(std::move(needle)), map_(map), enc_(enc), wholeWord_(wholeWord), blocks_(blocks) {
        // Bytes compared as they are or with ASCII case folding need no
        // mapped copy: the finder folds as it compares.
        if constexpr (sizeof(Unit) == 1) {
            const bool asciiFold = map_ == CharTables::get().asciiLower.data();
            if (!map_ || asciiFold) {
                finder_.emplace(needle_.data(), needle_.size(), asciiFold);
                map_ = nullptr;
            }
        }
        history_ = enc_ == Encoding::Utf8 ? 4 : 1;
        lookahead_ = wholeWord_ ? history_ : 0;
    }

    // A whole file held by the caller: scanned where it lies, without a copy.
    bool scanWhole(const Unit* data, size_t n) {
        if (map_) {
            mapped_.resize(n);
            for (size_t i = 0; i < n; ++i) mapped_[i] = map_[data[i]];
        }
        view_ = data;
        return scan(true, n);
    }

    // Appends units read from the file; returns true at the first counted occurrence.
    bool feed(const Unit* data, size_t n, bool eof) {
        const size_t old = raw_.size();
        raw_.insert(raw_.end(), data, data + n);
        if (map_) {
            mapped_.resize(raw_.size());
            for (size_t i = old; i < raw_.size(); ++i) mapped_[i] = map_[raw_[i]];
        }
        view_ = raw_.data();
        return scan(eof, raw_.size());
    }

    // For byte files: room to read straight into the window.
    Unit* reserveTail(size_t n) {
        tailStart_ = raw_.size();
        raw_.resize(tailStart_ + n);
        return raw_.data() + tailStart_;
    }
    bool commitTail(size_t n, bool eof) {
        raw_.resize(tailStart_ + n);
        if (map_) {
            mapped_.resize(raw_.size());
            const Unit* map = map_;
            Unit* out = mapped_.data();
            const Unit* in = raw_.data();
            for (size_t i = tailStart_; i < raw_.size(); ++i) out[i] = map[in[i]];
        }
        view_ = raw_.data();
        return scan(eof, raw_.size());
    }

private:
    // Looks at view_[0, len): the window, or a whole file in place.
    bool scan(bool eof, size_t len) {
        const size_t m = needle_.size();
        const Unit* hay = map_ ? mapped_.data() : view_;
        size_t pos = scanFrom_;
        size_t decidedUpTo;  // every start below this has been decided
        for (;;) {
            const size_t s = finder_ ? finder_->find(reinterpret_cast<const uint8_t*>(hay), len, pos)
                                     : findUnits(hay, len, pos, needle_.data(), m);
            if (s == std::string::npos) {
                decidedUpTo = std::max(pos, len >= m ? len - m + 1 : 0);
                break;
            }
            if (!eof && s + m + lookahead_ > len) {
                decidedUpTo = s;  // the character after it is not read yet
                break;
            }
            if (counts(s, s + m, len)) return true;
            pos = s + 1;
        }
        if (eof) return false;
        const size_t keepFrom = decidedUpTo > history_ ? decidedUpTo - history_ : 0;
        raw_.erase(raw_.begin(), raw_.begin() + keepFrom);
        if (map_) mapped_.erase(mapped_.begin(), mapped_.begin() + keepFrom);
        base_ += keepFrom;
        scanFrom_ = decidedUpTo - keepFrom;
        return false;
    }

    bool counts(size_t start, size_t end, size_t len) const {
        if (blocks_) {
            const BlockText other = enc_ == Encoding::Utf8 ? BlockText::Ansi : BlockText::Utf8;
            const size_t from = (base_ + start - (base_ + start > 0)) / kContentBlockSize;
            const size_t to = std::min((base_ + end) / kContentBlockSize, blocks_->size() - 1);
            for (size_t b = from; b <= to; ++b)
                if ((*blocks_)[b] == other) return false;
        }
        if (enc_ == Encoding::Utf8 && isContinuation(uint8_t(view_[start]))) return false;
        if (!wholeWord_) return true;
        return delimiterBefore(start) && delimiterAfter(end, len);
    }

    bool delimiterBefore(size_t start) const {
        if (start == 0) return true;  // start of the file: history is kept otherwise
        const auto& t = CharTables::get();
        if constexpr (sizeof(Unit) == 2) {
            return t.wideDelimiter[view_[start - 1]];
        } else if (enc_ == Encoding::Ansi) {
            return t.byteDelimiter[view_[start - 1]];
        } else {
            size_t lead = start - 1;
            while (lead > 0 && start - lead < 4 && isContinuation(uint8_t(view_[lead]))) --lead;
            char32_t cp;
            const size_t n = decodeUtf8(reinterpret_cast<const uint8_t*>(view_) + lead, start - lead, cp);
            return n == start - lead ? wideIsDelimiter(cp) : true;
        }
    }

    bool delimiterAfter(size_t end, size_t len) const {
        if (end >= len) return true;  // end of the file
        const auto& t = CharTables::get();
        if constexpr (sizeof(Unit) == 2) {
            return t.wideDelimiter[view_[end]];
        } else if (enc_ == Encoding::Ansi) {
            return t.byteDelimiter[view_[end]];
        } else {
            char32_t cp;
            const size_t n = decodeUtf8(reinterpret_cast<const uint8_t*>(view_) + end, len - end, cp);
            return n ? wideIsDelimiter(cp) : true;
        }
    }

    std::vector<Unit> needle_;
    const Unit* map_;  // null = compare the raw units
    Encoding enc_;
    bool wholeWord_;
    const std::vector<BlockText>* blocks_;
    std::optional<LiteralFinder> finder_;
    size_t history_ = 1;
    size_t lookahead_ = 0;
    std::vector<Unit> raw_;
    std::vector<Unit> mapped_;
    const Unit* view_ = nullptr;  // raw units being scanned
    size_t base_ = 0;  // file position (in units, after the mark) of raw_[0]
    size_t scanFrom_ = 0;
    size_t tailStart_ = 0;
};

// read() that retries on EINTR and fills as much as the file has; -1 on
// error. `expected` (the size fstat gave, 0 = unknown) saves the extra read
// that would only report the end of a small file.
ssize_t readSome(int fd, void* buf, size_t len, size_t expected = 0) {
    size_t done = 0;
    while (done < len && (expected == 0 || done < expected)) {
        const ssize_t n = ::read(fd, static_cast<char*>(buf) + done, len - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return ssize_t(done);
}

ScanResult scanBytes(int fd, const uint8_t* first, size_t firstLen, bool firstIsLast, std::vector<uint8_t> needle,
                     const uint8_t* map, Encoding enc, bool wholeWord) {
    if (map)
        for (auto& b : needle) b = map[b];
    PhraseScanner<uint8_t> scanner(std::move(needle), map, enc, wholeWord);
    if (firstIsLast) return scanner.scanWhole(first, firstLen) ? ScanResult::Found : ScanResult::NotFound;
    if (scanner.feed(first, firstLen, false)) return ScanResult::Found;
    for (;;) {
        uint8_t* tail = scanner.reserveTail(kContentBlockSize);
        const ssize_t n = readSome(fd, tail, kContentBlockSize);
        if (n < 0) return ScanResult::Failed;
        const bool eof = size_t(n) < kContentBlockSize;
        if (scanner.commitTail(size_t(n), eof)) return ScanResult::Found;
        if (eof) return ScanResult::NotFound;
    }
}

std::vector<uint8_t> mappedNeedle(const std::string& text, const uint8_t* map) {
    std::vector<uint8_t> needle(text.begin(), text.end());
    if (map)
        for (auto& b : needle) b = map[b];
    return needle;
}

// A file without a mark: each block is UTF-8 when its bytes are, else
// Windows-1252, and the phrase is looked for in both forms, each counted
// where the blocks allow its encoding. Text that changes encoding part way (an
// ASCII start, a Windows-1252 word much later) is searched right throughout.
ScanResult scanEitherEncoding(int fd, const uint8_t* first, size_t firstLen, bool firstIsLast,
                              const TStringVariants& phrase, bool caseSensitive, bool wholeWord) {
    const auto& tables = CharTables::get();
    std::vector<BlockText> blocks;
    auto judge = [&](const uint8_t* p, size_t n, bool last) {
        // Up to three bytes at the start may finish a character the previous block cut.
        size_t from = 0;
        while (!blocks.empty() && from < 3 && from < n && isContinuation(p[from])) ++from;
        const bool ascii = std::all_of(p + from, p + n, [](uint8_t b) { return b < 0x80; });
        blocks.push_back(ascii                                      ? BlockText::Ascii
                         : looksLikeUtf8(p + from, n - from, !last) ? BlockText::Utf8
                                                                    : BlockText::Ansi);
    };
    // UTF-8 is compared with ASCII case folding only: folding the bytes of a
    // multi-byte character as Windows-1252 letters would turn them into
    // other UTF-8 lead bytes and report characters that are not there.
    const uint8_t* utf8Map = caseSensitive ? nullptr : tables.asciiLower.data();
    const uint8_t* ansiMap = caseSensitive ? nullptr : tables.byteLower.data();
    PhraseScanner<uint8_t> utf8(mappedNeedle(phrase.Utf8, utf8Map), utf8Map, Encoding::Utf8, wholeWord, &blocks);
    std::optional<PhraseScanner<uint8_t>> ansi;
    if (phrase.AnsiExact)
        ansi.emplace(mappedNeedle(phrase.Ansi, ansiMap), ansiMap, Encoding::Ansi, wholeWord, &blocks);

    judge(first, firstLen, firstIsLast);
    if (firstIsLast)
        return utf8.scanWhole(first, firstLen) || (ansi && ansi->scanWhole(first, firstLen)) ? ScanResult::Found
                                                                                              : ScanResult::NotFound;
    std::vector<uint8_t> block(kContentBlockSize);
    const uint8_t* data = first;
    size_t n = firstLen;
    for (bool eof = false;;) {
        if (utf8.feed(data, n, eof) || (ansi && ansi->feed(data, n, eof))) return ScanResult::Found;
        if (eof) return ScanResult::NotFound;
        const ssize_t got = readSome(fd, block.data(), block.size());
        if (got < 0) return ScanResult::Failed;
        data = block.data();
        n = size_t(got);
        eof = n < kContentBlockSize;
        judge(data, n, eof);
    }
}

ScanResult scanWide(int fd, const uint8_t* first, size_t firstLen, bool bigEndian, bool lastBlock,
                    const std::u16string& phrase, bool caseSensitive, bool wholeWord) {
    const uint16_t* map = caseSensitive ? nullptr : CharTables::get().wideLower.data();
    std::vector<uint16_t> needle(phrase.begin(), phrase.end());
    if (map)
        for (auto& u : needle) u = map[u];
    PhraseScanner<uint16_t> scanner(std::move(needle), map, bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE,
                                    wholeWord);
    std::vector<uint8_t> pending(first + 2, first + firstLen);  // after the byte-order mark
    std::vector<uint16_t> units;
    std::vector<uint8_t> block;
    for (;;) {
        units.resize(pending.size() / 2);
        for (size_t i = 0; i < units.size(); ++i) {
            const uint8_t a = pending[2 * i], b = pending[2 * i + 1];
            units[i] = bigEndian ? uint16_t((a << 8) | b) : uint16_t((b << 8) | a);
        }
        // An odd byte waits for the next block.
        pending.erase(pending.begin(), pending.begin() + units.size() * 2);
        if (scanner.feed(units.data(), units.size(), lastBlock)) return ScanResult::Found;
        if (lastBlock) return ScanResult::NotFound;
        block.resize(kContentBlockSize);
        const ssize_t n = readSome(fd, block.data(), block.size());
        if (n < 0) return ScanResult::Failed;
        pending.insert(pending.end(), block.begin(), block.begin() + n);
        lastBlock = size_t(n) < kContentBlockSize;
    }
}

ScanResult scanOpenFile(int fd, const TStringVariants& phrase, TContentSearchOptions options, size_t sizeHint) {
    const bool caseSensitive = options & csoCaseSensitive;
    const bool wholeWord = options & csoWholeWord;
    // One first-block buffer per thread: most files fit in it, and a fresh
    // 60 KB buffer per file would cost more than reading the file.
    thread_local std::unique_ptr<uint8_t[]> firstBuffer(new uint8_t[kContentBlockSize]);
    const ssize_t n = readSome(fd, firstBuffer.get(), kContentBlockSize, sizeHint);
    if (n < 0) return ScanResult::Failed;
    const std::span<const uint8_t> first(firstBuffer.get(), size_t(n));
    const bool last = size_t(n) < kContentBlockSize;
    const auto& tables = CharTables::get();

    if (first.size() >= 2 && first[0] == 0xFF && first[1] == 0xFE)
        return scanWide(fd, first.data(), first.size(), false, last, phrase.Wide, caseSensitive, wholeWord);
    if (first.size() >= 2 && first[0] == 0xFE && first[1] == 0xFF)
        return scanWide(fd, first.data(), first.size(), true, last, phrase.Wide, caseSensitive, wholeWord);

    if (first.size() >= 3 && first[0] == 0xEF && first[1] == 0xBB && first[2] == 0xBF) {
        const uint8_t* map = caseSensitive ? nullptr : tables.asciiLower.data();
        return scanBytes(fd, first.data() + 3, first.size() - 3, last, mappedNeedle(phrase.Utf8, nullptr), map,
                         Encoding::Utf8, wholeWord);
    }
    // Without a mark the encoding matters only for a non-ASCII phrase or a
    // whole-word test; a plain ASCII phrase is the same bytes in both.
    const bool asciiPhrase = std::all_of(phrase.Utf8.begin(), phrase.Utf8.end(),
                                         [](char c) { return uint8_t(c) < 0x80; });
    if (!asciiPhrase || wholeWord)
        return scanEitherEncoding(fd, first.data(), first.size(), last, phrase, caseSensitive, wholeWord);
    const uint8_t* map = caseSensitive ? nullptr : tables.asciiLower.data();
    return scanBytes(fd, first.data(), first.size(), last, mappedNeedle(phrase.Utf8, nullptr), map, Encoding::Ansi,
                     false);
}

}  // namespace

ScanResult scanFdForPhrase(int fd, const TStringVariants& phrase, TContentSearchOptions options) {
    return scanOpenFile(fd, phrase, options, 0);
}

ScanResult scanFileForPhrase(const std::string& path, const TStringVariants& phrase, TContentSearchOptions options) {
    return scanFileAtForPhrase(AT_FDCWD, path, phrase, options);
}

ScanResult scanFileAtForPhrase(int folderFd, const std::string& name, const TStringVariants& phrase,
                               TContentSearchOptions options) {
    // Non-blocking open so that a FIFO cannot stall the search; only regular
    // files are read.
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return ScanResult::Failed;
    struct stat st{};
    ScanResult r = ScanResult::Failed;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        try {
            r = scanOpenFile(fd, phrase, options, size_t(st.st_size));
        } catch (...) {
            r = ScanResult::Failed;
        }
    }
    ::close(fd);
    return r;
}

}  // namespace search
