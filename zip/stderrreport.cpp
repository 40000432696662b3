/*
 * Turns the extraction engine's failure callbacks into one stderr line per entry, with the entry
 * name rendered for a terminal by printname. Every report also sets the caller's flag. The lambdas
 * capture anyFailed by reference, so that bool must live as long as the engine can still call
 * them.
 */
#include "zip/stderrreport.h"

#include "base/printname.h"

#include <cinttypes>
#include <cstdio>

namespace orvo::zip {

namespace {

// The final return covers any reason value outside the listed cases.
const char* reasonText(TSkipReason r) {
    switch (r) {
    case TSkipReason::srBadPassword: return "wrong password";
    case TSkipReason::srNoOverwrite: return "exists, not overwritten";
    case TSkipReason::srFileOpenError: return "cannot be opened";
    case TSkipReason::srCreateError: return "cannot be created (or would lie outside the destination)";
    case TSkipReason::srExcludeList: return "excluded";
    case TSkipReason::srArchiveBitNotSet: return "archive bit not set";
    case TSkipReason::srNoFileToFreshen: return "no file to freshen";
    case TSkipReason::srSkippedInStartZip: return "skipped";
    case TSkipReason::srFileChanged: return "changed while it was read, left out";
    }
    return "skipped";
}

// An entry name for messages: quoted when it holds control characters.
std::string shown(const std::string& name) { return base::printname::forTerminal(name); }

}  // namespace

void reportEntryFailuresOnStderr(TOrvoUnZip& zip, bool& anyFailed) {
    // The name argument is ignored; the name is always taken from EntryPath(index), so every line
    // shows the same form.
    zip.OnSkippingFile = [&anyFailed](TOrvoUnZip& z, TSkipReason reason, const std::string&, long index, bool&) {
        anyFailed = true;
        std::fprintf(stderr, "%s: %s\n", shown(z.EntryPath(index)).c_str(), reasonText(reason));
    };
    // Both cases print the entry name first. A CRC mismatch prints both values as eight hex
    // digits.
    zip.OnBadCRC = [&anyFailed](TOrvoUnZip& z, uint32_t calc, uint32_t stored, long index) {
        anyFailed = true;
        // The CRC matching, the data failed by its length.
        if (calc == stored)
            std::fprintf(stderr, "%s: the data does not have its declared size of %" PRIu64 " bytes\n",
                         shown(z.EntryPath(index)).c_str(), z.EntrySize(index));
        else
            std::fprintf(stderr, "%s: CRC error (computed %08" PRIx32 ", stored %08" PRIx32 ")\n",
                         shown(z.EntryPath(index)).c_str(), calc, stored);
    };
    zip.OnEntryError = [&anyFailed](TOrvoUnZip& z, long index, const EOrvoZipException& e) {
        anyFailed = true;
        // The text starts with the entry's name, shown as everywhere else.
        std::string text = e.what();
        const std::string name = z.EntryPath(index);
        // Only a message that begins with the raw name followed by ": " is rewritten. For example,
        // name "a\nb" and text "a\nb: bad" become shown(name) followed by ": bad". Any other text
        // is printed unchanged.
        if (text.compare(0, name.size() + 2, name + ": ") == 0) text = shown(name) + text.substr(name.size());
        std::fprintf(stderr, "%s\n", text.c_str());
    };
}

}  // namespace orvo::zip
