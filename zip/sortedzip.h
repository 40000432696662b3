#pragma once
// Entry lists kept sorted by a sort mode, with binary search (TSortedZip).
// The entry directory is one in ByNone order (the physical order of the data)
// with the error policy; views in other orders share the same records.
#include "zip/zipheaderinfo.h"

#include <memory>
#include <vector>

namespace orvo::zip {

enum class TZipSortMode { ByName, ByFileName, ByDirectoryName, ByDate, ByCompressedSize, ByUnCompressedSize,
                          ByRate, ByNone };
enum class TDuplicates { dupIgnore, dupAccept, dupError };

using EntryPtr = std::shared_ptr<TZipHeaderInfo>;

class TSortedZip {
public:
    explicit TSortedZip(TZipSortMode mode = TZipSortMode::ByNone, TDuplicates dup = TDuplicates::dupError)
        : SortMode(mode), Duplicates(dup) {}

    TZipSortMode SortMode;
    TDuplicates Duplicates;

    // Inserts in sort order; returns the index, or -1 when an equal entry made
    // the ignore policy drop it. The error policy raises EListError
    // "Duplicate Object index".
    long insert(EntryPtr entry);
    // Index of an entry comparing equal to `probe`, or -1.
    long find(const TZipHeaderInfo& probe) const;

    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Raises EListError "Index %d is out of range" outside 0..count-1.
    TZipHeaderInfo& at(long index) const;
    const EntryPtr& ptr(long index) const;
    const std::vector<EntryPtr>& items() const { return items_; }
    void clear();
    void removeAt(long index);
    // Set once an entry with Zip64 values has been inserted.
    bool hasZip64() const { return hasZip64_; }

    // <0, 0, >0 by the sort mode (a is the listed item, b the new one). Modes in
    // which equal values never compare equal (date, sizes) give <0 for equal
    // values, so a new entry goes after the ones it equals.
    int compare(const TZipHeaderInfo& a, const TZipHeaderInfo& b) const;

private:
    std::vector<EntryPtr> items_;
    bool hasZip64_ = false;
};

}  // namespace orvo::zip
