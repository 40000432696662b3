// Encrypted 7z archives: the password given with the command, asked through
// the prompts when none was given, wrong, or cancelled.
#include "tests/archive/unpackfixture.h"


#include <filesystem>

using namespace archivetest;
using orvo::archive::UnpackReport;

namespace {

// Every test starts from the same source tree packed three ways by the 7z peer: items.7z encrypts
// only the data, headers.7z adds -mhe=on so the item names are encrypted too, and plain.7z has no
// password.
class UnpackPassword : public UnpackTest {
protected:
    void SetUp() override {
        if (!testsupport::havePeer("7z")) GTEST_SKIP() << "7z is not installed";
        src = makeSource();
        // The password, space included, reaches 7z as one argument, so the tests must supply it
        // whole.
        make({"7z", "a", "-bd", "-psecret word", "../items.7z", "."}, src);
        make({"7z", "a", "-bd", "-psecret word", "-mhe=on", "../headers.7z", "."}, src);
        make({"7z", "a", "-bd", "../plain.7z", "."}, src);
    }
    std::string src;
};

TEST_F(UnpackPassword, RightPasswordGivenOrAskedUnpacksEverything) {
    for (bool asked : {false, true}) {
        for (const char* archive : {"items.7z", "headers.7z"}) {
            SCOPED_TRACE(std::string(archive) + (asked ? " asked" : " given"));
            // Each round starts with no destination, and the question count is taken from before
            // the round, so earlier rounds do not count.
            std::filesystem::remove_all(out());
            const size_t before = passwordQuestions();
            if (asked) prompts.script(std::optional<std::string>("secret word"));
            // Asked rounds pass no password and let the scripted prompt answer; given rounds pass
            // it with the request.
            UnpackReport report = asked ? unpack(tmp.file(archive)) : unpack(tmp.file(archive), "secret word");
            EXPECT_TRUE(report.ok());
            EXPECT_EQ(filesOf(snapshot(report.destination)), filesOf(snapshot(src)));
            EXPECT_EQ(passwordQuestions() - before, asked ? 1u : 0u) << "asked once for the whole archive";
        }
    }
}

TEST_F(UnpackPassword, WrongPasswordFailsEveryEncryptedItemAndLeavesNone) {
    // An older copy of one item stays as it was.
    tmp.write("out/items/sub/b.bin", "kept");
    UnpackReport report = unpack(tmp.file("items.7z"), "wrong");
    // The empty file has no data to decrypt.
    EXPECT_EQ(report.filesWritten, 1u);
    EXPECT_EQ(failedNames(report), (std::vector<std::string>{"a.txt", "sub/b.bin", "sub/deeper/c.txt"}));
    for (const auto& f : report.failures) EXPECT_NE(f.reason.find("password"), std::string::npos) << f.name;
    // The older b.bin keeps its content because a failed item does not replace what is there, and
    // no partial a.txt or c.txt is left.
    EXPECT_EQ(filesOf(snapshot(report.destination)), (Tree{{"sub/b.bin", "Fkept"}, {"sub/zero.txt", "F"}}));
}

TEST_F(UnpackPassword, WrongPasswordForEncryptedHeadersOpensNothing) {
    auto outcome = runUnpack(tmp.file("headers.7z"), "wrong");
    EXPECT_FALSE(outcome.report);
    EXPECT_EQ(outcome.error, "\r\nCannot open the encrypted archive headers.7z: wrong password?");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("out/headers"))) << "no folder for an archive that did not open";
}

TEST_F(UnpackPassword, CancellingTheQuestionCancelsTheJob) {
    for (const char* archive : {"items.7z", "headers.7z"}) {
        // An empty optional answers the password question with a cancel.
        prompts.script(std::optional<std::string>());
        EXPECT_TRUE(runUnpack(tmp.file(archive)).cancelled) << archive;
    }
    // Only the empty file, which needs no password, came out before the question.
    EXPECT_EQ(filesOf(snapshot(out())), (Tree{{"items/sub/zero.txt", "F"}}));
}

// The password goes unused, so no question is asked and the unpack succeeds as it would without
// one.
TEST_F(UnpackPassword, PasswordOfferedForAnArchiveWithoutOneIsNotNeeded) {
    UnpackReport report = unpack(tmp.file("plain.7z"), "unneeded");
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(filesOf(snapshot(report.destination)), filesOf(snapshot(src)));
    EXPECT_EQ(passwordQuestions(), 0u);
}

}  // namespace
