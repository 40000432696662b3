// Names for terminal output, against `ls` itself: a name with characters a
// terminal does not print is quoted exactly as ls quotes it there; any other
// name stays as it is.
#include "base/printname.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

using base::printname::forTerminal;

TEST(PrintName, NamesWithUnprintableCharactersAreQuotedAsLsQuotesThem) {
    const std::vector<std::string> unprintable = {
        "nl\nx", "esc\x1b[31mred", "tab\tx", "both\n'x", "\x01start", "end\x7f", "x\x1b", "cr\rz",
        "bell\a", "bs\\and\x08", "vt\v ff\f", "bad\xff" "byte", "cut\xc3", "c1\xc2\x85x", "sep\xe2\x80\xa8x",
        "'\n'", "\n", "sp ace\x1b$var \"dq\""};
    const std::vector<std::string> printable = {"plain.txt", "a b", "q'uote", "$dollar", "utf\xc3\xa4ok",
                                                "emoji\xf0\x9f\x98\x80", "-dash", ""};
    testsupport::TempDir dir;
    for (const std::string& name : unprintable) {
        dir.write(name, "");
        testsupport::RunResult ls =
            testsupport::run({"ls", "-d", "--quoting-style=shell-escape", "--", name}, dir.path(), "", {"LC_ALL=C.UTF-8"});
        ASSERT_EQ(ls.exitCode, 0) << ls.err;
        ASSERT_FALSE(ls.out.empty());
        ls.out.pop_back();  // its line end
        EXPECT_EQ(forTerminal(name), ls.out);
    }
    for (const std::string& name : printable) EXPECT_EQ(forTerminal(name), name);
}
