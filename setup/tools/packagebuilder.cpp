#include "setup/tools/packagebuilder.h"

#include "base/inifile.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "setup/core/package.h"
#include "setup/core/script.h"
#include "setup/core/setupfolder.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace setup::tools {
namespace {

using base::pathrules::fileNameOf;
using base::pathrules::join;

uint64_t sizeOf(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw BuildError(path + ": not a readable file");
    return uint64_t(st.st_size);
}

// Runs a program with an argument list (no shell) and waits for it.
void run(const std::vector<std::string>& argv, const std::string& workingFolder) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) throw BuildError(argv[0] + ": " + base::posixio::errnoText(err));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw BuildError(argv[0] + ": " + base::posixio::errnoText(errno));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw BuildError(argv[0] + " failed");
}

// An MSZIP cabinet of the named files of `folder`, stored under those names.
void makeCabinet(const std::string& gcab, const std::string& cabinet, const std::string& folder,
                 const std::vector<std::string>& names) {
    std::vector<std::string> argv{gcab, "-c", "-z", cabinet};
    argv.insert(argv.end(), names.begin(), names.end());
    run(argv, folder);
}

void copyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!base::posixio::readWholeFile(from, bytes)) throw BuildError(from + ": cannot read");
    base::posixio::writeFileAtomic(to, bytes);
}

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

// Appends [offset, offset + length) of a file to out through the copy buffer.
void appendFile(int out, const std::string& outPath, const std::string& from) {
    base::posixio::UniqueFd in = base::posixio::openRegularForRead(from);
    char buffer[64 * 1024];
    for (;;) {
        size_t n = base::posixio::readFull(in.get(), buffer, sizeof buffer, from);
        base::posixio::writeFull(out, buffer, n, outPath);
        if (n < sizeof buffer) break;
    }
}

struct Staging {
    std::string path;
    ~Staging() {
        if (!path.empty()) RemoveSetupFolder(path);
    }
};

}  // namespace

PackageSummary buildPackage(const PackageInput& input) {
    PackageSummary summary;
    summary.imageLength = sizeOf(input.setupExecutable);

    Staging staging;
    std::string templ = temporaryFolder() + "/mkpackage-XXXXXX";
    if (!::mkdtemp(templ.data())) throw BuildError("cannot create a staging folder");
    staging.path = templ;
    const std::string dataStage = join(staging.path, "data");
    const std::string fileStage = join(staging.path, "files");
    base::posixio::makePath(dataStage);
    base::posixio::makePath(fileStage);

    // The script, kept byte for byte apart from the values we fill in.
    base::IniFile script(base::IniFile::Mode::Memory);
    if (!script.load(join(input.dataFolder, kScriptName)))
        throw BuildError(join(input.dataFolder, kScriptName) + ": missing");

    std::vector<std::pair<std::string, std::vector<std::string>>> entries;  // key, fields
    for (const auto& [key, value] : script.sectionValues(sections::Files))
        entries.emplace_back(key, splitFields(value, kFilesSeparator));
    if (entries.empty()) {
        for (size_t i = 0; i < input.files.size(); ++i)
            entries.emplace_back(std::to_string(i), std::vector<std::string>{
                                     "<InstallDir>\\" + fileNameOf(input.files[i]), "0", "Overwrite", "Yes"});
    }

    std::vector<bool> used(input.files.size(), false);
    for (auto& [key, fields] : entries) {
        if (fields.empty()) throw BuildError("[Files] " + key + ": empty entry");
        const std::string name = targetName(fields[0]);
        size_t match = input.files.size();
        for (size_t i = 0; i < input.files.size() && match == input.files.size(); ++i)
            if (!used[i] && fileNameOf(input.files[i]) == name) match = i;
        if (match == input.files.size()) throw BuildError("[Files] " + key + ": no file named " + name + " given");
        used[match] = true;

        PackedFile packed;
        packed.source = input.files[match];
        packed.size = sizeOf(packed.source);
        // The cabinet stores the target's file name without folder.
        const std::string entryFolder = join(fileStage, key);
        base::posixio::makePath(entryFolder);
        copyFile(packed.source, join(entryFolder, name));
        const std::string cabinet = join(fileStage, key + ".cab");
        makeCabinet(input.gcab, cabinet, entryFolder, {name});
        packed.cabinetLength = sizeOf(cabinet);

        fields.resize(std::max<size_t>(fields.size(), 4));
        if (fields[2].empty()) fields[2] = "Overwrite";
        if (fields[3].empty()) fields[3] = "Yes";
        fields[1] = std::to_string(packed.cabinetLength);
        std::string value;
        for (size_t i = 0; i < fields.size(); ++i) value += (i ? "?" : "") + fields[i];
        script.writeString(sections::Files, key, value);
        summary.filesSize += packed.size;
        summary.files.push_back(std::move(packed));
    }
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) throw BuildError(input.files[i] + ": no [Files] entry installs it");
    script.writeInteger(sections::Setup, keys::FilesCount.name, (long long)entries.size());
    script.writeInteger(sections::Setup, keys::FilesSize.name, (long long)summary.filesSize);

    // The setup data cabinet: every file of the data folder, with the filled-in script.
    std::vector<std::string> dataNames = regularFilesOf(input.dataFolder);
    for (const std::string& name : dataNames)
        if (name != kScriptName) copyFile(join(input.dataFolder, name), join(dataStage, name));
    base::posixio::writeFileAtomic(join(dataStage, kScriptName), script.serialize(base::IniFile::LineEnd::CRLF));
    const std::string dataCabinet = join(staging.path, kSetupCabinetName);
    makeCabinet(input.gcab, dataCabinet, dataStage, dataNames);
    summary.dataCabinetLength = sizeOf(dataCabinet);

    // The package, written beside the output and renamed into place.
    std::string tempOut;
    const std::string outFolder = base::pathrules::parentOf(input.output);
    base::posixio::UniqueFd out = base::posixio::makeTempFileIn(outFolder.empty() ? "." : outFolder, ".mkpackage-", tempOut);
    try {
        appendFile(out.get(), tempOut, input.setupExecutable);
        const std::string field = formatSizeField(summary.dataCabinetLength);
        base::posixio::writeFull(out.get(), field.data(), field.size(), tempOut);
        appendFile(out.get(), tempOut, dataCabinet);
        for (size_t i = 0; i < entries.size(); ++i)
            appendFile(out.get(), tempOut, join(fileStage, entries[i].first + ".cab"));
        const std::string trailer = std::string(kTrailerMark) + formatSizeField(summary.imageLength);
        base::posixio::writeFull(out.get(), trailer.data(), trailer.size(), tempOut);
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
