#pragma once
// What the unpack tests share: the real 7-Zip library, archives made by peer
// tools in a temporary folder, scripted prompts, and a snapshot of a tree to
// compare what was unpacked with what was packed.
#include "archive/core/syncjob.h"
#include "archive/core/unpack.h"
#include "base/prompts.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#define REQUIRE_PEER(program) \
    if (!testsupport::havePeer(program)) GTEST_SKIP() << program << " is not installed"

namespace archivetest {

// Answers password questions from a list (nullopt = the user cancels) and counts them.
class ScriptedPrompts : public base::Prompts {
public:
    std::deque<std::optional<std::string>> passwords;
    int passwordQuestions = 0;
    std::vector<std::string> messages;

    void information(const std::string&, const std::string& text) override { messages.push_back(text); }
    void warning(const std::string&, const std::string& text) override { messages.push_back(text); }
    void error(const std::string&, const std::string& text) override { messages.push_back(text); }
    bool yesNo(const std::string&, const std::string&) override { return false; }
    base::YesNoCancel yesNoCancel(const std::string&, const std::string&) override { return base::YesNoCancel::Cancel; }
    base::OverwriteAnswer overwrite(const std::string&, const std::string&) override {
        return base::OverwriteAnswer::Cancel;
    }
    std::optional<std::string> password(const std::string&, const std::string&) override;
    base::RetryAnswer retryIgnoreAbort(const std::string&, const std::string&) override {
        return base::RetryAnswer::Abort;
    }
};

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
    ScriptedPrompts prompts;
    orvo::archive::SyncJobContext job{prompts};

    // The packed tree: a.txt (mode 0750), sub/b.bin, sub/deeper/c.txt, an empty file sub/zero.txt, a folder empty/.
    std::string makeSource();
    // Runs a peer in `cwd`; the test fails when it does not succeed.
    void make(const std::vector<std::string>& argv, const std::string& cwd);
    orvo::archive::UnpackRequest request(const std::string& archive,
                                         std::optional<std::string> password = std::nullopt) const;
    orvo::archive::UnpackReport unpack(const std::string& archive,
                                       std::optional<std::string> password = std::nullopt);
    // The folder everything is unpacked into (the chosen folder).
    std::string out() const { return tmp.file("out"); }
};

}  // namespace archivetest
