#pragma once
// Runs a program with an argument list (no shell) and returns its exit code.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// extraEnv entries ("NAME=value") are added to (or replace in) the environment.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
               const std::string& workingFolder = {});

// Entries of a folder whose names start with prefix.
std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix);

}  // namespace testsupport
