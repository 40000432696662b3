/*
 * Keeps a vector of shared entry records in the order given by the sort mode. compare() ranks two
 * entries, insert() binary-searches for the first slot not less than the new entry and applies the
 * duplicate policy there, and find() binary-searches for an equal one. ptr() is the single bounds
 * check that at() and removeAt() go through. The Zip64 flag is raised only by insert and lowered
 * only by clear, so removeAt leaves it set.
 */
#include "zip/sortedzip.h"

#include "base/utf8.h"
#include "zip/zipexceptions.h"

#include <algorithm>

namespace orvo::zip {

EListError indexOutOfRange(long long index) {
    return EListError("Index " + std::to_string(index) + " is out of range");
}

namespace {

template <class T>
int cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Case-insensitive by comparing UTF-8 lowercased copies, which are built anew on every call.
int cmpNoCase(const std::string& a, const std::string& b) {
    return cmp(base::utf8::toLower(a), base::utf8::toLower(b));
}

// Saved space in whole percent: u=200 and c=50 give 100-25=75. A compressed size above the
// uncompressed one clamps to 0, and an empty entry rates 0.
int ratePercent(const TZipHeaderInfo& e) {
    uint64_t u = e.uncompressedSize64(), c = e.compressedSize64();
    if (u == 0) return 0;
    return int(100 - std::min<uint64_t>(100, c * 100 / u));
}

// Turns a tie into "listed item first", so insert puts a new entry after all its equals and these
// modes never report a duplicate.
int neverEqual(int c) { return c == 0 ? -1 : c; }

}  // namespace

int TSortedZip::compare(const TZipHeaderInfo& a, const TZipHeaderInfo& b) const {
    switch (SortMode) {
    case TZipSortMode::ByName: return cmpNoCase(a.Directory + a.FileName, b.Directory + b.FileName);
    case TZipSortMode::ByFileName: return cmpNoCase(a.FileName, b.FileName);
    case TZipSortMode::ByDirectoryName: return cmpNoCase(a.Directory, b.Directory);
    case TZipSortMode::ByDate: return neverEqual(cmp(a.DosDateTime, b.DosDateTime));
    case TZipSortMode::ByCompressedSize: return neverEqual(cmp(a.compressedSize64(), b.compressedSize64()));
    case TZipSortMode::ByUnCompressedSize: return neverEqual(cmp(a.uncompressedSize64(), b.uncompressedSize64()));
    case TZipSortMode::ByRate: return cmp(ratePercent(a), ratePercent(b));
    case TZipSortMode::ByNone:
        // Start disk first, then the local header offset, which is the physical order of the
        // entries in the archive.
        if (int c = cmp(a.startDisk32(), b.startDisk32())) return c;
        return cmp(a.localHeaderOffset64(), b.localHeaderOffset64());
    }
    return 0;
}

long TSortedZip::insert(EntryPtr entry) {
    // Binary search for the first item not less than the new one.
    size_t lo = 0, hi = items_.size();
    bool equal = false;
    // Lower-bound search: equal records whether any probed item compared 0. Under the date and
    // size modes it always stays false.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int c = compare(*items_[mid], *entry);
        if (c < 0) {
            lo = mid + 1;
        } else {
            if (c == 0) equal = true;
            hi = mid;
        }
    }
    if (equal) {
        if (Duplicates == TDuplicates::dupIgnore) return -1;
        if (Duplicates == TDuplicates::dupError) throw EListError("Duplicate Object index");
    }
    if (entry->Zip64) hasZip64_ = true;
    // lo keeps the order. Under dupAccept, in the modes that can compare equal, the new entry
    // lands before its equals.
    items_.insert(items_.begin() + long(lo), std::move(entry));
    return long(lo);
}

long TSortedZip::find(const TZipHeaderInfo& probe) const {
    size_t lo = 0, hi = items_.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int c = compare(*items_[mid], probe);
        // compare never returns 0 under the date and size modes, so in those modes this search
        // ends at -1.
        if (c == 0) return long(mid);
        if (c < 0) lo = mid + 1;
        else hi = mid;
    }
    return -1;
}

TZipHeaderInfo& TSortedZip::at(long index) const { return *ptr(index); }

const EntryPtr& TSortedZip::ptr(long index) const {
    if (index < 0 || size_t(index) >= items_.size()) throw indexOutOfRange(index);
    return items_[size_t(index)];
}

void TSortedZip::clear() {
    items_.clear();
    hasZip64_ = false;
}

void TSortedZip::removeAt(long index) {
    // Called only for its bounds check, which throws before erase is reached on a bad index.
    ptr(index);
    items_.erase(items_.begin() + index);
}

}  // namespace orvo::zip
