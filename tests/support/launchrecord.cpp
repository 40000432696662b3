/*
 * Finds the recorder program and parses its output into a LaunchRecord, polling for the file
 * because the recorder renames it into place only after writing it whole.
 */
#include "tests/support/launchrecord.h"

#include "tests/support/tempdir.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace testsupport {

std::string argvRecorder() { return ORVO_ARGV_RECORDER; }

bool waitForRecord(const std::string& file, LaunchRecord& record) {
    // The recorder is another process: nothing to wait on but its file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    struct stat st{};
    while (::stat(file.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> fields;
    const std::string bytes = TempDir::read(file);
    // The recorder ends every field with a NUL, so each find lands on a terminator and start steps
    // just past it.
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\0', start);
        fields.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() < 4) return false;
    record.cwd = fields[0];
    record.stdinAtEnd = fields[1] == "stdin:eof";
    // substr(4) drops the "fds:" prefix, leaving for example "3,4," or an empty string.
    record.inheritedFds = fields[2].substr(4);
    record.argv.assign(fields.begin() + 3, fields.end());
    return true;
}

}  // namespace testsupport
