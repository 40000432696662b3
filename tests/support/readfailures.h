#pragma once
// The ways a file that is there can fail to be read, for the tests of what a
// failed read must never cost: the file's content. Each case puts something
// at a path that cannot be read whole, says the reason the program must
// report, and lets the test check that the path holds exactly what it held.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct ReadFailureCase {
    const char* name;
    const char* reason;  // as the system words it
    // Makes `path` (a file holding `content`, or nothing yet) unreadable this
    // way; reads stay failing while the returned guard lives.
    std::function<std::shared_ptr<void>(const std::string& path, const std::string& content)> arrange;
};

// An unreadable file (permission denied), a folder in the file's place, and
// a read that fails part-way (an I/O error after the first bytes). The first
// and last fail the reads base::posixio makes of that one path, whoever runs
// the test (root reads any file whatever its mode bits).
std::vector<ReadFailureCase> readFailureCases();

// What is at `path`: a file's bytes, or a folder's names and files, whole.
std::string snapshotOf(const std::string& path);

}  // namespace testsupport
