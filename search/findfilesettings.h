#pragma once
// What the Find File page keeps in the settings file.
#include <vector>

namespace search {

struct FindFileSettings {
    std::vector<int> columnWidths = std::vector<int>(2, 100);  // "FindCol" + n, one per result column
};

}  // namespace search
