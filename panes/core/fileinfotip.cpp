/*
 * Composes the tip texts from facts the caller gathers. Lines are joined by a lone carriage
 * return, sizes are digit-grouped with the caller's separator, and the file tip ends with the
 * attribute words. A zip listing is appended separately, and a folder walk that stopped early gets
 * the "more than" wording.
 */
#include "panes/core/fileinfotip.h"

#include "base/fileattr.h"
#include "base/numbertext.h"

#include <algorithm>

namespace panes {

std::string attributeWords(uint32_t a) {
    namespace fa = base::fileattr;
    // Each word carries its own trailing space: ReadOnly plus Archive gives "Read-Only Archive ".
    std::string out;
    if (a & fa::ReadOnly) out += "Read-Only ";
    if (a & fa::Hidden) out += "Hidden ";
    if (a & fa::System) out += "System ";
    if (a & fa::Archive) out += "Archive ";
    return out;
}

std::string fileTipText(const FileTipFacts& f, TipPane pane, const std::string& group) {
    const bool extra = pane == TipPane::Extra;
    // The extra pane shortens only the first two labels.
    std::string out = std::string(extra ? " Name:  " : " File Name:  ") + f.name + " \r";
    out += std::string(extra ? " Type:  " : " File Type:  ") + f.typeName + " \r";
    out += " Size:  " + base::groupDigits(f.size, group) + " bytes \r";
    out += " Created:  " + f.created + " \r";
    out += " Last Modified:  " + f.modified + " \r";
    // The attribute line is last and has no closing carriage return.
    return out + " Attributes:  " + attributeWords(f.attributes);
}

std::string zipListingText(const std::vector<std::string>& firstNames, long total) {
    // k is the smallest of the names given, 20 and total (negative counts as 0): 35 names with
    // total 120 lists 20, stated as "Listing 20 of 120".
    const std::size_t k = std::min({firstNames.size(), kTipZipEntries, std::size_t(std::max(total, 0L))});
    std::string out = "\r -------\r Listing " + std::to_string(k) + " of " + std::to_string(total) +
                      " entries in archive:";
    for (std::size_t i = 0; i < k; ++i) out += "\r " + firstNames[i];
    return out + " ";
}

std::string folderTipText(const std::string& name, int64_t size, const std::string& group) {
    return " Folder Name:  " + name + " \r Size:  " + base::groupDigits(size, group) + " bytes ";
}

std::string cappedFolderTipText(const std::string& name, int64_t sizeSoFar, const std::string& group) {
    // The count so far is shown as a lower bound.
    return " Folder Name:  " + name + " \r Size:  more than " + base::groupDigits(sizeSoFar, group) +
           " bytes (too many items to count them all) ";
}

}  // namespace panes
