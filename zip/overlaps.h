#pragma once
// Entries that share bytes with each other: the known zip bomb is many
// central entries whose data all point into one stream. Such entries are
// never decoded.
#include "zip/archivefile.h"
#include "zip/sortedzip.h"

#include <vector>

namespace orvo::zip {

// True at the index of every entry whose local header and data overlap
// another entry's. `entries` in file order (disk, then offset); each local
// header is read for its name and extra lengths.
std::vector<bool> overlappingEntries(ArchiveParts& parts, const TSortedZip& entries);

}  // namespace orvo::zip
