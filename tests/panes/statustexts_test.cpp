/*
 * Tests the status-bar texts: the object count, the selection text with optional size, the
 * selection total that may walk selected folders, folderSize on real trees with links, and the
 * drive-space line.
 */
#include "panes/core/statustexts.h"

#include "panes/core/foldersize.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace panes;

namespace {
const Separators english{".", ","};
const Separators german{",", "."};
}  // namespace

TEST(StatusTexts, ObjectCountKeepsTrailingSpace) {
    // The leading and trailing spaces are kept even for zero.
    EXPECT_EQ(objectCountText(0), " 0 object(s) ");
    EXPECT_EQ(objectCountText(100000), " 100000 object(s) ");
}

TEST(StatusTexts, SelectionText) {
    struct Case {
        const char* name; uint64_t n; uint64_t total; SelectionOptions opts; const Separators* seps; const char* text;
    };
    const SelectionOptions dflt{};
    // The SelectionOptions fields are positional; in these cases the first shows the size, the
    // second shows the exact byte count with grouping, and the third adds folder contents to the
    // total.
    const SelectionOptions real{true, true, false};
    const SelectionOptions hidden{false, false, false};
    const Case cases[] = {
        {"nothing selected", 0, 0, dflt, &english, " 0 object(s) selected"},
        {"1536 bytes", 1, 1536, dflt, &english, " 1 object(s) selected (1.5 KB)"},
        {"1536 bytes, comma decimal", 1, 1536, dflt, &german, " 1 object(s) selected (1,5 KB)"},
        {"real size", 1, 1536, real, &english, " 1 object(s) selected (1,536 bytes)"},
        {"real size, dot grouping", 1, 1536, real, &german, " 1 object(s) selected (1.536 bytes)"},
        {"exactly 1024", 1, 1024, dflt, &english, " 1 object(s) selected (1024 bytes)"},
        {"two empty files", 2, 0, dflt, &english, " 2 object(s) selected (0 bytes)"},
        {"two empty files, real size", 2, 0, real, &english, " 2 object(s) selected (0 bytes)"},
        {"size not shown", 3, 5000, hidden, &english, " 3 object(s) selected"},
    };
    for (const auto& c : cases) EXPECT_EQ(selectionText(c.n, c.total, c.opts, *c.seps), c.text) << c.name;
}

TEST(StatusTexts, SelectionTotalCountsFoldersOnlyWithFolderSize) {
    testsupport::TempDir tmp;
    tmp.write("f.bin", std::string(1536, 'x'));
    tmp.write("dir/a", std::string(100, 'a'));
    tmp.write("dir/.hidden", std::string(20, 'h'));
    tmp.write("dir/sub/b", std::string(3, 'b'));
    const std::vector<SelectedItem> items{{tmp.file("f.bin"), false, 1536}, {tmp.file("dir"), true, 0}};
    SelectionOptions off{true, false, false};
    SelectionOptions on{true, false, true};
    EXPECT_EQ(selectionTotal(items, off), 1536u);
    // 123 is dir's content, 100 + 20 (hidden) + 3 (in sub), so hidden files and subfolders count;
    // with the option off only the listed sizes are summed.
    EXPECT_EQ(selectionTotal(items, on), 1536u + 123u);
    // A vanished folder adds nothing rather than a negative value.
    EXPECT_EQ(selectionTotal({{tmp.file("gone"), true, 0}}, on), 0u);
}

TEST(StatusTexts, FolderSizeWalksEverythingButLinks) {
    testsupport::TempDir tmp;
    tmp.write("top/a", "12345");
    tmp.write("top/.h/b", "123");
    tmp.write("top/x/y/z/c", "1");
    ASSERT_EQ(::symlink(tmp.file("top").c_str(), tmp.file("top/loop").c_str()), 0);
    ASSERT_EQ(::symlink(tmp.file("top/a").c_str(), tmp.file("top/alink").c_str()), 0);
    // 5 + 3 + 1 = 9: the hidden folder and the deep chain count, while the looping folder link and
    // the file link add nothing.
    EXPECT_EQ(folderSize(tmp.file("top")), 9);
    EXPECT_EQ(folderSize(tmp.mkdir("empty")), 0);
    // A file rather than a folder gives -1, the same as a missing path.
    EXPECT_EQ(folderSize(tmp.file("top/a")), -1);
    EXPECT_EQ(folderSize(tmp.file("missing")), -1);
}

TEST(StatusTexts, DriveSpace) {
    struct Case {
        const char* name; std::optional<int64_t> f; std::optional<int64_t> s; const Separators* seps; const char* text;
    };
    const Case cases[] = {
        {"the worked example", 12884901888LL, 500107862016LL, &english,
         " / 12.00 GB free (465.76 GB total )  3% free"},
        {"comma decimals", 12884901888LL, 500107862016LL, &german,
         " / 12,00 GB free (465,76 GB total )  3% free"},
        {"empty volume", 0, 0, &english, " / 0 bytes free (0 bytes total) 0% free"},
        {"full volume", 0, 10485760, &english, " / 0 bytes free (10.00 MB total )  0% free"},
        {"5,000,000 free", 5000000, 10485760, &english, " / 4882.81 KB free (10.00 MB total )  48% free"},
        {"half rounds to even (down)", 5, 200, &english, " / 0.00 KB free (0.20 KB total )  2% free"},
        {"half rounds to even (up)", 7, 200, &english, " / 0.01 KB free (0.20 KB total )  4% free"},
        {"unreadable volume", std::nullopt, std::nullopt, &english, ""},
        {"failure values", -1, -1, &english, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(driveSpaceText("/", c.f, c.s, *c.seps), c.text) << c.name;
    // An empty path gives an empty text even with valid figures.
    EXPECT_EQ(driveSpaceText("", 1, 2, english), "") << "a folder without a path";
    // The path is printed as given, spaces included.
    EXPECT_EQ(driveSpaceText("/media/Usb Stick", 10485760, 10485760, english),
              " /media/Usb Stick 10.00 MB free (10.00 MB total )  100% free");
}
