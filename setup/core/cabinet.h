#pragma once
// Extraction of a standalone Microsoft Cabinet file.
#include <stdexcept>
#include <string>
#include <vector>

namespace setup {

// The cabinet is missing or damaged, a stored name points outside the
// destination, or a file could not be written.
class CabinetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Extracts every file of the cabinet below destFolder and returns the written
// paths in cabinet order. Stored names may hold sub-folders ("\" or "/"); the
// missing folders are created, and a name that would leave destFolder (".." or
// an absolute path) is refused. An existing target is replaced, also when it is
// read-only. Each file gets the stored date and time (local time) as its
// modification time; of the stored attributes, read-only removes the write bits,
// and the run-after-extraction mark (or an ELF or "#!" start) adds execute bits
// so that an installed program can be started later. Nothing is ever run.
// Files get 0666 less the umask, or with fixedModes 0644 (programs 0755)
// whatever the umask, as a system-wide installation needs. Throws CabinetError.
std::vector<std::string> ExtractCabinet(const std::string& cabinetPath, const std::string& destFolder,
                                        bool fixedModes = false);

}  // namespace setup
