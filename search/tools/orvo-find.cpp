// Command-line front end of the search engine, for scripts and benchmarks:
//   orvo-find [--name MASKS] [--containing TEXT] [--case] [--word] [--not]
//             [--all] [--threaded] [--count] [-0|--null] LOCATION...
// Prints folder + name of every match, one per line (a path holding control
// characters quoted as ls quotes it on a terminal), NUL-ended and raw with
// -0, or only their number. A location that is not a folder is an error.
#include "base/printname.h"
#include "base/queuedposter.h"
#include "search/FindFile.h"
#include "search/targetpaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

int usage() {
    std::fputs("usage: orvo-find [--name MASKS] [--containing TEXT] [--case] [--word] [--not] [--all]\n"
               "                 [--threaded] [--count] [-0|--null] LOCATION...\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace search;
    base::QueuedPoster poster;
    TFindFile find(&poster);
    find.setParallelContent(true);
    TSearchCriteria& c = find.Criteria();
    // Relative locations are taken from the folder the program was started in.
    const std::string here = std::filesystem::current_path().string();
    std::string locations;
    bool haveLocation = false;
    TContentSearchOptions options = 0;
    bool countOnly = false;
    bool nullEnded = false;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--name") {
            const char* v = value();
            if (!v) return usage();
            c.Files().setFileName(v);
        } else if (a == "--containing") {
            const char* v = value();
            if (!v) return usage();
            c.Content().setPhrase(v);
        } else if (a == "--case") {
            options |= csoCaseSensitive;
        } else if (a == "--word") {
            options |= csoWholeWord;
        } else if (a == "--not") {
            options |= csoNegate;
        } else if (a == "--all") {
            c.Attributes().Clear();  // folders, hidden and special entries too
        } else if (a == "--threaded") {
            find.setThreaded(true);
        } else if (a == "--count") {
            countOnly = true;
        } else if (a == "-0" || a == "--null") {
            nullEnded = true;
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            haveLocation = true;
            // Each folder must exist: searching nothing is not a search that found nothing.
            for (const std::string& part : splitList(a, false)) {
                const std::string folder = readLevelMarker(part, true, 0, 0, here).folder;
                struct stat st{};
                const int err = ::stat(folder.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
                if (err) {
                    std::fprintf(stderr, "orvo-find: %s: %s\n", base::printname::forTerminal(part).c_str(),
                                 std::strerror(err));
                    status = 1;
                    continue;
                }
                if (!locations.empty()) locations += ';';
                locations += part;
            }
        }
    }
    if (!haveLocation) return usage();
    if (locations.empty()) return status;
    c.Files().setLocation(locations);
    c.Files().setBaseFolder(here);
    c.Content().setOptions(options);

    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    unsigned long long count = 0;
    find.OnFileMatch = [&](TFindFile&, const TFileDetails& d) {
        ++count;
        if (countOnly) return;
        if (nullEnded) {
            std::fwrite(d.Folder.data(), 1, d.Folder.size(), stdout);
            std::fwrite(d.Name.data(), 1, d.Name.size(), stdout);
            std::fputc('\0', stdout);
            return;
        }
        const std::string shown = base::printname::forTerminal(d.Folder + d.Name);
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fputc('\n', stdout);
    };
    find.OnSearchError = [&](TFindFile&, const std::string& message) {
        std::fprintf(stderr, "orvo-find: %s\n", message.c_str());
        status = 1;
    };
    find.Execute();
    poster.runUntil([&] { return !find.Busy(); });
    if (countOnly) std::printf("%llu\n", count);
    std::fflush(stdout);
    return status;
}
