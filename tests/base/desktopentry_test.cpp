/*
 * Tests the desktop-entry reader and writer. readGroup finds the first group with the exact name
 * and undoes value escapes, and writeGroup's output reads back to the same entries. splitExec
 * turns an Exec line into arguments by the quoting rules and field codes, with an ExecContext
 * supplying %i, %c and %k, and execLine quotes arguments so they come back unchanged. fileUrl and
 * localPathOfUrl convert between local paths and file addresses.
 */
#include "base/desktopentry.h"

#include <gtest/gtest.h>

using namespace base::desktopentry;
using Args = std::vector<std::string>;

TEST(DesktopEntry, GroupKeysAreReadWithTheirEscapesUndone) {
    // The text mixes CRLF and LF endings, a comment, an earlier group, a repeated key, a blank
    // line and a second group of the main name.
    const std::string text =
        "# a comment\r\n"
        "[Other]\nName=not this one\n"
        "[Desktop Entry]\r\n"
        "Name = Tool \\s two\r\n"
        "Name[de]=Werkzeug\n"
        "Comment=line\\none\\ttab\\\\back\\q\n"
        "Name=second Name is ignored\n"
        "  \n"
        "[Desktop Entry]\nIcon=a second group of that name is not read\n";
    const auto g = readGroup(text, kMainGroup);
    ASSERT_TRUE(g);
    // Blanks around "=" are trimmed and "\s" becomes one space, leaving three spaces between the
    // words.
    EXPECT_EQ(g->value("Name"), "Tool   two");
    EXPECT_EQ(g->value("Name[de]"), "Werkzeug");
    EXPECT_EQ(g->value("Comment"), "line\none\ttab\\back\\q");  // "\q" is no string escape: kept for Exec
    EXPECT_EQ(g->find("Icon"), nullptr);
    EXPECT_EQ(g->find("name"), nullptr);  // keys are case-sensitive
    // The group name must match exactly; a longer name is not the main group.
    EXPECT_FALSE(readGroup("[Desktop Entry Extra]\nName=x\n", kMainGroup));
}

TEST(DesktopEntry, WrittenValuesReadBackUnchanged) {
    Group g;
    const std::vector<std::string> values = {" leading blank", "tab\there", "two\nlines", "back\\slash\\",
                                             "cr\rin", "Grüße €", ""};
    for (size_t i = 0; i < values.size(); ++i) g.entries.emplace_back("K" + std::to_string(i), values[i]);
    const auto back = readGroup(writeGroup(kMainGroup, g), kMainGroup);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries, g.entries);
}

TEST(DesktopEntry, ExecLinesSplitByTheQuotingRulesAndFieldCodes) {
    const ExecContext ctx{"tool-icon", "My Tool", "/l/My Tool.desktop"};
    struct Case {
        const char* exec;
        Args argv;
    };
    const Case cases[] = {
        {"firefox %u", {"firefox"}},
        {"  gimp   --new   ", {"gimp", "--new"}},
        {"\"/opt/my app/run\" --flag %F", {"/opt/my app/run", "--flag"}},
        {R"(prog "a \"b\" \$c \\ d \` e")", {"prog", "a \"b\" $c \\ d ` e"}},
        {"prog 100%%", {"prog", "100%"}},
        {"prog \"50%% off\"", {"prog", "50% off"}},
        {"prog \"\" end", {"prog", "", "end"}},
        {"prog %i", {"prog", "--icon", "tool-icon"}},
        {"prog %c %k", {"prog", "My Tool", "/l/My Tool.desktop"}},
        {"prog --file=%f", {"prog", "--file="}},
        {"prog %d %D %n %N %v %m", {"prog"}},
        {"sh -c 'echo $HOME; ls \"x\"'", {"sh", "-c", "echo $HOME; ls \"x\""}},
        {"prog a\\ b", {"prog", "a b"}},
        {"prog \"ü ß\" 日本", {"prog", "ü ß", "日本"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitExec(c.exec, ctx), c.argv) << c.exec;
    // With an empty context %i adds no argument at all.
    EXPECT_EQ(splitExec("prog %i", {}), Args{"prog"});  // no icon: nothing at all

    // Each must throw: an unknown code, a lone %, an unclosed quote, an empty or blank line, and a
    // line whose program is a field code or empty.
    for (const char* bad : {"prog %z", "prog 50%", "prog \"open", "prog 'open", "", "%f", "\"\" x", "  "})
        EXPECT_THROW(splitExec(bad, ctx), DesktopEntryError) << bad;
}

TEST(DesktopEntry, QuotedArgumentsComeBackExactlyThroughTheFile) {
    const Args argv = {"/opt/a b/prog",  "quote\"d",      "dollar $HOME", "percent 100% %f", "back\\slash",
                       "tick `id`",      "semi;colon|&", "tab\tand\nline", "ünïcødé 日本",   ""};
    Group g;
    g.entries.emplace_back("Exec", execLine(argv));
    const auto back = readGroup(writeGroup(kMainGroup, g), kMainGroup);
    ASSERT_TRUE(back);
    // The Exec value goes through execLine, writeGroup and readGroup and must split back to
    // exactly the same arguments.
    EXPECT_EQ(splitExec(back->value("Exec")), argv);
}

TEST(DesktopEntry, FileAddressesRoundTripAndOtherAddressesHaveNoPath) {
    // Spaces, #, ?, %, + and non-ASCII must come back from the address, and no space appears in
    // it.
    for (const std::string path : {"/tmp/a b/c#d?e%f.txt", "/home/ü/日本/", "/", "/x+y=z&w"}) {
        const std::string url = fileUrl(path);
        EXPECT_EQ(url.find(' '), std::string::npos);
        EXPECT_EQ(localPathOfUrl(url), path) << url;
    }
    // A localhost host and an upper-case scheme are accepted; another host, another scheme or a
    // relative form gives no path.
    EXPECT_EQ(localPathOfUrl("file://localhost/etc/hosts"), "/etc/hosts");
    EXPECT_EQ(localPathOfUrl("FILE:/etc/hosts"), "/etc/hosts");
    EXPECT_EQ(localPathOfUrl("file://server/share/x"), std::nullopt);
    EXPECT_EQ(localPathOfUrl("https://example.org/"), std::nullopt);
    EXPECT_EQ(localPathOfUrl("file:relative"), std::nullopt);
}
