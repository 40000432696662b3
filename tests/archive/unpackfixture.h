#pragma once
// What the unpack tests share: the real 7-Zip library, archives made by peer
// tools in a temporary folder, the unpack job run on the test's thread with
// scripted prompts, and a snapshot of a tree to compare what was unpacked
// with what was packed.
#include "archive/core/unpack.h"
#include "archive/core/unpackjob.h"
#include "base/pumpingjob.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#define REQUIRE_PEER(program) \
    if (!testsupport::havePeer(program)) GTEST_SKIP() << program << " is not installed"

namespace archivetest {

// Relative path -> "D" (folder), "L" (link), "S" (other special) or a file
// entry; the temporary files of an unpack show up as themselves.
using Tree = std::map<std::string, std::string>;
Tree snapshot(const std::string& folder);
// "F" + the content (small files) or its size and hash.
std::string fileEntry(const std::string& content);
// Only the files of a snapshot.
Tree filesOf(const Tree& tree);
std::vector<std::string> failedNames(const orvo::archive::UnpackReport& report);
std::string reasonFor(const orvo::archive::UnpackReport& report, const std::string& name);

class UnpackTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    testsupport::FakePrompts prompts;
    base::PumpingJob job{{}, &prompts};

    // The packed tree: a.txt (mode 0750), sub/b.bin, sub/deeper/c.txt, an empty file sub/zero.txt, a folder empty/.
    std::string makeSource();
    // Runs a peer in `cwd`; the test fails when it does not succeed.
    void make(const std::vector<std::string>& argv, const std::string& cwd);
    orvo::archive::UnpackRequest request(const std::string& archive,
                                         std::optional<std::string> password = std::nullopt) const;
    // The unpack job as the window runs it, here on the test's thread.
    orvo::archive::UnpackOutcome runUnpack(const std::string& archive, std::optional<std::string> password = std::nullopt);
    // The same for an archive that opens: its report (the test fails when it does not open).
    orvo::archive::UnpackReport unpack(const std::string& archive, std::optional<std::string> password = std::nullopt);
    // How many times a password was asked for.
    size_t passwordQuestions() const;
    // The folder everything is unpacked into (the chosen folder).
    std::string out() const { return tmp.file("out"); }
};

}  // namespace archivetest
