/*
 * Builds the status bar panel texts from counts, sizes and volume figures, using the size
 * formatters for the byte parts and folderSize for selected folders.
 */
#include "panes/core/statustexts.h"

#include "panes/core/foldersize.h"

#include <cfenv>
#include <cmath>

namespace panes {

std::string objectCountText(uint64_t count) { return " " + std::to_string(count) + " object(s) "; }

std::string noSelectionText() { return " 0 object(s) selected"; }

std::string selectionText(uint64_t n, uint64_t total, const SelectionOptions& opts, const Separators& seps) {
    if (n == 0) return noSelectionText();
    const std::string head = " " + std::to_string(n) + " object(s) selected";
    if (!opts.showSelectedSize) return head;
    // Zero is written out here in bytes, because formatSize alone gives a bare "0".
    if (total == 0) return head + " (0 bytes)";
    if (opts.realSize) return head + " (" + groupedNumber(total, seps) + " bytes)";
    return head + " (" + formatSize(total, seps) + ")";
}

std::string invertedSelectionText(uint64_t count, uint64_t fileBytes, const Separators& seps) {
    return " " + std::to_string(count) + " object(s) selected (" + groupedNumber(fileBytes, seps) + " bytes)";
}

uint64_t selectionTotal(const std::vector<SelectedItem>& items, const SelectionOptions& opts) {
    uint64_t total = 0;
    for (const auto& item : items) {
        if (!item.isFolder) {
            total += item.size;
        } else if (opts.folderSize) {
            // Only a positive folder size is added; a zero or negative result leaves the total as
            // it is.
            const int64_t size = folderSize(item.path);
            if (size > 0) total += uint64_t(size);
        }
    }
    return total;
}

std::string driveSpaceText(const std::string& drive, std::optional<int64_t> freeBytes,
                           std::optional<int64_t> totalBytes, const Separators& seps) {
    // Any missing or negative figure, or an empty drive, gives an empty panel.
    if (drive.empty() || !freeBytes || !totalBytes || *freeBytes < 0 || *totalBytes < 0) return {};
    const int64_t f = *freeBytes;
    const int64_t s = *totalBytes;
    if (f == 0 && s == 0) return " " + drive + " 0 bytes free (0 bytes total) 0% free";
    long percent = 0;
    if (s != 0) {
        // The rounding mode is saved and restored, so the thread's own mode is untouched
        // afterwards. With halves to even, 1 free of 8 total gives 12.5, shown as 12%, and 3 of 8
        // gives 37.5, shown as 38%.
        const int saved = std::fegetround();
        std::fesetround(FE_TONEAREST);  // halves to even
        // f * 100 / s keeps exact halves exact (f / s * 100 can land a hair off them).
        percent = long(std::nearbyint(double(f) * 100.0 / double(s)));
        std::fesetround(saved);
    }
    // A zero free count reads "0 bytes free" rather than spaceText's "0.00 KB".
    const std::string freePart = f != 0 ? " " + spaceText(f, seps) + " free" : " 0 bytes free";
    return " " + drive + freePart + " (" + spaceText(s, seps) + " total )  " + std::to_string(percent) + "% free";
}

}  // namespace panes
