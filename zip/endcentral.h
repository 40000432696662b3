#pragma once
// The end-of-directory state of an archive (TEndCentral): the end record, the
// archive comment and the Zip64 end record and locator when they exist.
#include "zip/records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvo::zip {

class TEndCentral {
public:
    EndCentralRecord Record;
    std::optional<std::string> Comment;  // 8-bit bytes; read on first request
    uint64_t CommentPosition = 0;        // absolute position of the comment in the file
    bool Modified = false;               // set when the comment is changed
    std::optional<Zip64EndCentralRecord> Zip64End;
    std::optional<Zip64Locator> Zip64Loc;

    // The Zip64 value when the field holds its marker and a Zip64 end record exists.
    uint32_t thisDisk() const;
    uint32_t centralStartDisk() const;
    uint64_t entriesThisDisk() const;
    uint64_t entriesTotal() const;
    uint64_t centralSize() const;
    uint64_t centralOffset() const;

    // Values above 0xFFFE (disks, counts) or 0xFFFFFFFE (size, offset) go to the
    // Zip64 end record and the field gets its marker; an existing Zip64 record
    // is kept in step otherwise.
    void setThisDisk(uint32_t v);
    void setCentralStartDisk(uint32_t v);
    void setEntriesThisDisk(uint64_t v);
    void setEntriesTotal(uint64_t v);
    void setCentralSize(uint64_t v);
    void setCentralOffset(uint64_t v);

    void setComment(std::string bytes);
    // The records to write at the end of an archive whose central directory
    // ended at `position`: Zip64 end record and locator when a field holds its
    // marker, then the end record with the comment.
    std::string encodeTail(uint64_t position) const;
    void clear() { *this = TEndCentral(); }

private:
    Zip64EndCentralRecord& zip64();
};

}  // namespace orvo::zip
