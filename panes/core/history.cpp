/*
 * Keeps a bounded list of visited folders, with pos_ as a cursor that back and forward move.
 */
#include "panes/core/history.h"

namespace panes {

void History::visit(const std::string& folder) {
    // Revisiting the current folder does nothing.
    if (!items_.empty() && items_[pos_] == folder) return;
    if (!items_.empty()) items_.resize(pos_ + 1);
    items_.push_back(folder);
    // Drops the oldest entries from the front; pos_ then points to the new last entry.
    if (items_.size() > depth_) items_.erase(items_.begin(), items_.begin() + long(items_.size() - depth_));
    pos_ = items_.size() - 1;
}

std::string History::back() {
    if (!canGoBack()) return {};
    return items_[--pos_];
}

std::string History::forward() {
    if (!canGoForward()) return {};
    return items_[++pos_];
}

}  // namespace panes
