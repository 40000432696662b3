/*
 * Keeps the classic end record and the optional Zip64 end record consistent. Each getter reads the
 * classic field and takes the Zip64 value only when that field holds its marker and a Zip64 record
 * exists. Each setter keeps small values in the classic field and moves larger ones into the Zip64
 * record, which zip64() creates on demand. encodeTail writes the result, with the Zip64 end record
 * and locator before the classic record when they are needed.
 */
#include "zip/endcentral.h"

namespace orvo::zip {

uint32_t TEndCentral::thisDisk() const {
    // Example: a field holding kMarker16 with no Zip64 record returns the marker itself, not a
    // real disk number.
    return Record.thisDisk == kMarker16 && Zip64End ? Zip64End->thisDisk : Record.thisDisk;
}
uint32_t TEndCentral::centralStartDisk() const {
    return Record.centralStartDisk == kMarker16 && Zip64End ? Zip64End->centralStartDisk : Record.centralStartDisk;
}
uint64_t TEndCentral::entriesThisDisk() const {
    return Record.entriesThisDisk == kMarker16 && Zip64End ? Zip64End->entriesThisDisk : Record.entriesThisDisk;
}
uint64_t TEndCentral::entriesTotal() const {
    return Record.entriesTotal == kMarker16 && Zip64End ? Zip64End->entriesTotal : Record.entriesTotal;
}
uint64_t TEndCentral::centralSize() const {
    return Record.centralSize == kMarker32 && Zip64End ? Zip64End->centralSize : Record.centralSize;
}
uint64_t TEndCentral::centralOffset() const {
    return Record.centralOffset == kMarker32 && Zip64End ? Zip64End->centralOffset : Record.centralOffset;
}

Zip64EndCentralRecord& TEndCentral::zip64() {
    // Created on first need and seeded from every classic field, so fields not yet moved to Zip64
    // keep their current values in the new record.
    if (!Zip64End) {
        Zip64End.emplace();
        Zip64End->thisDisk = Record.thisDisk;
        Zip64End->centralStartDisk = Record.centralStartDisk;
        Zip64End->entriesThisDisk = Record.entriesThisDisk;
        Zip64End->entriesTotal = Record.entriesTotal;
        Zip64End->centralSize = Record.centralSize;
        Zip64End->centralOffset = Record.centralOffset;
    }
    return *Zip64End;
}

void TEndCentral::setThisDisk(uint32_t v) {
    // 0xFFFE is the largest value kept in the 16-bit field; 70000, for example, goes to the Zip64
    // record and the field gets the marker.
    if (v > 0xFFFE) {
        zip64().thisDisk = v;
        Record.thisDisk = kMarker16;
    } else {
        Record.thisDisk = uint16_t(v);
        // Keeps an existing Zip64 record equal to the classic field, so the getters and encodeTail
        // agree.
        if (Zip64End) Zip64End->thisDisk = v;
    }
}
void TEndCentral::setCentralStartDisk(uint32_t v) {
    if (v > 0xFFFE) {
        zip64().centralStartDisk = v;
        Record.centralStartDisk = kMarker16;
    } else {
        Record.centralStartDisk = uint16_t(v);
        if (Zip64End) Zip64End->centralStartDisk = v;
    }
}
void TEndCentral::setEntriesThisDisk(uint64_t v) {
    if (v > 0xFFFE) {
        zip64().entriesThisDisk = v;
        Record.entriesThisDisk = kMarker16;
    } else {
        Record.entriesThisDisk = uint16_t(v);
        if (Zip64End) Zip64End->entriesThisDisk = v;
    }
}
void TEndCentral::setEntriesTotal(uint64_t v) {
    if (v > 0xFFFE) {
        zip64().entriesTotal = v;
        Record.entriesTotal = kMarker16;
    } else {
        Record.entriesTotal = uint16_t(v);
        if (Zip64End) Zip64End->entriesTotal = v;
    }
}
void TEndCentral::setCentralSize(uint64_t v) {
    if (v > 0xFFFFFFFEull) {
        zip64().centralSize = v;
        Record.centralSize = kMarker32;
    } else {
        Record.centralSize = uint32_t(v);
        if (Zip64End) Zip64End->centralSize = v;
    }
}
void TEndCentral::setCentralOffset(uint64_t v) {
    if (v > 0xFFFFFFFEull) {
        zip64().centralOffset = v;
        Record.centralOffset = kMarker32;
    } else {
        Record.centralOffset = uint32_t(v);
        if (Zip64End) Zip64End->centralOffset = v;
    }
}

void TEndCentral::setComment(std::string bytes) {
    // The end record stores the length in 16 bits, so a 70000-byte comment is cut to 65535 bytes.
    if (bytes.size() > 0xFFFF) bytes.resize(0xFFFF);
    Record.commentLength = uint16_t(bytes.size());
    Comment = std::move(bytes);
    Modified = true;
}

std::string TEndCentral::encodeTail(uint64_t position) const {
    std::string out;
    if (Record.needsZip64()) {
        // Without a stored Zip64 record, one is built from the classic fields for this write only,
        // since the method is const.
        Zip64EndCentralRecord z = Zip64End.value_or(Zip64EndCentralRecord{});
        if (!Zip64End) {
            z.thisDisk = Record.thisDisk;
            z.centralStartDisk = Record.centralStartDisk;
            z.entriesThisDisk = Record.entriesThisDisk;
            z.entriesTotal = Record.entriesTotal;
            z.centralSize = Record.centralSize;
            z.centralOffset = Record.centralOffset;
        }
        z.remainingSize = 44;
        out += z.encode();
        Zip64Locator loc;
        loc.zip64EndDisk = z.thisDisk;
        // The Zip64 end record is written first, at position, so the locator points there.
        loc.zip64EndOffset = position;
        // Example: thisDisk 2 gives 3 disks.
        loc.totalDisks = z.thisDisk + 1;
        out += loc.encode();
    }
    EndCentralRecord e = Record;
    // An absent comment is written as empty, with length zero.
    const std::string comment = Comment.value_or(std::string());
    e.commentLength = uint16_t(comment.size());
    out += e.encode();
    out += comment;
    return out;
}

}  // namespace orvo::zip
