#pragma once
// Finding bytes or text in the file the hex viewer shows, as a job: read in
// large blocks (memory does not grow with the file), with progress and cancel.
#include "base/job.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace hex {

class HexFile;

// A hex byte string that cannot be read; what() says why.
class PatternError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "48 65 6C", "48656c", "0x48 0x65": pairs of hex digits, blanks and commas
// between groups. Throws PatternError for anything else or nothing at all.
std::vector<uint8_t> parseHexBytes(std::string_view text);

struct FindRequest {
    std::vector<uint8_t> pattern;  // a text is looked for as its UTF-8 bytes
    bool ignoreCase = false;       // ASCII letters match in either case
    uint64_t from = 0;             // the first offset a match may start at
};

// The first match at or after request.from; nullopt when there is none.
// Progress is in bytes from `from` to the end; a cancel ends it with
// base::JobCancelled. Throws base::IoError when reading fails.
std::optional<uint64_t> findForward(HexFile& file, const FindRequest& request, base::JobContext& context);

}  // namespace hex
