#pragma once
// Page positions of the lower page control. Positions are applied one page at
// a time, each move shifting the others, as a page control does when a page's
// index is set.
#include <string>
#include <utility>
#include <vector>

namespace app {

// Moves `page` to `index` within `order`; an index outside the list or an
// unknown page changes nothing.
void movePage(std::vector<std::string>& order, const std::string& page, int index);
int indexOfPage(const std::vector<std::string>& order, const std::string& page);

// Restores saved positions so that a set saved from one arrangement gives
// back exactly that arrangement (moving the pages one by one in page order
// can swap pages that were never moved).
void restorePageOrder(std::vector<std::string>& order, std::vector<std::pair<std::string, int>> positions);

}  // namespace app
