#pragma once
// Runs peer programs (zip, 7z, python3) and orvo-zip from tests: argv only,
// no shell; optional stdin text; stdout captured through a pipe (so a peer
// writing an archive to stdout cannot seek and must stream).
#include <string>
#include <vector>

namespace ziptest {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult run(const std::vector<std::string>& argv, const std::string& cwd = "", const std::string& input = "");
bool havePeer(const std::string& program);

}  // namespace ziptest
