/*
 * Keeps the order of named pages as a vector of page names. movePage repositions one page as a
 * page control would. restorePageOrder first tries to place every saved position at once and falls
 * back to repeated movePage calls.
 */
#include "app/core/pageorder.h"

#include <algorithm>

namespace app {

int indexOfPage(const std::vector<std::string>& order, const std::string& page) {
    auto it = std::find(order.begin(), order.end(), page);
    return it == order.end() ? -1 : int(it - order.begin());
}

void movePage(std::vector<std::string>& order, const std::string& page, int index) {
    const int from = indexOfPage(order, page);
    // After the erase, later pages shift left before the insert, so index is the page's final
    // position: [A,B,C] with A moved to 2 gives [B,C,A].
    if (from < 0 || index < 0 || index >= int(order.size()) || index == from) return;
    std::string moved = order[size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + index, moved);
}

void restorePageOrder(std::vector<std::string>& order, std::vector<std::pair<std::string, int>> positions) {
    // Distinct, valid positions: place those pages exactly and let the others
    // fill the free places in their current order.
    std::vector<std::string> slots(order.size());
    bool exact = true;
    for (const auto& [page, index] : positions) {
        // One unknown page, out-of-range index or already taken slot abandons exact placement for
        // the whole set, including pages already put into slots.
        if (indexOfPage(order, page) < 0 || index < 0 || index >= int(order.size()) || !slots[size_t(index)].empty()) {
            exact = false;
            break;
        }
        slots[size_t(index)] = page;
    }
    if (exact) {
        size_t next = 0;
        for (const std::string& page : order) {
            // Pages placed by a saved position are skipped; the rest fill the empty slots left to
            // right. For [A,B,C,D] with {C:0, A:3}, slots become [C,_,_,A] and then [C,B,D,A].
            if (std::find(slots.begin(), slots.end(), page) != slots.end()) continue;
            while (!slots[next].empty()) ++next;
            slots[next] = page;
        }
        order = std::move(slots);
        return;
    }
    // Otherwise move one page at a time, lowest position first.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // The stable sort keeps the given order among equal positions, and each move shifts the pages
    // already moved.
    for (const auto& [page, index] : positions) movePage(order, page, index);
}

}  // namespace app
