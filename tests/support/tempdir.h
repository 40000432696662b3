#pragma once
// A temporary folder for one test, removed with everything in it afterwards.
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + rel
    std::string file(std::string_view rel) const;
    // Writes a file (creating its folders) and returns its full path.
    std::string write(std::string_view rel, std::string_view content) const;
    std::string mkdir(std::string_view rel) const;
    static std::string read(const std::string& fullPath);

private:
    std::string path_;
};

// Names of the entries of a folder that start with prefix.
std::vector<std::string> entriesStartingWith(const std::string& folder, const std::string& prefix);

}  // namespace testsupport
