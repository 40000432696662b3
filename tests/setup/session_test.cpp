/*
 * Drives SetupSession over packages written to a temporary folder. It unpacks, reads the script
 * and language files, expands placeholders and checks that the session's KUTMP data folder under
 * the test's temp root is gone once the session ends or finishes.
 */
#include "setup/core/session.h"

#include "tests/setup/cabwriter.h"
#include "tests/support/process.h"
#include "tests/support/testdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using namespace setup;
using testsupport::CabEntry;
using testsupport::TempDir;

class SessionTest : public ::testing::Test {
protected:
    // Builds the package as a 2000-byte image, the cabinet's size field, the cabinet, the marker
    // text and the image's size field, in that order.
    std::string package(const std::vector<CabEntry>& data) {
        const std::string image(2000, 'i');
        const std::string cab = testsupport::makeStoredCabinet(data);
        return dir.write("setup.bin", image + formatSizeField(cab.size()) + cab + "ZYX" + formatSizeField(image.size()));
    }
    // Pointing the temp folder at tempRoot lets kutmpFolders see the folder the session creates.
    SetupSession::Options options() {
        SetupSession::Options o;
        o.environment = SetupEnvironment::forHome(dir.path());
        o.environment.tempFolder = tempRoot;
        o.environment.userFullName = "Ann Example";
        o.systemLanguageId = 1033;
        return o;
    }
    std::vector<std::string> kutmpFolders() const { return testsupport::entriesStartingWith(tempRoot, "KUTMP"); }

    TempDir dir;
    std::string tempRoot = dir.mkdir("tmp");
    // The Greeting variable's default contains a placeholder, which is expanded again when the
    // English message uses <Greeting>.
    const CabEntry script{"kusetup.ini",
                          "[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\nDefaultLanguage=German\r\n"
                          "[Variables]\r\n0=<Greeting>*?HKEY_CURRENT_USER\\Software\\None*?x*?String*?Hello <AppName>\r\n"};
    const CabEntry english{"Englishku.lng",
                           "[Info]\r\nid=1033\r\nlng=en\r\n[Title]\r\n0=Setup - <AppName> <AppVersion>\r\n"
                           "[Messages]\r\n1=<Greeting>, <Language>!\r\n"};
    const CabEntry german{"Germanku.lng", "[Info]\r\nid=1031\r\nlng=de\r\n[Title]\r\n0=Installation - <AppName>\r\n"};
};

// The session lives in an inner scope so the check after it proves that destroying the session
// removes its data folder.
TEST_F(SessionTest, StartUpReadsScriptVariablesAndThePreselectedLanguage) {
    {
        SetupSession session(options());
        session.unpack(package({script, english, german}));
        session.readScriptAndLanguage();
        EXPECT_EQ(session.languages(), (std::vector<std::string>{"English", "German"}));
        EXPECT_EQ(session.preselectedLanguage(), "German");
        // DefaultLanguage=German is loaded at start-up, so the German title is used before any
        // explicit loadLanguage call.
        EXPECT_EQ(session.expandedText("Title", 0), "Installation - Orvo");
        EXPECT_EQ(session.wizard().userName, "Ann Example");
        // <Lng> and <LngID> come from the [Info] section of the loaded language file.
        EXPECT_EQ(session.expand("<Lng>/<LngID>"), "de/1031");
        session.loadLanguage("English");
        EXPECT_EQ(session.expandedText("Title", 0), "Setup - Orvo 3.70");
        EXPECT_EQ(session.expandedText("Messages", 1), "Hello Orvo, English!");
        EXPECT_EQ(session.expand("<SetupTempDir>"), session.data().folder);
        EXPECT_EQ(kutmpFolders().size(), 1u);
    }
    EXPECT_TRUE(kutmpFolders().empty()) << "the folder goes with the session";
}

// A package without any language file fails with code 0. finish() still removes the unpacked
// folder after the error.
TEST_F(SessionTest, NoLanguageFileIsCodeZeroAndTheFolderGoes) {
    SetupSession session(options());
    session.unpack(package({script}));
    try {
        session.readScriptAndLanguage();
        ADD_FAILURE() << "no error";
    } catch (const PackageError& e) {
        EXPECT_EQ(e.code(), 0);
    }
    session.finish();
    EXPECT_TRUE(kutmpFolders().empty());
}

// "german" does not match the file name "German", so nothing is preselected and, with no language
// loaded, texts read empty.
TEST_F(SessionTest, NoMatchingLanguageLeavesEveryTextEmpty) {
    SetupSession session(options());
    session.unpack(package({CabEntry{"kusetup.ini", "[Setup]\r\nDefaultLanguage=german\r\n"}, english, german}));
    session.readScriptAndLanguage();
    EXPECT_EQ(session.preselectedLanguage(), "");
    EXPECT_EQ(session.expandedText("Title", 0), "");
}

}  // namespace
