// Directory loading: the end record, the central headers with their one-step
// repair, and the recovery scan over local headers for damaged archives.
#include "zip/OrvoUnZip.h"

#include "base/utf8.h"
#include "zip/bytes.h"
#include "zip/partsreader.h"

#include <algorithm>

namespace orvo::zip {

namespace {
// The end record can be followed by a comment of up to 65535 bytes, so the backward search never
// has to reach further from the end than that plus the fixed record size.
constexpr size_t kMaxEndSearch = 65535 + EndCentralRecord::kSize;  // largest comment + the record
// When the archive name ends in ".exe", recoveryScan begins at this offset of the first part
// instead of at 0.
constexpr uint64_t kExeScanStart = 14000;  // self-extractor stub skipped by the recovery scan
// The number of bytes the byte-by-byte scans read between message pumps and cancel checks.
constexpr uint64_t kScanPumpInterval = 10240;

// A case-insensitive suffix test; a string shorter than the suffix never matches.
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && base::utf8::equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}
}  // namespace

// The directory is read again unless it is loaded and the last part's modification time still
// equals the one readDirectory recorded. On EIncompleteZip the OnInCompleteZip handler is called
// at most once, and then the archive is reopened and read again; a second failure is rethrown. Any
// other exception clears the entries, view and loaded state, closes the file and is rethrown.
void TOrvoUnZip::ensureDirectory(bool strict) {
    if (zipName_.empty()) throw EZipFileError("No zip file name given");
    openArchive();
    if (loaded_ && parts_->last().mtimeNs() == directoryDate_) return;
    bool askedHandler = false;
    for (;;) {
        try {
            readDirectory();
            return;
        } catch (const EIncompleteZip&) {
            entries_.clear();
            loaded_ = false;
            // A handler may have fetched the missing part: read once more.
            if (OnInCompleteZip && !askedHandler) {
                askedHandler = true;
                OnInCompleteZip(*this);
                closeFile();
                openArchive();
                continue;
            }
            // With no handler, in non-strict mode and with izAssumeMulti, the incomplete archive
            // is accepted: the call returns with no entries, loaded_ false and the file still
            // open.
            if (!strict && !OnInCompleteZip && IncompleteZipMode == TIncompleteZipMode::izAssumeMulti) return;
            closeFile();
            throw;
        } catch (...) {
            entries_.clear();
            view_.reset();
            loaded_ = false;
            closeFile();
            throw;
        }
    }
}

// Reads the last kMaxEndSearch bytes, or the whole file if it is smaller, and scans backwards, so
// the record nearest the end wins. A candidate that fails to decode is skipped and the search goes
// on towards the start. Failures while reading the Zip64 locator or the Zip64 end record leave
// those members unset, but the end record still counts as found.
bool TOrvoUnZip::locateEndRecord(ArchiveFile& file, TEndCentral& end) {
    uint64_t size = file.size();
    if (size < EndCentralRecord::kSize) return false;
    size_t n = size_t(std::min<uint64_t>(kMaxEndSearch, size));
    uint64_t base = size - n;
    std::string tail = file.readStringAt(base, n);
    if (tail.size() < n) return false;
    auto* p = reinterpret_cast<const uint8_t*>(tail.data());
    // The loop visits i from n - kSize down to 0. For a 100-byte file with kSize 22: n=100,
    // base=0, and i runs 78..0, so every candidate has a full record after it.
    for (size_t i = n - EndCentralRecord::kSize + 1; i-- > 0;) {
        // The one-byte test rejects most positions before the 32-bit signature compare.
        if (p[i] != 0x50 || getU32(p + i) != kEndCentralSig) continue;
        auto rec = EndCentralRecord::decode(tail.substr(i, EndCentralRecord::kSize));
        if (!rec) continue;
        end.Record = *rec;
        uint64_t recordPos = base + i;
        end.CommentPosition = recordPos + EndCentralRecord::kSize;
        // A Zip64 locator, when present, sits directly before the end record.
        if (recordPos >= Zip64Locator::kSize) {
            auto loc = Zip64Locator::decode(file.readStringAt(recordPos - Zip64Locator::kSize, Zip64Locator::kSize));
            if (loc) {
                end.Zip64Loc = *loc;
                std::string z = parts_->part(loc->zip64EndDisk).readStringAt(loc->zip64EndOffset,
                                                                             Zip64EndCentralRecord::kSize);
                if (auto rec64 = Zip64EndCentralRecord::decode(z)) end.Zip64End = *rec64;
            }
        }
        return true;
    }
    return false;
}

// Resets all directory state first, so a failure never leaves entries from an earlier read.
void TOrvoUnZip::readDirectory() {
    entries_.clear();
    view_.reset();
    endCentral_.clear();
    damaged_ = false;
    loaded_ = false;
    ArchiveFile& file = parts_->last();
    // Recorded before any parsing; ensureDirectory compares it to decide whether a reload is
    // needed.
    directoryDate_ = file.mtimeNs();
    if (file.size() == 0) {  // an empty file is an archive without entries
        loaded_ = true;
        return;
    }
    bool found = locateEndRecord(file, endCentral_);
    // An end record that places the central directory on a later disk than its own is treated as
    // not found.
    if (found && endCentral_.thisDisk() < endCentral_.centralStartDisk()) found = false;
    if (!found) {
        endCentral_.clear();
        // Without an end record, the mode decides: the file is not a zip, a part is missing, or
        // the list is rebuilt from local headers.
        switch (IncompleteZipMode) {
        case TIncompleteZipMode::izAssumeNotAZip: throw ENotAZipFile();
        case TIncompleteZipMode::izAssumeMulti: throw EIncompleteZip();
        case TIncompleteZipMode::izAssumeBad:
            if (!recoveryScan()) throw EBadZipFile();
            readCentralHeaders(true);
            loaded_ = true;
            return;
        }
    }
    parts_->setLastDisk(endCentral_.thisDisk());
    // If the central headers cannot be read or two of them collide, the list is rebuilt by
    // recoveryScan. The central headers are then read once more over the rebuilt list, starting
    // where the scan stopped. In that pass every failure returns true, so the result is ignored.
    if (!readCentralHeaders(false)) {
        if (!recoveryScan()) {
            entries_.clear();
            throw EBadZipFile();
        }
        readCentralHeaders(true);
    }
    loaded_ = true;
}

void TOrvoUnZip::insertEntry(EntryPtr e) { entries_.insert(std::move(e)); }

// Walks entriesTotal central headers in sequence through PartsReader, which can cross parts.
// Without overRebuilt, any read or decode failure returns false. With overRebuilt, a failure
// returns true and keeps the scanned entries.
bool TOrvoUnZip::readCentralHeaders(bool overRebuilt) {
    const uint64_t total = endCentral_.entriesTotal();
    if (total == 0) return true;
    PartsReader r(*parts_, endCentral_.centralStartDisk(), endCentral_.centralOffset());
    EntryPtr prev;
    for (uint64_t i = 0; i < total; ++i) {
        // Pumps messages and checks for cancel once every 1024 headers.
        if (i % 1024 == 1023) {
            pumpMessages();
            checkCancel();
        }
        uint32_t headerDisk = r.disk();
        uint64_t headerOffset = r.offset();
        std::string fixed;
        std::optional<CentralHeader> h;
        if (r.readString(CentralHeader::kSize, fixed)) h = CentralHeader::decode(fixed);
        // Example: the previous header declared 8 bytes of extra data, but the next header started
        // right after its name. The reader then sits 8 bytes past the real start. Rewinding to
        // where this read began and stepping back 8 bytes lands on that start. Zeroing the length
        // means this repair is tried at most once per previous header.
        if (!h && prev && prev->CentralExtraLength > 0) {
            // The previous header declared more extra data than it had: step
            // back by that length and try once more.
            r.seek(headerDisk, headerOffset);
            if (r.stepBack(prev->CentralExtraLength)) {
                prev->CentralExtraLength = 0;
                headerDisk = r.disk();
                headerOffset = r.offset();
                if (r.readString(CentralHeader::kSize, fixed)) h = CentralHeader::decode(fixed);
            }
        }
        if (!h) return overRebuilt;
        auto e = std::make_shared<TZipHeaderInfo>();
        e->OEMConvert = OEMConvert;
        e->takeCentralHeader(*h);
        e->CentralHeaderOffset = int64_t(headerOffset);
        e->CentralHeaderDisk = headerDisk;
        std::string name, extra;
        if (!r.readString(h->nameLength, name)) return overRebuilt;
        e->takeStoredName(name);
        // Taken before the extra area is read, so it is the position of that area.
        e->SourceExtraPosition = r.offset();
        e->SourceCentralExtraLength = h->extraLength;
        if (!r.readString(h->extraLength, extra)) return overRebuilt;
        e->takeExtraFields(extra);
        r.skip(h->commentLength);

        // A central header that matches a scanned entry replaces its fields, but the local header
        // offset and start disk found by the scan are kept. Central headers without a match are
        // dropped.
        if (overRebuilt) {
            long at = entries_.find(*e);
            if (at >= 0) {
                TZipHeaderInfo& rebuilt = entries_.at(at);
                uint64_t offset = rebuilt.localHeaderOffset64();
                uint32_t disk = rebuilt.startDisk32();
                rebuilt = *e;
                rebuilt.setLocalHeaderOffset64(offset);
                rebuilt.setStartDisk32(disk);
            }
        } else {
            try {
                insertEntry(e);
            } catch (const EListError&) {
                return false;  // two headers naming one local header: damage
            }
        }
        prev = e;
    }
    return true;
}

// A streamed entry (flag bit 3) carries its sizes only in the descriptor
// behind its data. Looks for a descriptor signature whose compressed size
// equals its distance from the data start; takes CRC and sizes from it and
// leaves the reader behind it. Without one, the reader stays where it was.
bool TOrvoUnZip::findDataDescriptor(PartsReader& r, TZipHeaderInfo& e) {
    const uint32_t disk = r.disk();
    const uint64_t dataStart = r.offset();
    uint32_t window = 0;
    uint64_t seen = 0;
    uint8_t b;
    while (r.read(&b, 1)) {
        if (++seen % kScanPumpInterval == 0) {
            pumpMessages();
            checkCancel();
        }
        // Each byte enters at the top, so after four bytes the window holds the last four bytes as
        // a little-endian word, comparable to the signature constant.
        window = (window >> 8) | (uint32_t(b) << 24);
        // A signature before four bytes have been read, or one on another part, is ignored, since
        // the distance is measured within one disk.
        if (seen < 4 || window != kDataDescriptorSig || r.disk() != disk) continue;
        const uint64_t sigPos = r.offset() - 4;
        // Example: data starts at 100 and a signature lies at 1100, so the distance is 1000. The
        // descriptor is accepted only if its compressed-size field reads 1000.
        const uint64_t distance = sigPos - dataStart;
        uint8_t d[20];
        if (!r.read(d, 12)) break;
        if (getU32(d + 4) == distance) {  // 32-bit sizes
            e.Crc32 = getU32(d);
            e.setCompressedSize64(distance);
            e.setUncompressedSize64(getU32(d + 8));
            r.seek(disk, sigPos + kDataDescriptorSize);
            return true;
        }
        // In the Zip64 form the compressed size is 8 bytes at d+4 and the uncompressed size 8
        // bytes at d+12, so the descriptor spans 24 bytes.
        if (r.read(d + 12, 8) && getU64(d + 4) == distance) {  // Zip64 descriptor
            e.Crc32 = getU32(d);
            e.setCompressedSize64(distance);
            e.setUncompressedSize64(getU64(d + 12));
            r.seek(disk, sigPos + 24);
            return true;
        }
        // Neither form fits, so the scan resumes just after this signature and the bytes read as
        // descriptor fields are searched again.
        r.seek(disk, sigPos + 4);
    }
    r.seek(disk, dataStart);
    return false;
}

// Marks the archive damaged. It looks for the first local signature followed by an acceptable
// version-needed byte, then walks consecutive local headers, skipping each entry's data. The walk
// stops at a header that cannot be read or decoded, or at a duplicate. An end record is then
// synthesized that points the central directory at the stop position.
bool TOrvoUnZip::recoveryScan() {
    damaged_ = true;
    entries_.clear();
    view_.reset();
    const uint64_t start = endsWithNoCase(zipName_, ".exe") ? kExeScanStart : 0;
    PartsReader r(*parts_, 0, start);

    // Byte by byte for a local signature whose version-needed high byte is sane.
    uint32_t window = 0;
    uint64_t seen = 0;
    bool found = false;
    uint8_t b;
    while (r.read(&b, 1)) {
        if (++seen % kScanPumpInterval == 0) {
            pumpMessages();
            checkCancel();
        }
        window = (window >> 8) | (uint32_t(b) << 24);
        if (seen < 4 || window != kLocalHeaderSig) continue;
        uint8_t version[2];
        if (!r.read(version, 2)) break;
        if (version[1] < 10) {
            found = true;
            // Six bytes are the signature plus the two version bytes, so the reader returns to the
            // header start.
            r.stepBack(6);
            break;
        }
        // A rejected candidate restarts the window, so its bytes cannot form a new match.
        window = 0;
    }
    if (!found) return false;

    uint32_t endDisk = r.disk();
    uint64_t endOffset = r.offset();
    while (true) {
        checkCancel();
        uint32_t disk = r.disk();
        uint64_t offset = r.offset();
        endDisk = disk;
        endOffset = offset;
        std::string fixed, name, extra;
        if (!r.readString(LocalHeader::kSize, fixed)) break;
        auto h = LocalHeader::decode(fixed);
        if (!h) break;
        if (!r.readString(h->nameLength, name) || !r.readString(h->extraLength, extra)) break;
        auto e = std::make_shared<TZipHeaderInfo>();
        e->OEMConvert = OEMConvert;
        e->takeLocalHeader(*h);
        e->takeStoredName(name);
        e->takeExtraFields(extra);
        e->setLocalHeaderOffset64(offset);
        e->setStartDisk32(disk);
        // Local headers carry no external attributes, so folders get the DOS directory attribute
        // and files the archive attribute.
        e->ExternalAttributes = e->isFolder() ? 0x10 : 0x20;
        try {
            insertEntry(e);
        } catch (const EListError&) {
            break;
        }
        // A streamed entry stored with a zero size takes its sizes from its descriptor, which also
        // places the reader behind it. Otherwise the stored size is skipped, plus
        // kDataDescriptorSize when the flag is set.
        if ((h->flags & kFlagDataDescriptor) && e->compressedSize64() == 0 && findDataDescriptor(r, *e)) continue;
        r.skip(e->compressedSize64() + (h->flags & kFlagDataDescriptor ? kDataDescriptorSize : 0));
    }
    // The synthesized record uses disk 0 and gives the count of scanned entries. Its central
    // directory starts where the walk stopped, which is where readCentralHeaders(true) then
    // begins.
    endCentral_.clear();
    endCentral_.setThisDisk(0);
    endCentral_.setCentralStartDisk(endDisk);
    endCentral_.setEntriesTotal(entries_.count());
    endCentral_.setEntriesThisDisk(entries_.count());
    endCentral_.setCentralOffset(endOffset);
    return true;
}

}  // namespace orvo::zip
