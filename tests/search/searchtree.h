#pragma once
// Runs an unthreaded search and collects what it reports, as paths relative
// to a root folder.
#include "search/FindFile.h"

#include <algorithm>
#include <string>
#include <vector>

inline std::vector<std::string> runSearch(search::TFindFile& find, const std::string& root) {
    std::vector<std::string> found;
    find.OnFileMatch = [&](search::TFindFile&, const search::TFileDetails& d) {
        std::string path = d.Folder + d.Name;
        if (path.rfind(root + "/", 0) == 0) path = path.substr(root.size() + 1);
        found.push_back(path);
    };
    find.setThreaded(false);
    find.Execute();
    find.OnFileMatch = nullptr;
    return found;
}

inline std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}
