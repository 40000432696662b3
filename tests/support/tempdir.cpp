/*
 * Creates a unique folder under TMPDIR, or /tmp when TMPDIR is unset or empty, and removes it in
 * the destructor; paths are joined with base::pathrules and folders made with base::posixio.
 */
#include "tests/support/tempdir.h"

#include "base/pathrules.h"
#include "base/posixio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace testsupport {

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvo-test-XXXXXX";
    // mkdtemp fills in the six X's in place, so templ becomes the name of the folder it created.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Give back write permission first so read-only fixtures can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Symlinks are skipped so chmod never changes what they point to; errors are collected in
        // ec, so cleanup never throws from the destructor.
        if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view rel) const { return base::pathrules::join(path_, rel); }

std::string TempDir::write(std::string_view rel, std::string_view content) const {
    std::string full = file(rel);
    base::posixio::makePath(base::pathrules::parentOf(full));
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
}

std::string TempDir::mkdir(std::string_view rel) const {
    std::string full = file(rel);
    base::posixio::makePath(full);
    return full;
}

// A file that cannot be opened yields an empty string, since the failed stream inserts nothing.
std::string TempDir::read(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

}  // namespace testsupport
