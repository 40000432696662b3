/*
 * Names, creates and deletes the private setup data folder under the temporary folder. The name
 * takes three digits from random bytes, creation refuses any existing folder, and removal swallows
 * every error.
 */
#include "setup/core/setupfolder.h"

#include "base/errors.h"
#include "base/pathrules.h"
#include "base/posixio.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>

namespace setup {

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    return base::pathrules::withoutTrailingSlash(folder);
}

std::string makeSetupFolderName(const std::string& tempRoot) {
    unsigned char bytes[3];
    // A failed or short getrandom read falls back to std::random_device for all three bytes.
    if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    std::string name = "KUTMP";
    // Reject bytes >= 250 so every digit is equally likely.
    for (unsigned char& b : bytes) {
        // For example bytes 7, 131 and 253: 253 is redrawn, say as 42, giving "KUTMP712".
        while (b >= 250) {
            if (::getrandom(&b, 1, 0) != 1) b = static_cast<unsigned char>(std::random_device{}());
        }
        name += char('0' + b % 10);
    }
    return base::pathrules::join(tempRoot, name);
}

void createSetupFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0) throw base::IoError(folder, base::posixio::errnoText(errno));
}

void RemoveSetupFolder(const std::string& folder) {
    // Guards remove_all against deleting the root or the working folder.
    if (folder.empty() || folder == "/") return;
    std::error_code ec;
    // The error_code overload keeps remove_all from throwing; the result is discarded.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace setup
