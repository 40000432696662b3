// orvo.dat: the self-extractor stub. Make EXE copies this program in front of
// a zip archive's entries (offsets counted from the start of the whole file),
// so the result finds its archive in its own file and extracts it with the
// engine's rules: every name confined to the destination, each file written
// under a temporary name and renamed only when it checked good, existing
// files kept unless --overwrite.
#include "base/pathrules.h"
#include "base/printname.h"
#include "base/ttypassword.h"
#include "zip/OrvoUnZip.h"
#include "zip/stderrreport.h"
#include "zip/ziptime.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvo::zip;
namespace pathrules = base::pathrules;

namespace {

const char* kHelp =
    "Usage: %s [--overwrite] [FOLDER]\n"
    "       %s --list | --test\n"
    "\n"
    "A self-extracting zip archive. Without options its files are extracted into\n"
    "FOLDER, by default a folder named after this program beside it (%s).\n"
    "Existing files are kept unless --overwrite is given. A password is asked\n"
    "for on the terminal when an entry needs one.\n"
    "\n"
    "  --list        one line per entry: size, compressed size, date and time, name\n"
    "  --test        decode and check every entry, write nothing\n"
    "  --overwrite   replace existing files\n"
    "  --help        this text\n"
    "\n"
    "Exit status: 0 all entries good, 1 an entry was skipped or failed its check\n"
    "(reported on stderr), 2 the archive could not be read or bad usage.\n";

// The path of this program's own file, where the archive is.
std::string ownPath() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string("/proc/self/exe");
}

// "/x/pics.run" -> "/x/pics"; a name without extension gets "-files" so the
// folder never takes the program's own name.
std::string defaultFolder(const std::string& self) {
    const std::string ext = pathrules::extensionOf(self);
    if (ext.empty()) return self + "-files";
    return self.substr(0, self.size() - ext.size());
}

int list(TOrvoUnZip& zip) {
    zip.LoadDirectory(true);
    for (long i = 0; i < zip.EntryCount(); ++i) {
        const TZipHeaderInfo& e = zip.Entry(i);
        std::printf("%" PRIu64 " %" PRIu64 " %s %s\n", e.uncompressedSize64(), e.compressedSize64(),
                    formatDosDateTime(e.DosDateTime).c_str(), base::printname::forTerminal(e.fullName()).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string self = ownPath();
    const std::string me = pathrules::fileNameOf(self);
    bool listOnly = false, testOnly = false, overwrite = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf(kHelp, me.c_str(), me.c_str(), pathrules::fileNameOf(defaultFolder(self)).c_str());
            return 0;
        }
        if (a == "--list") listOnly = true;
        else if (a == "--test") testOnly = true;
        else if (a == "--overwrite") overwrite = true;
        else if (a == "--" && i + 2 == argc) folder = argv[++i];
        else if (!a.empty() && a[0] != '-' && folder.empty()) folder = a;
        else {
            std::fprintf(stderr, "%s: unexpected argument: %s (see --help)\n", me.c_str(), a.c_str());
            return 2;
        }
    }
    if (listOnly + testOnly > 1 || ((listOnly || testOnly) && (overwrite || !folder.empty()))) {
        std::fprintf(stderr, "%s: --list and --test take no other argument (see --help)\n", me.c_str());
        return 2;
    }

    TOrvoUnZip zip;
    bool anyFailed = false;
    try {
        zip.SetZipName(self);
        if (listOnly) return list(zip);
        zip.DoAll = true;
        zip.RecreateDirs = true;
        zip.DoProcessMessages = false;
        zip.OverwriteMode = overwrite ? TUZOverwriteMode::Always : TUZOverwriteMode::Never;
        // The engine asks again after a wrong password; an empty or cancelled
        // answer leaves the entry out.
        zip.OnBadPassword = [](TOrvoUnZip& z, long index, std::string& newPassword) {
            const auto answer = base::readPasswordFromTerminal(
                "Password for " + base::printname::forTerminal(z.EntryPath(index)) + ": ");
            if (answer && !answer->empty()) newPassword = *answer;
        };
        reportEntryFailuresOnStderr(zip, anyFailed);
        if (testOnly) {
            zip.TestArchive();
        } else {
            const std::string dest = folder.empty() ? defaultFolder(self) : folder;
            zip.SetDestDir(dest);
            const long count = zip.ExtractArchive();
            std::printf("%ld item(s) extracted to %s\n", count, base::printname::forTerminal(dest).c_str());
        }
    } catch (const EIncompleteZip&) {
        std::fprintf(stderr, "%s: no zip archive is attached to this program\n", me.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", me.c_str(), e.what());
        return 2;
    }
    return anyFailed ? 1 : 0;
}
