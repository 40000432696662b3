/*
 * Test helpers for the archive writer: reading and stamping files, listing folders, making
 * compressible text, extracting with the engine, and checking an archive with outside tools.
 * peersAccept runs unzip -t, then 7z t, then python3's zipfile script, and returns the first
 * failure with that tool's output. The expected-contents listing it writes for the script sits
 * next to the archive and is deleted after the run.
 */
#include "writetestkit.h"

#include "../peers.h"
#include "zip/OrvoUnZip.h"

#include <zlib.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ziptest {
namespace {

// Reads every entry (zipfile checks each CRC as it reads) and compares the
// entry list, sizes and CRCs of the contents with the expected lines
// "crc size name".
const char* kPythonCheck = R"(
import sys, zipfile, zlib
arc, pw, listing = sys.argv[1], sys.argv[2], sys.argv[3]
want = {}
with open(listing, encoding='utf-8') as f:
    for line in f:
        crc, size, name = line.rstrip('\n').split(' ', 2)
        want[name] = (int(crc), int(size))
got = {}
with zipfile.ZipFile(arc) as z:
    for info in z.infolist():
        data = z.read(info, pwd=pw.encode('latin-1') if pw else None)
        got[info.filename] = (zlib.crc32(data), len(data))
if got != want:
    missing = sorted(set(want) - set(got)); extra = sorted(set(got) - set(want))
    bad = sorted(n for n in set(got) & set(want) if got[n] != want[n])
    print('missing', missing[:5], 'extra', extra[:5], 'different', bad[:5])
    sys.exit(1)
print('OK', len(got))
)";

}  // namespace

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Extraction comes first, then a plain read of destDir/name, so an entry missing from the archive
// also yields an empty string.
std::string extractedFile(const std::string& archive, const std::string& destDir, const std::string& name) {
    orvo::zip::TOrvoUnZip r;
    r.SetZipName(archive);
    r.SetDestDir(destDir);
    r.DoAll = true;
    r.OverwriteMode = orvo::zip::TUZOverwriteMode::Always;
    r.ExtractArchive();
    return readAll(destDir + "/" + name);
}

bool exists(const std::string& path) {
    // lstat is used, so a dangling symbolic link still counts as existing.
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

void setMtime(const std::string& path, time_t t) {
    // UTIME_OMIT keeps the access time; only the modification time becomes t, and a link is
    // followed.
    timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A folder that cannot be opened gives an empty list.
std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The same n and seed always give the same text, built from words of eight fixed strings and cut
// to exactly n bytes (n = 0 gives "").
std::string textContent(size_t n, unsigned seed) {
    static const char* words[] = {"alpha ", "beta ", "gamma ", "delta\n", "zip ", "orvo ", "entry ", "data "};
    std::string s;
    while (s.size() < n) {
        seed = seed * 1103515245u + 12345u;
        // The word is chosen from the upper bits of the new seed, modulo 8, so every index stays
        // in range.
        s += words[(seed >> 16) % 8];
    }
    s.resize(n);
    return s;
}

::testing::AssertionResult peersAccept(const PeerCheck& c) {
    std::vector<std::string> unzip = {"unzip", "-t", "-q"};
    if (!c.password.empty()) unzip.insert(unzip.end(), {"-P", c.password});
    unzip.push_back(c.archive);
    RunResult r;
    if (c.unzip) r = run(unzip);
    // c.unzip is tested again because r is default-constructed when unzip was not run.
    if (r.exitCode != 0 && c.unzip) return ::testing::AssertionFailure() << "unzip -t: " << r.out << r.err;

    std::vector<std::string> sevenZ = {"7z", "t", "-p" + c.password, c.archive};
    r = run(sevenZ);
    if (r.exitCode != 0) return ::testing::AssertionFailure() << "7z t: " << r.out << r.err;

    if (c.python) {
        const std::string listing = c.archive + ".expected";
        {
            // The inner block closes the stream, so the listing is flushed before python3 reads
            // it.
            std::ofstream out(listing, std::ios::binary);
            for (const auto& [name, data] : c.expected) {
                // zlib's crc32 with a starting value of 0 gives the same number as Python's
                // zlib.crc32, so the script compares them as plain integers.
                const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
                out << crc << ' ' << data.size() << ' ' << name << '\n';
            }
        }
        // The password is always passed; the script treats an empty one as no password.
        r = run({"python3", "-c", kPythonCheck, c.archive, c.password, listing});
        ::unlink(listing.c_str());
        if (r.exitCode != 0) return ::testing::AssertionFailure() << "python3 zipfile: " << r.out << r.err;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ziptest
