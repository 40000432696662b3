#pragma once
// Shared by the writer tests: a source tree in a temporary folder, file
// stamps, and the check of an archive by the three peers (unzip -t, 7z t and
// python3's zipfile reading every entry against the expected contents).
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace ziptest {

std::string readAll(const std::string& path);
// Extracts the whole archive into destDir (overwriting) with the engine and
// returns the content of one extracted file.
std::string extractedFile(const std::string& archive, const std::string& destDir, const std::string& name);
bool exists(const std::string& path);
void setMtime(const std::string& path, time_t t);
// Names in a folder (not recursive), sorted.
std::vector<std::string> listFolder(const std::string& folder);
// Something deflate can shrink but not to nothing.
std::string textContent(size_t n, unsigned seed);

struct PeerCheck {
    std::string archive;
    std::map<std::string, std::string> expected;  // entry name -> content
    std::string password;
    bool python = true;  // python3's zipfile reads no AES entries
    bool unzip = true;   // nor does Info-ZIP's unzip 6.0
};

// 7z t and (unless turned off) unzip -t and python3 zipfile, each must accept every
// entry; zipfile also compares names, sizes and contents.
::testing::AssertionResult peersAccept(const PeerCheck& c);

}  // namespace ziptest
