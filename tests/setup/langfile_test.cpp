/*
 * Tests the language file code. FormatMessageText fills in one argument and turns <#> into CRLF.
 * listLanguages names the language files in a folder, and selectLanguage picks the preselected
 * language from a default and the system id. LanguageFile reads texts with fall-backs. Before each
 * test, LanguageTest writes an English and a German file, a script and a folder whose name ends
 * like a language file, so the listing has entries it must leave out.
 */
#include "setup/core/langfile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using namespace setup;
using testsupport::TempDir;

struct FormatCase {
    const char* label;
    std::string format, argument, expected;
};

// The cases show the rules. Only the first %s is replaced ("%s and %s" with "A" gives "A and %s"),
// and any other percent sequence stays as text. <#> becomes CRLF in the argument too ("a<#>b"
// gives "a\r\nb"). Angle-bracket placeholders such as <AppName> are left alone, and an empty
// format gives an empty result whatever the argument.
TEST(FormatMessageText, Cases) {
    const std::vector<FormatCase> cases = {
        {"argument and line breaks", "Error creating file:<#>%s<#><#>Access is denied.", "/tmp/KUTMP1/kufile.cab",
         "Error creating file:\r\n/tmp/KUTMP1/kufile.cab\r\n\r\nAccess is denied."},
        {"quoted argument", "File \"%s\" already exists.<#><#>Would you like to overwrite it?", "/opt/a b",
         "File \"/opt/a b\" already exists.\r\n\r\nWould you like to overwrite it?"},
        {"no %s", "Installing...", "ignored", "Installing..."},
        {"only the first %s", "%s and %s", "A", "A and %s"},
        {"other percent sequences are text", "100% %d %n %s", "x", "100% %d %n x"},
        {"line breaks in the argument too", "%s", "a<#>b", "a\r\nb"},
        {"placeholders are not expanded", "<AppName> %s", "x", "<AppName> x"},
        {"empty format", "", "x", ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FormatMessageText(c.format, c.argument), c.expected);
    }
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("Englishku.lng",
                  "[Info]\r\nid=1033\r\nlng=en\r\n[Buttons]\r\n0=< &Back\r\n1=&Next >\r\n7=&Browse...\r\n"
                  "[Title]\r\n0=Setup - <AppName> <AppVersion>\r\n[Install]\r\n2=\r\n");
        dir.write("Germanku.lng", "[Info]\r\nid=1031\r\nlng=de\r\n[Buttons]\r\n0=< &Zur\xFC" "ck\r\n");
        dir.write("kusetup.ini", "[Setup]\r\n");
        // This directory has a language file name but is not a file, so listing must not report
        // "Folder".
        dir.mkdir("Folderku.lng");
    }
    TempDir dir;
};

TEST_F(LanguageTest, ListingFindsLanguageFilesOnlySortedByName) {
    // The upper-case suffix still counts. The order English, french, German shows that the sort
    // ignores case; a plain byte order would put french last.
    dir.write("frenchKU.LNG", "[Info]\r\nid=1036\r\n");
    EXPECT_EQ(listLanguages(dir.path()), (std::vector<std::string>{"English", "french", "German"}));
    TempDir empty;
    EXPECT_TRUE(listLanguages(empty.path()).empty());
}

struct SelectCase {
    const char* label;
    std::string defaultLanguage;
    bool autoDetect;
    int systemId;
    std::string expected;
};

// The default must match a listed name with the same case. With detection on, the file whose id
// equals the system id wins, so 1033 picks English, whose id=1033. An id that matches no file
// keeps the default, and an unknown default with no match gives an empty name.
TEST_F(LanguageTest, Preselection) {
    const auto names = listLanguages(dir.path());
    const std::vector<SelectCase> cases = {
        {"default language", "German", false, 1033, "German"},
        {"default English", "English", false, 1031, "English"},
        {"case must match exactly", "german", false, 1033, ""},
        {"detected language wins", "German", true, 1033, "English"},
        {"detection without a match keeps the default", "German", true, 1049, "German"},
        {"neither", "Klingon", true, 0, ""},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(selectLanguage(names, dir.path(), c.defaultLanguage, c.autoDetect, c.systemId), c.expected);
    }
}

TEST_F(LanguageTest, TextsAndFallBacks) {
    LanguageFile lang;
    ASSERT_TRUE(lang.load(dir.path(), "English"));
    EXPECT_EQ(lang.name(), "English");
    EXPECT_EQ(lang.id(), "1033");
    EXPECT_EQ(lang.lng(), "en");
    EXPECT_EQ(lang.text("Buttons", 0), "< &Back");
    // Section names match whatever their case, and the key can be passed as a number or as a
    // string.
    EXPECT_EQ(lang.text("buttons", "7"), "&Browse...");
    EXPECT_EQ(lang.text("Title", 0), "Setup - <AppName> <AppVersion>");
    EXPECT_EQ(lang.text("Buttons", 2), "") << "missing key: empty";
    // The built-in default is used only when the key is missing. A key present with an empty value
    // returns empty, as the next line shows.
    EXPECT_EQ(lang.text("Install", 3, "Creating shortcuts..."), "Creating shortcuts...") << "built-in default";
    EXPECT_EQ(lang.text("Install", 2, "Installing files..."), "") << "a present empty value is used";
    EXPECT_EQ(lang.text("Nowhere", 0, "d"), "d");

    // Windows-1252 bytes are read as such.
    ASSERT_TRUE(lang.load(dir.path(), "German"));
    // The file's byte 0xFC is read as Windows-1252 and comes back as the UTF-8 pair C3 BC.
    EXPECT_EQ(lang.text("Buttons", 0), "< &Zur\xC3\xBC" "ck");

    // No language selected: every text is empty.
    EXPECT_FALSE(lang.load(dir.path(), ""));
    EXPECT_EQ(lang.text("Buttons", 0), "");
    EXPECT_EQ(lang.id(), "");
}

TEST_F(LanguageTest, SuffixInAnyCaseLoads) {
    dir.write("frenchKU.LNG", "[Info]\r\nid=1036\r\n");
    LanguageFile lang;
    ASSERT_TRUE(lang.load(dir.path(), "french"));
    EXPECT_EQ(lang.id(), "1036");
}

}  // namespace
