/*
 * Runs the file info tip on real files, folders and archives in a temporary directory and checks
 * the lines it produces, split on carriage returns. fileInfoTip reads the name, size, times and
 * attributes from the file system and appends a listing for zip archives. For folders it sums the
 * tree, unless a limit or an already set cancel flag cuts the walk short. The last test drives
 * FileInfoTips, which hands its text over through the tipReady signal.
 */
#include "panes/ui/fileinfotips.h"

#include "panes/ui/filepane.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using panes::TipPane;
using testsupport::TempDir;

// Splits on each carriage return and always keeps the piece after the last one, so text with none
// gives one line and empty text gives one empty line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
        out.push_back(text.substr(start, cr - start));
    out.push_back(text.substr(start));
    return out;
}

TEST(FileInfoTips, FileTipReadsTheFileItself) {
    TempDir dir;
    // The test expects Hidden from the leading dot and Read-Only from the 0444 mode set next.
    const std::string path = dir.write(".notes.txt", std::string(1234, 'n'));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::vector<std::string> tip = lines(panes::fileInfoTip(path, TipPane::Primary));
    ASSERT_EQ(tip.size(), 6u);
    EXPECT_EQ(tip[0], " File Name:  .notes.txt ");
    EXPECT_EQ(tip[1].rfind(" File Type:  ", 0), 0u);
    // The separator comes from the system locale, so the expected size holds in any locale: 1234
    // shows as 1, the separator, then 234.
    const std::string group = QLocale::system().groupSeparator().toStdString();
    EXPECT_EQ(tip[2], " Size:  1" + group + "234 bytes ");
    EXPECT_EQ(tip[3].rfind(" Created:  ", 0), 0u);
    EXPECT_EQ(tip[4].rfind(" Last Modified:  ", 0), 0u);
    EXPECT_EQ(tip[5], " Attributes:  Read-Only Hidden Archive ");
    EXPECT_EQ(lines(panes::fileInfoTip(path, TipPane::Extra))[0], " Name:  .notes.txt ");
    // A path that does not exist gives an empty tip.
    EXPECT_EQ(panes::fileInfoTip(dir.file("missing"), TipPane::Primary), "");
}

TEST(FileInfoTips, ZipTipListsTheFirstTwentyOfTwentyFiveEntries) {
    if (!testsupport::havePeer("zip")) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    std::vector<std::string> argv = {"zip", "-q", dir.file("a.zip")};
    for (int i = 1; i <= 25; ++i) {
        // The names are zero-padded so that f01 to f25 keep their numeric order when sorted as
        // text.
        const std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt";
        dir.write("in/" + name, "x");
        argv.push_back(name);
    }
    // zip runs inside in/, so the archive stores bare names such as f01.txt.
    ASSERT_EQ(testsupport::run(argv, dir.file("in")).exitCode, 0);
    const std::vector<std::string> tip = lines(panes::fileInfoTip(dir.file("a.zip"), TipPane::Primary));
    // Six file lines, the separator and header lines, then twenty entries; tip[27] is the last and
    // carries the closing space.
    ASSERT_EQ(tip.size(), 6u + 2u + 20u);
    EXPECT_EQ(tip[5], " Attributes:  Archive ");
    EXPECT_EQ(tip[6], " -------");
    EXPECT_EQ(tip[7], " Listing 20 of 25 entries in archive:");
    EXPECT_EQ(tip[8], " f01.txt");
    EXPECT_EQ(tip[27], " f20.txt ");

    // An empty archive lists nothing; one that cannot be read shows the file lines alone.
    const char emptyZip[] = "PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0";
    dir.write("empty.zip", std::string(emptyZip, sizeof emptyZip - 1));
    const std::vector<std::string> empty = lines(panes::fileInfoTip(dir.file("empty.zip"), TipPane::Primary));
    // An empty archive still gets the separator and a 0 of 0 header, which makes eight lines. An
    // unreadable one gives only the six file lines.
    ASSERT_EQ(empty.size(), 8u);
    EXPECT_EQ(empty[7], " Listing 0 of 0 entries in archive: ");
    dir.write("bad.zip", "not a zip at all");
    EXPECT_EQ(lines(panes::fileInfoTip(dir.file("bad.zip"), TipPane::Primary)).size(), 6u);
}

TEST(FileInfoTips, FolderTipSumsTheTreeOrSaysTheWalkWasCapped) {
    TempDir dir;
    dir.write("top/a", std::string(1000, 'a'));
    dir.write("top/sub/b", std::string(500, 'b'));
    dir.write("top/sub/c", "");
    const std::string group = QLocale::system().groupSeparator().toStdString();
    EXPECT_EQ(panes::fileInfoTip(dir.file("top"), TipPane::Primary),
              " Folder Name:  top \r Size:  1" + group + "500 bytes ");
    // A limit of 2 stops the walk before the tree is fully summed, so the size is worded as more
    // than the amount counted.
    const std::string capped = panes::fileInfoTip(dir.file("top"), TipPane::Primary, nullptr, 2);
    EXPECT_NE(capped.find("more than"), std::string::npos) << capped;
    // A cancel flag already set when the call starts also cuts the walk, with the same wording.
    std::atomic<bool> cancel{true};
    EXPECT_NE(panes::fileInfoTip(dir.file("top"), TipPane::Primary, &cancel).find("more than"), std::string::npos);
}

TEST(FileInfoTips, TipIsGatheredOffTheWindowThread) {
    TempDir dir;
    dir.write("top/a", std::string(10, 'a'));
    panes::FilePane pane(panes::PaneRole::Extra);
    auto* tips = new panes::FileInfoTips(pane, TipPane::Extra);
    // The tip arrives by signal, so the test waits for it; the signal's second argument is the
    // text.
    QSignalSpy ready(tips, &panes::FileInfoTips::tipReady);
    tips->request(QString::fromStdString(dir.file("top")), nullptr, {});
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_EQ(ready[0][1].toString(), QStringLiteral(" Folder Name:  top \r Size:  10 bytes "));
}

}  // namespace
