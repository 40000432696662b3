#pragma once
// The Quick Launch tabs on disk: "Main" is the links folder itself, every
// other tab one sub-folder of it, named by the user.
#include <string>
#include <string_view>
#include <vector>

namespace launch {

inline constexpr const char* kMainTab = "Main";

class TabFolders {
public:
    explicit TabFolders(std::string linksFolder);

    const std::string& linksFolder() const { return links_; }

    // "Main", then one caption per sub-folder in the order of a name sort
    // that ignores case; hidden folders (".name") are no tabs.
    std::vector<std::string> captions() const;
    // The folder a tab shows ("Main": the links folder).
    std::string folderOf(std::string_view caption) const;
    // Whether a tab's folder is there to be shown ("Main" always is).
    bool exists(std::string_view caption) const;
    // Whether `folder` is a tab's folder rather than the links folder itself
    // (compared exactly, a trailing "/" ignored).
    bool isTabFolder(std::string_view folder) const;

    // A name the user may not give a new or renamed tab: one a folder already
    // has, "main" in any case, a name holding "/" and a hidden name (".x").
    bool nameTaken(std::string_view name) const;
    // One mkdir, never a chain. Throws base::IoError.
    void create(std::string_view name) const;
    // Renames a tab's folder without replacing anything; false when it fails.
    bool rename(std::string_view caption, std::string_view newName) const;

private:
    std::string links_;
};

}  // namespace launch
