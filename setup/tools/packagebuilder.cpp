/*
 * Builds the setup package in four steps: it reads the script from the data folder, pairs each
 * [Files] entry with one given file, and packs each file into its own cabinet with the external
 * gcab program. It then writes the cabinet lengths and the totals back into the script, and packs
 * the data folder's other files with the updated script into one more cabinet. All cabinets are
 * made in a temporary staging folder, which Staging removes on every way out of buildPackage. The
 * package is written to a temporary file beside the output, in a fixed order, and is renamed into
 * place only when complete.
 */
#include "setup/tools/packagebuilder.h"

#include "base/pathrules.h"
#include "base/posixio.h"
#include "setup/core/package.h"
#include "setup/core/script.h"
#include "setup/core/setupfolder.h"
#include "setup/tools/cabattributes.h"
#include "setup/tools/scripttext.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace setup::tools {
namespace {

using base::pathrules::fileNameOf;
using base::pathrules::join;

// Gives the size in bytes of a regular file. stat follows symbolic links, so a link to a regular
// file counts. A missing path or any other kind of file throws instead of giving 0.
uint64_t sizeOf(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw BuildError(path + ": not a readable file");
    return uint64_t(st.st_size);
}

// A path that starts with "/" is returned as it is. Any other path is joined to the current
// folder, so "a/b.txt" run from /home/u gives the join of /home/u and a/b.txt. A current folder
// longer than the 4096-byte buffer makes getcwd fail, and that throws.
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::vector<char> cwd(4096);
    if (!::getcwd(cwd.data(), cwd.size())) throw BuildError("cannot read the current folder");
    return join(cwd.data(), path);
}

// Runs a program with an argument list (no shell) and waits for it.
void run(const std::vector<std::string>& argv, const std::string& workingFolder) {
    // The pointers point into the caller's strings, which outlive the spawn. The list ends with
    // the null pointer that posix_spawnp requires.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The working folder is changed in the child only, so this process keeps its own current
    // folder.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    // posix_spawnp searches PATH when argv[0] has no "/", so the default "gcab" needs no full
    // path. The child inherits this process's environment.
    int err = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) throw BuildError(argv[0] + ": " + base::posixio::errnoText(err));
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error throws.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw BuildError(argv[0] + ": " + base::posixio::errnoText(errno));
    }
    // A child ended by a signal counts as a failure, just as a non-zero exit status does.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw BuildError(argv[0] + " failed");
}

// An MSZIP cabinet of the given files, each stored under its own file name
// with its modification time (gcab reads them in blocks). "--" keeps a name
// that starts with "-" from being taken for an option.
void makeCabinet(const std::string& gcab, const std::string& cabinet, const std::vector<std::string>& sources) {
    std::vector<std::string> argv{gcab, "-c", "-z", "-n", cabinet, "--"};
    // Relative source paths are made absolute before gcab runs.
    for (const std::string& s : sources) argv.push_back(absolute(s));
    run(argv, "");
    std::map<std::string, uint16_t> attributes;
    // Attributes are keyed by bare file name, the name each source is stored under. If two sources
    // share a name, the later source's word applies to both entries.
    for (const std::string& s : sources) attributes[fileNameOf(s)] = cabinetAttributesOf(s);
    // An entry whose stored name is not in the map keeps the word gcab wrote.
    setCabinetAttributes(cabinet, [&](const std::string& name, uint16_t current) {
        auto it = attributes.find(name);
        return it == attributes.end() ? current : it->second;
    });
}

// Gives names, not paths, of the regular files in a folder, links to regular files included; "."
// and ".." are folders and drop out. The names are sorted by byte value, so the data cabinet's
// file order does not depend on readdir order.
std::vector<std::string> regularFilesOf(const std::string& folder) {
    std::vector<std::string> out;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) throw BuildError(folder + ": cannot list the folder");
    while (const dirent* e = ::readdir(dir.get())) {
        std::string name = e->d_name;
        struct stat st{};
        if (::stat(join(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The file name of a target path written with "\" or "/".
std::string targetName(const std::string& target) {
    auto parts = base::pathrules::splitStoredName(target);
    return parts.empty() ? std::string() : parts.back();
}

// Appends a whole file to out in blocks.
void appendFile(int out, const std::string& outPath, const std::string& from) {
    base::posixio::UniqueFd in = base::posixio::openRegularForRead(from);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        // A read that returns fewer bytes than the buffer holds marks the end of the file. A file
        // whose length is a multiple of 1 MiB ends with one more read that returns 0 and writes
        // nothing.
        size_t n = base::posixio::readFull(in.get(), buffer.data(), buffer.size(), from);
        base::posixio::writeFull(out, buffer.data(), n, outPath);
        if (n < buffer.size()) break;
    }
}

// Owns the staging folder. The destructor removes it whenever path is set, so every return or
// exception after mkdtemp removes it.
struct Staging {
    std::string path;
    ~Staging() {
        if (!path.empty()) RemoveSetupFolder(path);
    }
};

// "0", "1", ...: a decimal number without sign, blanks or leading zeros.
std::optional<size_t> entryNumber(const std::string& key) {
    // At most nine digits keep n below 10^9, which fits in any size_t. For example, "12" gives 12,
    // while "07", "-1", " 3" and "" give nullopt.
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    size_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + size_t(c - '0');
    }
    return n;
}

struct FilesEntry {
    std::string key;
    std::vector<std::string> fields;
};

// The [Files] entries in key order. Setup reads key i for the i-th cabinet, so
// a key that is not such a number, a repeated key or a gap would install files
// from the wrong cabinet or silently leave one out.
std::vector<FilesEntry> filesEntriesInKeyOrder(const ScriptText& script) {
    // Slot n holds the entry with key n, and the vector grows to the highest key seen.
    std::vector<std::optional<FilesEntry>> byNumber;
    for (const auto& [key, value] : script.entries(sections::Files)) {
        auto n = entryNumber(key);
        if (!n) throw BuildError("[Files] key \"" + key + "\" is not an entry number (the keys are 0, 1, 2, ...)");
        // Keys "0" and "2" leave slot 1 empty, so the loop below throws "has no key 1". A second
        // "0" throws on the next line.
        if (*n >= byNumber.size()) byNumber.resize(*n + 1);
        if (byNumber[*n]) throw BuildError("[Files] key " + key + " appears twice");
        if (value.empty()) throw BuildError("[Files] " + key + ": empty entry");
        byNumber[*n] = FilesEntry{key, splitFields(value, kFilesSeparator)};
    }
    std::vector<FilesEntry> out;
    // Every slot up to the highest key must be filled, so the result runs 0, 1, 2, ... whatever
    // order the script lists them in.
    for (size_t i = 0; i < byNumber.size(); ++i) {
        if (!byNumber[i])
            throw BuildError("[Files] has no key " + std::to_string(i) + " (the keys run 0, 1, 2, ... up to " +
                             std::to_string(byNumber.size() - 1) + " without a gap)");
        out.push_back(std::move(*byNumber[i]));
    }
    return out;
}

// A copy of the script's bytes with the script's own modification time.
void stageScript(const std::string& bytes, const std::string& from, const std::string& to) {
    // The copy is written atomically, then takes the original script's modification time and
    // permission bits. It needs them because the cabinet records the time and cabinetAttributesOf
    // reads the write and execute bits. If stat fails, the copy keeps its new time and mode;
    // failures of utimensat and chmod are ignored.
    base::posixio::writeFileAtomic(to, bytes);
    struct stat st{};
    if (::stat(from.c_str(), &st) != 0) return;
    // The first timespec, UTIME_OMIT, leaves the access time as it is; the second sets the
    // modification time.
    struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    ::chmod(to.c_str(), st.st_mode & 07777);
}

}  // namespace

PackageSummary buildPackage(const PackageInput& input) {
    PackageSummary summary;
    // The executable's length is read first because it ends up in the trailer.
    summary.imageLength = sizeOf(input.setupExecutable);

    Staging staging;
    std::string templ = temporaryFolder() + "/mkpackage-XXXXXX";
    // mkdtemp fills in the XXXXXX in templ's own buffer, so afterwards templ holds the path of the
    // created folder.
    if (!::mkdtemp(templ.data())) throw BuildError("cannot create a staging folder");
    staging.path = templ;

    const std::string scriptPath = join(input.dataFolder, kScriptName);
    std::string scriptBytes;
    if (!base::posixio::readWholeFile(scriptPath, scriptBytes)) throw BuildError(scriptPath + ": missing");
    ScriptText script(std::move(scriptBytes));

    // A script with no [Files] keys gets one default entry per given file, keyed "0", "1", ... in
    // argument order. The "0" second field is replaced with the cabinet length in the loop.
    std::vector<FilesEntry> entries = filesEntriesInKeyOrder(script);
    if (entries.empty()) {
        for (size_t i = 0; i < input.files.size(); ++i)
            entries.push_back({std::to_string(i), {"<InstallDir>\\" + fileNameOf(input.files[i]), "0", "Overwrite", "Yes"}});
    }

    std::vector<bool> used(input.files.size(), false);
    std::vector<std::string> cabinets;
    // Each entry takes the first still unused given file whose file name equals its target's file
    // name. So if two given files are both named a.txt, the entries that target a.txt take them in
    // argument order. Each given file is used at most once.
    for (auto& [key, fields] : entries) {
        const std::string name = targetName(fields[0]);
        size_t match = input.files.size();
        for (size_t i = 0; i < input.files.size() && match == input.files.size(); ++i)
            if (!used[i] && fileNameOf(input.files[i]) == name) match = i;
        if (match == input.files.size()) throw BuildError("[Files] " + key + ": no file named " + name + " given");
        used[match] = true;

        PackedFile packed;
        packed.source = input.files[match];
        packed.size = sizeOf(packed.source);
        // The cabinet stores the target's file name without folder: the source's own name.
        cabinets.push_back(join(staging.path, key + ".cab"));
        // Each file gets its own cabinet, named after its entry key: key "3" gives 3.cab.
        makeCabinet(input.gcab, cabinets.back(), {packed.source});
        packed.cabinetLength = sizeOf(cabinets.back());

        // The entry is padded to four fields, and empty third and fourth fields become "Overwrite"
        // and "Yes". The second field always becomes the cabinet length:
        // <InstallDir>\a.txt?0?Overwrite?Yes with a 4711-byte cabinet becomes
        // <InstallDir>\a.txt?4711?Overwrite?Yes.
        fields.resize(std::max<size_t>(fields.size(), 4));
        if (fields[2].empty()) fields[2] = "Overwrite";
        if (fields[3].empty()) fields[3] = "Yes";
        fields[1] = std::to_string(packed.cabinetLength);
        std::string value;
        // The fields are joined with "?", and setValue replaces only the value, keeping the key
        // and "=" as written.
        for (size_t i = 0; i < fields.size(); ++i) value += (i ? "?" : "") + fields[i];
        script.setValue(sections::Files, key, value);
        summary.filesSize += packed.size;
        summary.files.push_back(std::move(packed));
    }
    // Any given file still unpaired after all entries is an error, so every FILE argument gets
    // installed.
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) throw BuildError(input.files[i] + ": no [Files] entry installs it");
    // FilesCount is the number of entries. FilesSize is the sum of the source sizes, not of the
    // cabinet lengths.
    script.setValue(sections::Setup, keys::FilesCount.name, std::to_string(entries.size()));
    script.setValue(sections::Setup, keys::FilesSize.name, std::to_string(summary.filesSize));

    // The setup data cabinet: every file of the data folder, the script with its values filled in.
    std::vector<std::string> dataFiles;
    // The data folder's own script is left out and the staged copy with the filled-in values goes
    // in instead, so the data folder itself is never written to.
    for (const std::string& name : regularFilesOf(input.dataFolder)) {
        if (name != kScriptName) dataFiles.push_back(join(input.dataFolder, name));
    }
    // The staged copy keeps the script's file name because gcab stores each file under its own
    // name.
    const std::string stagedScript = join(join(staging.path, "data"), kScriptName);
    base::posixio::makePath(base::pathrules::parentOf(stagedScript));
    stageScript(script.bytes(), scriptPath, stagedScript);
    dataFiles.push_back(stagedScript);
    const std::string dataCabinet = join(staging.path, kSetupCabinetName);
    makeCabinet(input.gcab, dataCabinet, dataFiles);
    summary.dataCabinetLength = sizeOf(dataCabinet);

    // The package, written beside the output and renamed into place.
    std::string tempOut;
    const std::string outFolder = base::pathrules::parentOf(input.output);
    // The temporary file is made in the output's folder, or "." when output has none, so the final
    // rename stays within one file system.
    base::posixio::UniqueFd out = base::posixio::makeTempFileIn(outFolder.empty() ? "." : outFolder, ".mkpackage-", tempOut);
    // The order is the executable, the data cabinet's size field, the data cabinet, the file
    // cabinets in key order, then kTrailerMark followed by the executable's length. Any failure,
    // the rename included, unlinks the temporary file and rethrows, and Staging then removes the
    // staging folder.
    try {
        appendFile(out.get(), tempOut, input.setupExecutable);
        const std::string field = formatSizeField(summary.dataCabinetLength);
        base::posixio::writeFull(out.get(), field.data(), field.size(), tempOut);
        appendFile(out.get(), tempOut, dataCabinet);
        for (const std::string& cabinet : cabinets) appendFile(out.get(), tempOut, cabinet);
        const std::string trailer = std::string(kTrailerMark) + formatSizeField(summary.imageLength);
        base::posixio::writeFull(out.get(), trailer.data(), trailer.size(), tempOut);
        // The package is made executable and flushed to disk before the rename, so the output name
        // never points at a partly written file.
        if (::fchmod(out.get(), 0755) != 0 || ::fsync(out.get()) != 0)
            throw BuildError(tempOut + ": " + base::posixio::errnoText(errno));
        out.reset();
        if (::rename(tempOut.c_str(), input.output.c_str()) != 0)
            throw BuildError(input.output + ": " + base::posixio::errnoText(errno));
    } catch (...) {
        ::unlink(tempOut.c_str());
        throw;
    }
    return summary;
}

}  // namespace setup::tools
