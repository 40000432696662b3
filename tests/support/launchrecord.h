#pragma once
// Reads what the argument recorder (argvrecorder.cpp) wrote when it was started.
#include <string>
#include <vector>

namespace testsupport {

struct LaunchRecord {
    std::string cwd;
    bool stdinAtEnd = false;
    std::string inheritedFds;  // "3,4," or ""
    std::vector<std::string> argv;
};

// The recorder's path, built beside the tests.
std::string argvRecorder();
// Waits (up to ten seconds) for the recorder to have written `file`; false
// when it never does.
bool waitForRecord(const std::string& file, LaunchRecord& record);

}  // namespace testsupport
