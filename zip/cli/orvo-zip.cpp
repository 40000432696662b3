// orvo-zip: the zip engine on the command line (list, extract, test).
#include "base/printname.h"
#include "zip/OrvoUnZip.h"
#include "zip/stderrreport.h"
#include "zip/write/cli/orvozip_write.h"
#include "zip/ziptime.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace orvo::zip;

namespace {

// The exit statuses listed here are the ones main returns: 2 from usage and from any exception, 1
// when anyFailed was set, 0 otherwise.
const char* kHelp =
    "Usage: orvo-zip COMMAND ARCHIVE [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  list ARCHIVE [-0]             one line per entry: size, compressed size, method,\n"
    "                                CRC-32, date and time, full name (a name holding\n"
    "                                control characters quoted as ls does: 'a'$'\\n''b');\n"
    "                                -0 (--null): names as they are, each entry ended by\n"
    "                                a NUL character instead of a line end\n"
    "  extract ARCHIVE -d DIR [-p PASSWORD] [-o always|never|newer|older]\n"
    "                                extract every entry below DIR, folders recreated\n"
    "                                (existing files: never overwritten unless -o says so)\n"
    "  test ARCHIVE [-p PASSWORD]    decode and check every entry, write nothing\n"
    "\n"
    "Exit status: 0 all entries good, 1 an entry was skipped or failed its check\n"
    "(reported on stderr), 2 the archive could not be read or bad usage.\n";

int usage(const char* problem) {
    std::fprintf(stderr, "orvo-zip: %s\n\n%s", problem, kHelp);
    return 2;
}

// overwrite keeps the text of -o and is mapped to TUZOverwriteMode only in main; it defaults to
// never.
struct Options {
    std::string command, archive, dest, password, overwrite = "never";
    bool havePassword = false;
    bool nullEnded = false;
};

// An entry name for messages and listings: quoted when it holds control characters.
std::string shown(const std::string& name) { return base::printname::forTerminal(name); }

// The first two arguments are always the command and the archive, and options follow. The command
// is checked only after the option loop, so a bad option is reported before an unknown command.
bool parse(int argc, char** argv, Options& o, std::string& problem) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        problem = "a command and an archive are needed";
        return false;
    }
    o.command = args[0];
    o.archive = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "-0" || a == "--null") && o.command == "list") {
            o.nullEnded = true;
        } else if ((a == "-d" || a == "-p" || a == "-o") && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (a == "-d") o.dest = v;
            else if (a == "-o") o.overwrite = v;
            else {
                o.password = v;
                o.havePassword = true;
            }
        } else {
            problem = "unexpected argument: " + a;
            return false;
        }
    }
    if (o.command != "list" && o.command != "extract" && o.command != "test") {
        problem = "unknown command: " + o.command;
        return false;
    }
    if (o.command == "extract" && o.dest.empty()) {
        problem = "extract needs -d DIR";
        return false;
    }
    return true;
}

int list(TOrvoUnZip& zip, bool nullEnded) {
    zip.LoadDirectory(true);
    for (long i = 0; i < zip.EntryCount(); ++i) {
        const TZipHeaderInfo& e = zip.Entry(i);
        // With -0 the name is written raw and each record ends in NUL instead of a line end;
        // otherwise the name is quoted for the terminal.
        const std::string name = nullEnded ? e.fullName() : shown(e.fullName());
        std::printf("%" PRIu64 " %" PRIu64 " %u %08" PRIx32 " %s ", e.uncompressedSize64(), e.compressedSize64(),
                    unsigned(e.Method), e.Crc32, formatDosDateTime(e.DosDateTime).c_str());
        // fwrite with the length writes the whole name even if it holds a NUL byte, where %s would
        // stop early.
        std::fwrite(name.data(), 1, name.size(), stdout);
        std::fputc(nullEnded ? '\0' : '\n', stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // "-h" asks for help only in front: after "add" it means hidden files.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || (i == 1 && !std::strcmp(argv[i], "-h"))) {
            std::fputs(kHelp, stdout);
            std::fputs(orvo::zip::cli::kWriteHelp, stdout);
            return 0;
        }
    // Write commands are dispatched before parse, which knows only list, extract and test.
    if (orvo::zip::cli::isWriteCommand(argc, argv)) return orvo::zip::cli::runWriteCommand(argc, argv);
    Options o;
    std::string problem;
    if (!parse(argc, argv, o, problem)) return usage(problem.c_str());

    TOrvoUnZip zip;
    bool anyFailed = false;
    try {
        zip.SetZipName(o.archive);
        // list returns straight away, so -p and -o are neither applied nor checked for it.
        if (o.command == "list") return list(zip, o.nullEnded);

        zip.DoAll = true;
        zip.RecreateDirs = true;
        zip.DoProcessMessages = false;
        zip.Password = o.password;
        // An unknown -o value is caught here rather than in parse, after the archive name was
        // already set.
        if (o.overwrite == "always") zip.OverwriteMode = TUZOverwriteMode::Always;
        else if (o.overwrite == "never") zip.OverwriteMode = TUZOverwriteMode::Never;
        else if (o.overwrite == "newer") zip.OverwriteMode = TUZOverwriteMode::ifNewer;
        else if (o.overwrite == "older") zip.OverwriteMode = TUZOverwriteMode::ifOlder;
        else return usage("-o takes always, never, newer or older");
        zip.SetDestDir(o.dest);
        // anyFailed is handed over before the run and read only after it; that is the path by
        // which a skipped or failed entry turns into exit status 1.
        reportEntryFailuresOnStderr(zip, anyFailed);
        if (o.command == "extract") zip.ExtractArchive();
        else zip.TestArchive();
    } catch (const EOrvoZipException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return anyFailed ? 1 : 0;
}
