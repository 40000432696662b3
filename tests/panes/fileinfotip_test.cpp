/*
 * Checks the text builders behind the file info tip, without touching the disk. Each fact becomes
 * a line made of a space, a label, two spaces, the value and a space, and the lines are joined by
 * carriage returns. The third argument is the digit group separator. The Extra pane uses the
 * shorter Name and Type labels, while attribute words, the archive listing and the folder lines
 * each come from their own function.
 */
#include "panes/core/fileinfotip.h"

#include "base/fileattr.h"

#include <gtest/gtest.h>

namespace {

using namespace panes;
namespace fa = base::fileattr;

const FileTipFacts kFacts{"report.pdf", "PDF document", 1234567, "12/13/2026 7:05:09 AM", "12/14/2026 8:00:00 AM",
                          fa::ReadOnly | fa::Hidden | fa::Archive};

TEST(FileInfoTip, FileLinesInBothPanes) {
    EXPECT_EQ(fileTipText(kFacts, TipPane::Primary, ","),
              " File Name:  report.pdf \r"
              " File Type:  PDF document \r"
              " Size:  1,234,567 bytes \r"
              " Created:  12/13/2026 7:05:09 AM \r"
              " Last Modified:  12/14/2026 8:00:00 AM \r"
              " Attributes:  Read-Only Hidden Archive ");
    const std::string extra = fileTipText(kFacts, TipPane::Extra, ",");
    // rfind with position 0 matches only at the start, so this checks the opening of the Extra
    // text and ignores the rest.
    EXPECT_EQ(extra.rfind(" Name:  report.pdf \r Type:  PDF document \r Size:  1,234,567 bytes \r", 0), 0u) << extra;
}

TEST(FileInfoTip, AttributeWordsInTheirOrderEachWithItsSpace) {
    struct Case {
        uint32_t bits;
        const char* words;
    };
    // The words come in one order whatever the bit order, and each is followed by a space; the
    // Directory and Sparse bits add no word.
    for (const Case& c : {Case{0, ""}, Case{fa::ReadOnly | fa::Hidden, "Read-Only Hidden "},
                          Case{fa::Archive | fa::System, "System Archive "}, Case{fa::Directory | fa::Sparse, ""}})
        EXPECT_EQ(attributeWords(c.bits), c.words) << c.bits;
}

TEST(FileInfoTip, ZipListingShowsAtMostTwentyEntries) {
    std::vector<std::string> names;
    for (int i = 1; i <= 25; ++i) names.push_back("dir/f" + std::to_string(i) + ".txt");
    // Twenty-five names are given but only the first 20 are listed. The header still counts all
    // 25, and the whole text ends with one space.
    std::string expected = "\r -------\r Listing 20 of 25 entries in archive:";
    for (int i = 1; i <= 20; ++i) expected += "\r dir/f" + std::to_string(i) + ".txt";
    EXPECT_EQ(zipListingText(names, 25), expected + " ");
    EXPECT_EQ(zipListingText({}, 0), "\r -------\r Listing 0 of 0 entries in archive: ");
}

TEST(FileInfoTip, FolderLinesAndACappedWalk) {
    EXPECT_EQ(folderTipText("Music", 5368709120, ","), " Folder Name:  Music \r Size:  5,368,709,120 bytes ");
    const std::string capped = cappedFolderTipText("Music", 1000, ",");
    // A capped walk gives its total as a lower bound, in words.
    EXPECT_EQ(capped.rfind(" Folder Name:  Music \r Size:  more than 1,000 bytes", 0), 0u) << capped;
}

}  // namespace
