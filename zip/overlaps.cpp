#include "zip/overlaps.h"

#include "zip/records.h"
#include "zip/zipexceptions.h"

namespace orvo::zip {

std::vector<bool> overlappingEntries(ArchiveParts& parts, const TSortedZip& entries) {
    const auto& items = entries.items();
    std::vector<bool> overlaps(items.size(), false);
    // One sweep in file order: an entry that starts before the furthest end
    // reached so far overlaps the entry that reached it.
    uint32_t disk = 0;
    uint64_t furthestEnd = 0;
    size_t furthest = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TZipHeaderInfo& e = *items[i];
        const uint64_t start = e.localHeaderOffset64();
        if (i == 0 || e.startDisk32() != disk) {
            disk = e.startDisk32();
            furthestEnd = 0;
        }
        std::optional<LocalHeader> local;
        try {
            local = LocalHeader::decode(parts.part(disk).readStringAt(start, LocalHeader::kSize));
        } catch (const EZipFileError&) {
            // A part of a split set that is missing: its entries fail when they are read.
        }
        // Without a local header the entry fails on its own; its data is not read.
        const uint64_t lengths = local ? uint64_t(local->nameLength) + local->extraLength : 0;
        const uint64_t end = start + LocalHeader::kSize + lengths + (local ? e.compressedSize64() : 0);
        if (start < furthestEnd) {
            overlaps[i] = true;
            overlaps[furthest] = true;
        }
        if (end > furthestEnd) {
            furthestEnd = end;
            furthest = i;
        }
    }
    return overlaps;
}

}  // namespace orvo::zip
