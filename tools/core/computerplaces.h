#pragma once
// What the Computer node holds: the root folder, the user's home folder and
// the mounted volumes, each once, in that order.
#include "base/drives.h"

#include <string>
#include <vector>

namespace tools {

enum class PlaceKind { Root, Home, Volume };

struct ComputerPlace {
    std::string path;
    std::string caption;
    PlaceKind kind = PlaceKind::Volume;
};

// A home of "/" or one that is itself a mount point is listed once, as the home.
std::vector<ComputerPlace> computerPlaces(const std::string& home, const std::vector<base::Drive>& volumes);

// The same for this machine: $HOME and the kernel's mount list.
std::vector<ComputerPlace> currentComputerPlaces();

}  // namespace tools
