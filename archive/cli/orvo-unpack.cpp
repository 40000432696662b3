// orvo-unpack: unpacking other archive types through the 7-Zip library on
// the command line, over the same core as the window's UnPack commands.
#include "archive/cli/terminalprompts.h"
#include "archive/core/sevenziplib.h"
#include "archive/core/unpack.h"
#include "archive/core/unpackjob.h"
#include "archive/core/unpackerrors.h"
#include "base/pathrules.h"
#include "base/pumpingjob.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvo::archive;

namespace {

// The help text is also printed after each usage error.
const char* kHelp =
    "Usage: orvo-unpack ARCHIVE -d DIR [-p PASSWORD]\n"
    "       orvo-unpack --list ARCHIVE [-p PASSWORD]\n"
    "\n"
    "Unpacks ARCHIVE (7z, tar, tar.gz, tar.xz, cab, iso, zip, jar, rpm, deb, lzh, arj,\n"
    "wim, ... whatever this machine's 7-Zip library opens) into DIR/NAME, NAME being\n"
    "the archive's file name with its extension removed. Only files and folders are\n"
    "created; names that would lead outside, links and devices are refused.\n"
    "Without -p a password is asked on the terminal when one is needed.\n"
    "--list prints one line per item: size, kind (- file, D folder, L link,\n"
    "S device or FIFO), * when encrypted, path.\n"
    "\n"
    "Exit status: 0 all items unpacked, 1 an item failed or was refused (each named\n"
    "on stderr), 2 the archive could not be opened or bad usage.\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "orvo-unpack: %s\n\n%s", problem.c_str(), kHelp);
    return 2;
}

std::string programFolder() {
    char buf[PATH_MAX];
    // One byte is kept spare and the length from readlink is used, since readlink does not end the
    // buffer with a null.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // On failure the folder is empty, and the library is then located from an empty folder.
    if (n <= 0) return {};
    return base::pathrules::parentOf(std::string(buf, size_t(n)));
}

char kindLetter(ItemKind kind) {
    switch (kind) {
    case ItemKind::Folder: return 'D';
    case ItemKind::SymbolicLink:
    case ItemKind::HardLink: return 'L';
    case ItemKind::Special: return 'S';
    // File, like any value not named above, prints as '-'.
    case ItemKind::File: break;
    }
    return '-';
}

}  // namespace

int main(int argc, char** argv) {
    UnpackRequest request;
    bool list = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // A "-d" or "-p" with nothing after it falls through to the dash check and is reported as
        // an unexpected argument.
        if (a == "--list") list = true;
        else if (a == "-d" && i + 1 < args.size()) request.chosenFolder = args[++i];
        else if (a == "-p" && i + 1 < args.size()) request.password = args[++i];
        else if (!a.empty() && a[0] == '-') return usage("unexpected argument: " + a);
        else if (request.archivePath.empty()) request.archivePath = a;
        else return usage("more than one archive: " + a);
    }
    if (request.archivePath.empty()) return usage("an archive is needed");
    // Listing needs no destination folder, so -d is only required for unpacking.
    if (!list && request.chosenFolder.empty()) return usage("unpacking needs -d DIR");
    request.libraryPath = SevenZipLibrary::locate(programFolder());

    // The job runs right here; the terminal answers its password question.
    cli::TerminalPrompts prompts;
    base::PumpingJob job({}, &prompts);
    try {
        if (list) {
            std::vector<ListedItem> items;
            // A listing that does not complete prints "cancelled" and gives status 2.
            if (job.run([&](base::JobContext& ctx) { items = listArchive(request, ctx); }).kind !=
                base::JobEnd::Kind::Completed) {
                std::fprintf(stderr, "cancelled\n");
                return 2;
            }
            for (const ListedItem& item : items)
                std::printf("%12" PRIu64 " %c%c %s\n", item.size, kindLetter(item.kind), item.encrypted ? '*' : ' ',
                            item.path.c_str());
            return 0;
        }
        UnpackOutcome outcome;
        // The outcome arrives through the callback; the value returned by run is not examined
        // here.
        job.run(unpackJob(request, [&](const UnpackOutcome& o) { outcome = o; }));
        if (outcome.cancelled) {
            std::fprintf(stderr, "cancelled\n");
            return 1;
        }
        // With no report the archive could not be handled at all, and the error text is printed in
        // plain form with status 2.
        if (!outcome.report) {
            std::fprintf(stderr, "%s\n", cli::plainText(outcome.error).c_str());
            return 2;
        }
        for (const ItemFailure& f : outcome.report->failures)
            std::fprintf(stderr, "%s: %s\n", f.name.c_str(), f.reason.c_str());
        std::printf("%" PRIu64 " files unpacked into %s\n", outcome.report->filesWritten,
                    outcome.report->destination.c_str());
        // Failures are listed on stderr before the summary, and any failure makes the status 1.
        return outcome.report->ok() ? 0 : 1;
    } catch (const EUnpackError& e) {
        // An EUnpackError thrown from listing or unpacking ends the program with status 2.
        std::fprintf(stderr, "%s\n", cli::plainText(e.what()).c_str());
        return 2;
    }
}
