// The unpack as a job body: its outcome reaches the owner's thread through
// post, never inline, with the one message the window shows.
#include "tests/archive/unpackfixture.h"

#include "archive/core/unpackjob.h"
#include "base/posixio.h"

using namespace archivetest;
using orvo::archive::UnpackOutcome;

namespace {

class UnpackJob : public UnpackTest {
protected:
    UnpackOutcome runJob(const std::string& archive) {
        std::optional<UnpackOutcome> outcome;
        base::posixio::makePath(out());
        orvo::archive::unpackJob(request(archive), [&](const UnpackOutcome& o) { outcome = o; })(job);
        EXPECT_FALSE(outcome) << "the outcome is posted, not delivered inline";
        job.runPosted();
        EXPECT_TRUE(outcome);
        return outcome.value_or(UnpackOutcome{});
    }
};

TEST_F(UnpackJob, FailedItemsMakeOneMessageListingThem) {
    REQUIRE_PEER("python3");
    make({"python3", "-c",
          "import tarfile, io\n"
          "t = tarfile.open('some.tar', 'w')\n"
          "for name in ['good.txt'] + ['../bad%02d.txt' % i for i in range(22)]:\n"
          "    i = tarfile.TarInfo(name); i.size = 2; t.addfile(i, io.BytesIO(b'ok'))\n"
          "t.close()\n"},
         tmp.path());
    UnpackOutcome outcome = runJob(tmp.file("some.tar"));
    ASSERT_TRUE(outcome.report);
    EXPECT_TRUE(outcome.anythingUnpacked());
    const std::string message = outcome.message();
    EXPECT_EQ(message.rfind("\r\n22 items could not be unpacked:\r\n\r\n../bad00.txt: would lie outside", 0), 0u)
        << message;
    EXPECT_NE(message.find("../bad19.txt"), std::string::npos);
    EXPECT_EQ(message.find("../bad20.txt"), std::string::npos);
    EXPECT_NE(message.find("\r\n... and 2 more"), std::string::npos);
}

TEST_F(UnpackJob, WholeArchiveFailuresCarryTheirTextAndNothingToFollow) {
    tmp.write("notes.xyz", "text");
    tmp.write("text.7z", "not a 7z archive");
    UnpackOutcome unsupported = runJob(tmp.file("notes.xyz"));
    EXPECT_TRUE(unsupported.unsupportedType);
    EXPECT_EQ(unsupported.message(), "\r\nArchive type not supported.");
    UnpackOutcome unopened = runJob(tmp.file("text.7z"));
    EXPECT_FALSE(unopened.unsupportedType);
    EXPECT_FALSE(unopened.anythingUnpacked());
    EXPECT_EQ(unopened.message(), "\r\nCannot open text.7z as a 7z archive: it is not one, or it is damaged.");
}

}  // namespace
