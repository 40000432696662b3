/*
 * Lists the Computer node's places: "/" first, then an absolute home folder, then each mount point
 * not already listed.
 */
#include "tools/core/computerplaces.h"

#include "base/pathrules.h"

#include <algorithm>
#include <cstdlib>

namespace tools {

namespace {
const char* const kHomeCaption = "Home";
}  // namespace

std::vector<ComputerPlace> computerPlaces(const std::string& home, const std::vector<base::Drive>& volumes) {
    // listed compares exact paths, so any path that is already present is skipped.
    std::vector<ComputerPlace> places{{"/", "/", PlaceKind::Root}};
    auto listed = [&](const std::string& path) {
        return std::any_of(places.begin(), places.end(), [&](const ComputerPlace& p) { return p.path == path; });
    };
    const std::string homePath = base::pathrules::withoutTrailingSlash(home);
    // A home that is empty, relative, or equal to a listed path is left out.
    if (!homePath.empty() && homePath.front() == '/' && !listed(homePath))
        places.push_back({homePath, kHomeCaption, PlaceKind::Home});
    for (const base::Drive& v : volumes) {
        const std::string path = base::pathrules::withoutTrailingSlash(v.mountPoint);
        // A volume mounted at "/" or at home is skipped, so that path keeps its Root or Home
        // entry.
        if (path.empty() || listed(path)) continue;
        places.push_back({path, v.caption, PlaceKind::Volume});
    }
    return places;
}

std::vector<ComputerPlace> currentComputerPlaces() {
    // With HOME unset, an empty home is passed and no Home place appears.
    const char* home = std::getenv("HOME");
    return computerPlaces(home ? home : "", base::currentDrives());
}

}  // namespace tools
