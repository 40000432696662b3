// The one message the window shows at the end of an unpack with failed items.
#include "tests/archive/unpackfixture.h"


using namespace archivetest;
using orvo::archive::UnpackOutcome;

namespace {

// The script builds a tar with one plain entry and 22 entries whose names start with "../", so
// those 22 are refused while good.txt still unpacks.
TEST_F(UnpackTest, FailedItemsMakeOneMessageListingThem) {
    REQUIRE_PEER("python3");
    make({"python3", "-c",
          "import tarfile, io\n"
          "t = tarfile.open('some.tar', 'w')\n"
          "for name in ['good.txt'] + ['../bad%02d.txt' % i for i in range(22)]:\n"
          "    i = tarfile.TarInfo(name); i.size = 2; t.addfile(i, io.BytesIO(b'ok'))\n"
          "t.close()\n"},
         tmp.path());
    UnpackOutcome outcome = runUnpack(tmp.file("some.tar"));
    ASSERT_TRUE(outcome.report);
    EXPECT_TRUE(outcome.anythingUnpacked());
    const std::string message = outcome.message();
    // rfind at position 0 checks a prefix: the count, the CRLF layout and the first refused item's
    // reason lead the message.
    EXPECT_EQ(message.rfind("\r\n22 items could not be unpacked:\r\n\r\n../bad00.txt: would lie outside", 0), 0u)
        << message;
    EXPECT_NE(message.find("../bad19.txt"), std::string::npos);
    // Items 00 to 19 are listed and 20 and 21 are not; those two are summed up as "... and 2
    // more".
    EXPECT_EQ(message.find("../bad20.txt"), std::string::npos);
    EXPECT_NE(message.find("\r\n... and 2 more"), std::string::npos);
}

}  // namespace
