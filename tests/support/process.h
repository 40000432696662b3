#pragma once
// Runs programs from tests (peer tools, our own command-line programs): an
// argument list, never a shell; optional working folder, standard input and
// extra environment; standard output and error captured through pipes (so a
// program writing an archive to stdout cannot seek and must stream).
#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;  // 128 + signal number when the program was killed
    std::string out;
    std::string err;
};

// extraEnv entries ("NAME=value") are added to, or replace, the environment.
RunResult run(const std::vector<std::string>& argv, const std::string& cwd = "", const std::string& input = "",
              const std::vector<std::string>& extraEnv = {});
bool havePeer(const std::string& program);

}  // namespace testsupport
