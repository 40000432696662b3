// orvo-zip add / sfx: create or update an archive, make a self-extracting file.
#include "base/pathrules.h"
#include "base/printname.h"
#include "zip/write/OrvoZip.h"
#include "zip/write/cli/orvozip_write.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace orvo::zip::cli {

const char* const kWriteHelp =
    "  add ARCHIVE [-l LEVEL] [-p PASSWORD [-e traditional|aes256]] [-u] [-r] [-h] [-j]\n"
    "      PATH...\n"
    "                                create ARCHIVE or update it: LEVEL 0 stores, 1-9\n"
    "                                deflates (default 6); -p encrypts the files added:\n"
    "                                -e traditional (the default) is the old PKWARE\n"
    "                                cipher every unzip program reads, but it is weak and\n"
    "                                easily broken; -e aes256 writes WinZip AES-256 (AE-2)\n"
    "                                entries, which 7-Zip and WinZip read (Info-ZIP unzip\n"
    "                                does not); -u replaces an entry only when\n"
    "                                the file is newer (default: always); -r walks folders\n"
    "                                recursively (without it only a folder's own files);\n"
    "                                -h takes hidden files and folders met in folders too\n"
    "                                (a PATH named on its own is always taken); -j stores\n"
    "                                bare file names (default: paths relative to the\n"
    "                                current folder)\n"
    "  sfx ARCHIVE STUB [-o OUTPUT]  STUB followed by ARCHIVE's entries, written to\n"
    "                                ARCHIVE with the extension .run (or OUTPUT), a\n"
    "                                program (mode 0755 less the umask); STUB is\n"
    "                                orvo.dat, installed beside Orvo\n"
    "add and sfx exit with 0 when done, 1 when a PATH was missing, could not be\n"
    "read or shrank while it was read (the rest is written; a new archive that\n"
    "would be empty is not written), 2 on an error (an existing archive stays as\n"
    "it was; one the user may not write is refused).\n";

namespace {

namespace fs = std::filesystem;

// Returns 2, the error status listed in the help, so callers can return its result directly.
int usage(const std::string& problem) {
    std::fprintf(stderr, "orvo-zip: %s\n\n%s", problem.c_str(), kWriteHelp);
    return 2;
}

// Normalised without resolving links: "a/../b" becomes the current folder plus "/b".
std::string absolute(const std::string& p) { return fs::absolute(fs::path(p)).lexically_normal().string(); }

// args[0] is "add" and args[1] the archive; options and paths start at index 2.
int runAdd(const std::vector<std::string>& args) {
    TOrvoZip zip;
    zip.DoProcessMessages = false;
    bool update = false, recurse = false, junkPaths = false, encryptionChosen = false;
    std::vector<std::string> paths;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last fails this test and falls through to the
        // unknown-option branch: a trailing "-l" reports "unknown option: -l".
        if ((a == "-l" || a == "-p" || a == "-e") && i + 1 < args.size()) {
            const std::string& v = args[++i];
            if (a == "-p") {
                zip.Password = v;
            } else if (a == "-e") {
                if (v == "aes256") {
                    zip.EncryptStrength = TEncryptStrength::esAES256;
                    // Vendor version 2 makes the AES entries AE-2, as the help text states.
                    zip.AesVendorVersion = 2;
                } else if (v != "traditional") {
                    return usage("-e takes traditional or aes256");
                }
                encryptionChosen = true;
            } else {
                // Only a single digit is accepted: "10" or "-1" both get the usage message.
                if (v.size() != 1 || v[0] < '0' || v[0] > '9') return usage("-l takes a level from 0 to 9");
                zip.PackLevel = v[0] - '0';
            }
        } else if (a == "-u") {
            update = true;
        } else if (a == "-r") {
            recurse = true;
        } else if (a == "-h") {
            zip.IncludeHiddenFiles = true;
        } else if (a == "-j") {
            junkPaths = true;
        } else if (!a.empty() && a[0] == '-') {
            return usage("unknown option: " + a);
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) return usage("add needs at least one PATH");
    // -p without -e keeps the default traditional strength.
    if (encryptionChosen && zip.Password.empty()) return usage("-e needs -p PASSWORD");
    zip.ZipAction = update ? TZipAction::zaUpdate : TZipAction::zaReplace;
    if (junkPaths) {
        zip.SetStorePaths(false);
    } else {
        // Stored names are made relative to the current folder.
        zip.SetRootDir(fs::current_path().string());
        zip.SetRelativePaths(true);
    }
    // Must come after SetRelativePaths, which turns Recurse on; this assignment leaves -r as the
    // only thing that decides it.
    zip.Recurse = recurse;
    // Named paths are taken whatever their attributes; an empty new archive is not written, which
    // the existence check below reports.
    zip.AddNamedFilesAlways = true;
    zip.WriteEmptyArchive = false;
    for (const std::string& p : paths) {
        const std::string full = absolute(p);
        std::error_code ec;
        if (fs::is_directory(full, ec))
            zip.FilesList.push_back((recurse ? ">" : "|") + full + "/*");
        else
            zip.FilesList.push_back(full);
    }
    bool anyMissing = false;
    zip.OnNoSuchFile = [&](TOrvoZip&, const std::string& name) {
        anyMissing = true;
        std::fprintf(stderr, "%s: not found\n", base::printname::forTerminal(name).c_str());
    };
    // Only open errors and files that changed affect the exit status; duplicates and other skip
    // reasons are passed over silently.
    zip.OnSkippingFile = [&](TOrvoUnZip&, TSkipReason reason, const std::string& name, long, bool&) {
        if (reason == TSkipReason::srFileOpenError) {
            anyMissing = true;
            std::fprintf(stderr, "%s: cannot be opened%s\n", base::printname::forTerminal(name).c_str(),
                         name.size() >= PATH_MAX ? " (path longer than the system takes)" : "");
        } else if (reason == TSkipReason::srFileChanged) {
            // The engine's notice, shown through information, already names the file, so nothing
            // is printed here.
            anyMissing = true;  // the notice names it
        }
    };
    // The engine's notices go to the error stream; it asks nothing while adding.
    struct ConsoleNotices : base::NoPrompts {
        void information(const std::string& caption, const std::string& text) override {
            std::string t = text;
            while (!t.empty() && (t.front() == '\r' || t.front() == '\n')) t.erase(0, 1);
            std::fprintf(stderr, "%s: %s\n", base::printname::forTerminal(caption).c_str(), t.c_str());
        }
    } notices;
    zip.Ui.prompts = &notices;
    const std::string archive = absolute(args[1]);
    std::error_code ec;
    // Recorded before writing: a new archive that still does not exist afterwards was left out as
    // empty, which gives status 1.
    const bool existed = fs::exists(archive, ec);
    zip.SetZipName(archive);
    const long count = zip.WriteArchive();
    if (!existed && !fs::exists(archive, ec)) {
        std::fprintf(stderr, "orvo-zip: nothing to add, %s not written\n", archive.c_str());
        return 1;
    }
    std::printf("%ld file(s) added or replaced\n", count);
    return anyMissing ? 1 : 0;
}

// args[1] is the archive and args[2] the stub; only "-o OUTPUT" may follow.
int runSfx(const std::vector<std::string>& args) {
    if (args.size() < 3) return usage("sfx needs ARCHIVE and STUB");
    std::string output;
    for (size_t i = 3; i < args.size(); ++i) {
        // A trailing "-o" with no value is reported as an unexpected argument.
        if (args[i] == "-o" && i + 1 < args.size())
            output = args[++i];
        else
            return usage("unexpected argument: " + args[i]);
    }
    TOrvoZip zip;
    zip.DoProcessMessages = false;
    zip.SetZipName(absolute(args[1]));
    // A program here is not known by ".exe" (desktops hand that to a Windows
    // emulator): the default output is ARCHIVE.run.
    if (output.empty()) output = base::pathrules::changeExtension(absolute(args[1]), ".run");
    // A failure raises an exception, which runWriteCommand turns into status 2.
    zip.MakeSelfExtractingTo(absolute(args[2]), absolute(output));
    return 0;
}

}  // namespace

bool isWriteCommand(int argc, char** argv) {
    return argc > 1 && (!std::strcmp(argv[1], "add") || !std::strcmp(argv[1], "sfx"));
}

int runWriteCommand(int argc, char** argv) {
    // The program name is dropped, so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return usage("a command and an archive are needed");
    try {
        // Anything other than "add" runs sfx; isWriteCommand is what limits the call to these two
        // commands.
        return args[0] == "add" ? runAdd(args) : runSfx(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

}  // namespace orvo::zip::cli
