#pragma once
// The local and central headers as this engine writes them for an entry
// record: fixed fields, encoded name, then the extra fields in their written
// order (fields kept from an older archive, the Zip64 field, the AES field).
// The record's NameLength and extra lengths are updated to what was written.
#include "zip/zipheaderinfo.h"
#include "zip/zipnames.h"

#include <string>
#include <string_view>

namespace orvo::zip {

// `keptLocalExtra` is the old local extra area of a copied entry (its own
// Zip64 and AES fields are dropped: the new ones replace them, and a second
// Zip64 field would contradict the first). `forceZip64` gives the header the
// Zip64 field with both sizes even when the values fit, for data whose final
// size was not known when the header space had to be fixed.
// `keepDescriptor` keeps the data descriptor flag (a copied entry whose
// password check needs it, see checkByteFromTime); otherwise it is cleared.
std::string encodeLocalHeader(TZipHeaderInfo& e, const EncodedName& name, std::string_view keptLocalExtra,
                              bool forceZip64 = false, bool keepDescriptor = false);

// The data descriptor (with signature) that follows the data of an entry
// whose flags keep one; 64-bit sizes when its local header has the Zip64 field.
std::string encodeDataDescriptor(const TZipHeaderInfo& e, bool zip64);

// `keptCentralExtra` is the old central extra area of a copied entry (every
// field but Zip64 and AES is kept byte for byte, in its order).
std::string encodeCentralHeader(TZipHeaderInfo& e, const EncodedName& name, std::string_view keptCentralExtra,
                                std::string_view comment);

// Version made by as written: 45, with high byte 11 for a UTF-8 name.
inline uint16_t writtenVersionMadeBy(const EncodedName& name) { return versionMadeByForName(45, name); }

}  // namespace orvo::zip
