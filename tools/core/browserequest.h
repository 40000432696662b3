#pragma once
// What a command asks of the folder browse dialog, and what it gets back.
// The dialog applies the request for one showing and then puts itself back
// as it was, so callers never adjust it or restore it themselves.
#include <optional>
#include <string>

namespace tools::browse {

inline constexpr const char* kDefaultHeading = "Extract files to folder:";

struct BrowseRequest {
    std::string heading = kDefaultHeading;  // the information label
    std::string okCaption = "&OK";
    bool showMove = false;         // the "&Move" button
    bool showFollowUnzip = true;   // the "Follow Unzip " option
    std::string startFolder;       // selected in the tree first when it is a folder; "" keeps the last one
};

struct BrowseResult {
    enum class Choice { Ok, Move };
    Choice choice = Choice::Ok;
    // The path label: the folder selected in the tree, or the recent folder
    // picked last. The dialog does not check that it is a folder.
    std::string folder;
    std::string selectedFolder;  // the tree's selection
    bool followUnzip = false;
};

// The dialog as its callers see it; nullopt when the user cancelled.
class FolderAsker {
public:
    virtual ~FolderAsker() = default;
    virtual std::optional<BrowseResult> ask(const BrowseRequest& request) = 0;
};

}  // namespace tools::browse
