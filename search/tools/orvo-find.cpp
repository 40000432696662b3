// Command-line front end of the search engine, for scripts and benchmarks:
//   orvo-find [--name MASKS] [--containing TEXT] [--case] [--word] [--not]
//             [--all] [--threaded] [--count] LOCATION...
// Prints folder + name of every match, one per line (or only their number).
#include "search/FindFile.h"
#include "base/queuedposter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fputs("usage: orvo-find [--name MASKS] [--containing TEXT] [--case] [--word] [--not] [--all]\n"
               "                 [--threaded] [--count] LOCATION...\n",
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
    std::string locations;
    TContentSearchOptions options = 0;
    bool countOnly = false;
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
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            if (!locations.empty()) locations += ';';
            locations += a;
        }
    }
    if (locations.empty()) return usage();
    c.Files().setLocation(locations);
    c.Content().setOptions(options);

    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    unsigned long long count = 0;
    find.OnFileMatch = [&](TFindFile&, const TFileDetails& d) {
        ++count;
        if (countOnly) return;
        std::fwrite(d.Folder.data(), 1, d.Folder.size(), stdout);
        std::fwrite(d.Name.data(), 1, d.Name.size(), stdout);
        std::fputc('\n', stdout);
    };
    int status = 0;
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
