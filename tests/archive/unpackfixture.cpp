/*
 * Helpers for the unpack tests turn a folder into a Tree of relative paths, read failures out of
 * an UnpackReport, build the standard source tree, and run the unpack job synchronously through
 * the fixture's PumpingJob with its scripted prompts. runUnpack makes the destination, builds the
 * request and keeps whatever outcome the job's end callback delivers; unpack narrows that to the
 * report and fails the test when there is none. A test typically makes an archive from
 * makeSource's tree, unpacks it, and compares snapshots of source and destination.
 */
#include "tests/archive/unpackfixture.h"

#include "archive/core/sevenziplib.h"
#include "base/posixio.h"
#include "tests/support/testdata.h"

#include <filesystem>
#include <sys/stat.h>

namespace archivetest {

namespace fs = std::filesystem;

std::string fileEntry(const std::string& content) {
    // Up to 64 bytes appear as themselves; 65 bytes become F65 bytes #<hash>.
    if (content.size() <= 64) return "F" + content;
    // Large contents by size and hash, so a failed comparison prints readably.
    return "F" + std::to_string(content.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(content));
}

Tree snapshot(const std::string& folder) {
    Tree tree;
    std::error_code ec;
    // The error_code form yields an empty tree for a missing folder instead of throwing; links are
    // listed as L and not descended into.
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), folder).string();
        const auto status = it->symlink_status();
        if (fs::is_symlink(status)) tree[rel] = "L";
        else if (fs::is_directory(status)) tree[rel] = "D";
        else if (fs::is_regular_file(status)) tree[rel] = fileEntry(testsupport::TempDir::read(it->path().string()));
        else tree[rel] = "S";
    }
    return tree;
}

Tree filesOf(const Tree& tree) {
    Tree files;
    for (const auto& [path, what] : tree)
        if (!what.empty() && what[0] == 'F') files[path] = what;
    return files;
}

std::vector<std::string> failedNames(const orvo::archive::UnpackReport& report) {
    std::vector<std::string> names;
    for (const auto& f : report.failures) names.push_back(f.name);
    return names;
}

std::string reasonFor(const orvo::archive::UnpackReport& report, const std::string& name) {
    for (const auto& f : report.failures)
        if (f.name == name) return f.reason;
    // A marker rather than an empty reason, so a comparison against an expected reason fails.
    return "(not failed)";
}

std::string UnpackTest::makeSource() {
    const std::string src = tmp.mkdir("src");
    ::chmod(tmp.write("src/a.txt", "first file\n").c_str(), 0750);
    tmp.write("src/sub/b.bin", testsupport::pseudoRandom(300000, 7));
    tmp.write("src/sub/deeper/c.txt", std::string(50000, 'c'));
    tmp.write("src/sub/zero.txt", "");
    tmp.mkdir("src/empty");
    return src;
}

void UnpackTest::make(const std::vector<std::string>& argv, const std::string& cwd) {
    auto r = testsupport::run(argv, cwd);
    ASSERT_EQ(r.exitCode, 0) << argv[0] << ": " << r.err << r.out;
}

orvo::archive::UnpackRequest UnpackTest::request(const std::string& archive, std::optional<std::string> password) const {
    return {archive, out(), std::move(password), orvo::archive::SevenZipLibrary::locate("")};
}

orvo::archive::UnpackOutcome UnpackTest::runUnpack(const std::string& archive, std::optional<std::string> password) {
    base::posixio::makePath(out());
    orvo::archive::UnpackOutcome outcome;
    job.run(orvo::archive::unpackJob(request(archive, std::move(password)),
                                     [&](const orvo::archive::UnpackOutcome& o) { outcome = o; }));
    return outcome;
}

orvo::archive::UnpackReport UnpackTest::unpack(const std::string& archive, std::optional<std::string> password) {
    orvo::archive::UnpackOutcome outcome = runUnpack(archive, std::move(password));
    if (!outcome.report) {
        // ADD_FAILURE lets the test go on with an empty report, whose checks then fail too.
        ADD_FAILURE() << archive << (outcome.cancelled ? ": cancelled" : ": " + outcome.error);
        return {};
    }
    return *outcome.report;
}

size_t UnpackTest::passwordQuestions() const {
    size_t n = 0;
    for (const auto& a : prompts.asked()) n += a.kind == "password";
    return n;
}

}  // namespace archivetest
