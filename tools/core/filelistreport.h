#pragma once
// The text report of the primary file list: a header with the time it was
// made and the folder, one line per listed item in list order, and a footer.
// UTF-8 without a byte-order mark, every line ended by CR LF.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ListedItem {
    std::string displayName;  // the caption the list shows
    std::string path;         // empty for an item without a file-system path
};

struct ReportClock {
    std::string date;  // today in the short date format
    std::string time;  // now in the long time format
};

// `folder` is the shown folder's path, empty for a virtual folder (whose item
// lines are the display names alone). Sizes are read now; a file that has
// vanished shows -1. `thousands` groups the digits of the sizes.
std::string buildFileListReport(const std::string& folder, const std::vector<ListedItem>& items,
                                const ReportClock& clock, const std::string& thousands);

// The name the report is saved under: ".txt" is added to a name without an
// extension only while the "Text Files" filter is chosen.
std::string reportFileName(const std::string& chosen, bool textFilterChosen);

// The question asked before an existing file is replaced.
std::string reportOverwriteQuestion(const std::string& path);

// Writes the report in place of any file of that name (through a temporary
// file, so a failed write leaves the old file). Throws base::IoError.
void writeFileListReport(const std::string& path, const std::string& report);

}  // namespace tools
