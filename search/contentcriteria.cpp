/*
 * Keeps the phrase in its UTF-8, Windows-1252 and UTF-16 forms and tests an entry by scanning its
 * file, through the open folder descriptor when there is one, else by full path.
 */
#include "search/contentcriteria.h"

#include "search/attributescriteria.h"
#include "search/contentscan.h"

#include "base/codepage.h"
#include "base/utf8.h"

namespace search {

void TContentCriteria::setPhrase(const std::string& utf8) {
    // An unchanged phrase keeps the variants already built.
    if (utf8 == phrase_) return;
    phrase_ = utf8;
    variants_ = TStringVariants();
    variants_.Utf8 = utf8;
    bool lossless = true;
    variants_.Ansi = base::codepage::encode(base::codepage::CodePage::Cp1252, utf8, &lossless);
    // When false, the Windows-1252 form is not searched.
    variants_.AnsiExact = lossless;
    for (char32_t c : base::utf8::codePoints(utf8)) {
        // Example: U+1F600 leaves 0xF600 after the subtraction, giving the units 0xD83D and
        // 0xDE00.
        if (c > 0xFFFF) {
            c -= 0x10000;
            variants_.Wide.push_back(char16_t(0xD800 + (c >> 10)));
            variants_.Wide.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            variants_.Wide.push_back(char16_t(c));
        }
    }
}

bool TContentCriteria::Matches(const std::string& folder, const TDirEntry& entry) const {
    if (phrase_.empty()) return true;
    // A folder cannot be read as a file, and FIFOs and devices must never be
    // opened: they would block or never end.
    if (entry.Attributes & (attr::Directory | attr::System | attr::Device)) return false;
    const ScanResult r = entry.FolderFd >= 0 ? scanFileAtForPhrase(entry.FolderFd, entry.Name, variants_, options_)
                                             : scanFileForPhrase(folder + entry.Name, variants_, options_);
    // A file that cannot be read is rejected even under csoNegate.
    if (r == ScanResult::Failed) return false;
    const bool found = r == ScanResult::Found;
    return (options_ & csoNegate) ? !found : found;
}

}  // namespace search
