// The wizard's rules without a window, and the licence and readme texts.
#include "setup/core/consoleprompts.h"
#include "setup/core/rtf.h"
#include "setup/core/script.h"
#include "setup/core/wizardrules.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(WizardRules, FormatSize) {
    struct Case {
        uint64_t bytes;
        char point;
        const char* text;
    };
    // Below 1024 bytes the count is shown whole; from there on it is divided by 1024 per unit and
    // shown with two decimals and the given point, e.g. 1276225 / 1048576 = 1.217... gives 1,22
    // MB.
    const Case cases[] = {
        {0, '.', "0 Byte(s)"},
        {1023, '.', "1023 Byte(s)"},
        {1024, '.', "1.00 KB"},
        {1276225, ',', "1,22 MB"},
        {(uint64_t(1) << 30) * 3 / 2, '.', "1.50 GB"},
        {1048575, '.', "1024.00 KB"},
    };
    for (const Case& c : cases) EXPECT_EQ(setup::FormatSize(c.bytes, c.point), c.text) << c.bytes;
}

TEST(WizardRules, PagesLandOnTheNearestShownPage) {
    setup::SetupScript script;
    script.parse("[Setup]\nDialogWelcome=1\nDialogDestinationFolder=1\nDialogReady=1\n");
    auto flags = setup::PageFlags::from(script, 1);
    // Forward landing goes to the next shown page at or after the one given; backward goes to the
    // nearest shown one before it, but never below the first shown page.
    EXPECT_EQ(flags.landing(1, true), 2);
    EXPECT_EQ(flags.landing(3, true), 6);
    EXPECT_EQ(flags.landing(5, false), 2);
    EXPECT_EQ(flags.landing(1, false), 2) << "never below the first shown page";
    EXPECT_TRUE(flags.firstShown(2));
    EXPECT_FALSE(flags.firstShown(6));
    EXPECT_TRUE(flags.lastBeforeInstalling(8));
    EXPECT_FALSE(flags.lastBeforeInstalling(6));
    // With 2 as the second argument page 1 counts as shown, which it does not with 1.
    EXPECT_TRUE(setup::PageFlags::from(script, 2).shown(1));
    setup::SetupScript none;
    // With no page switched on, landing goes straight to installing, page 9.
    EXPECT_EQ(setup::PageFlags::from(none, 1).landing(1, true), 9);
}

TEST(WizardRules, BrowsedDestination) {
    testsupport::TempDir dir;
    const std::string apps = dir.mkdir("apps");
    // Mode 0 appends the default's last name and ignores trailing slashes; mode 1 takes the
    // browsed folder itself; mode 2 takes the mount point of the browsed folder.
    EXPECT_EQ(setup::browsedDestination("/opt/Orvo", apps, 0), apps + "/Orvo");
    EXPECT_EQ(setup::browsedDestination("/opt/Orvo/", apps + "/", 0), apps + "/Orvo");
    EXPECT_EQ(setup::browsedDestination("/opt/Orvo", "/", 0), "/Orvo");
    EXPECT_EQ(setup::browsedDestination("/opt/Orvo", apps, 1), apps);
    EXPECT_EQ(setup::browsedDestination("/opt/Orvo", apps, 2), setup::mountPointOf(apps));
}

TEST(WizardRules, CommandLine) {
    // Switches match in any case, an unknown switch is ignored, and /P takes the next argument as
    // the destination.
    auto c = setup::SetupCommandLine::parse({"/s", "/N", "/p", "<ProgramFiles>\\Orvo", "/x"});
    EXPECT_TRUE(c.silent);
    EXPECT_TRUE(c.skipChecks);
    EXPECT_EQ(c.destination, "<ProgramFiles>\\Orvo");
    c = setup::SetupCommandLine::parse({"/P"});
    // /P with nothing after it leaves the destination unset.
    EXPECT_FALSE(c.destination);
    EXPECT_FALSE(c.silent);
}

TEST(RichText, TextStylesAndLinks) {
    struct Case {
        const char* label;
        std::string in, html;
    };
    // Plain text without an RTF header is escaped and its addresses are linked too; each CRLF
    // becomes a line break.
    const std::vector<Case> cases = {
        {"plain text with an address", "See www.example.org.\r\nThanks",
         "See <a href=\"http://www.example.org\">www.example.org</a>.<br>\nThanks"},
        {"paragraphs and styles", "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\b Title\\b0\\par Body \\i it\\i0 .}",
         "<b>Title</b><br>\nBody <i>it</i>."},
        {"code page and unicode characters", "{\\rtf1 caf\\'e9 \\u8364? 5\\{x\\}}", "caf\xC3\xA9 \xE2\x82\xAC 5{x}"},
        {"hidden destinations", "{\\rtf1{\\*\\generator Riched20;}{\\info{\\title T}}{\\colortbl;\\red0;}Text}", "Text"},
        {"mail and web links", "{\\rtf1 mailto:help@orvo.example.org or https://orvo.example.org/a?b=c}",
         "<a href=\"mailto:help@orvo.example.org\">mailto:help@orvo.example.org</a> or "
         "<a href=\"https://orvo.example.org/a?b=c\">https://orvo.example.org/a?b=c</a>"},
        {"markup in the text is escaped", "{\\rtf1 a<b>&c}", "a&lt;b&gt;&amp;c"},
    };
    for (const Case& c : cases) EXPECT_EQ(setup::rtfToHtml(c.in), c.html) << c.label;
}

// Each prompt writes title, message and the chosen answer in brackets; each CRLF in the message
// becomes one space, so a blank line leaves two spaces.
TEST(ConsolePromptsTest, EveryMessageIsWrittenWithTheAnswerThatChangesNothing) {
    std::ostringstream out;
    setup::ConsolePrompts prompts(out);
    prompts.error("Setup", "Error creating file:\r\n/x\r\n\r\nAccess is denied.");
    EXPECT_EQ(prompts.overwrite("Setup", "File \"/x\" already exists."), base::OverwriteAnswer::None);
    EXPECT_FALSE(prompts.yesNo("Exit Setup", "Abort?"));
    EXPECT_EQ(prompts.retryIgnoreAbort("Setup", "Error"), base::RetryAnswer::Abort);
    EXPECT_EQ(out.str(),
              "Setup: Error creating file: /x  Access is denied.\n"
              "Setup: File \"/x\" already exists. [No to All]\n"
              "Exit Setup: Abort? [No]\n"
              "Setup: Error [Abort]\n");
}

}  // namespace
