#pragma once
// Back/forward history of one folder tree. A new visit after going back
// discards the forward part (browser behaviour); the oldest entries drop off
// beyond the depth.
#include <cstddef>
#include <string>
#include <vector>

namespace panes {

class History {
public:
    explicit History(size_t depth = 100) : depth_(depth) {}

    // Records a folder. Visiting the current folder again changes nothing, so
    // the navigation that follows back() or forward() is not recorded twice.
    void visit(const std::string& folder);
    bool canGoBack() const { return pos_ > 0; }
    bool canGoForward() const { return pos_ + 1 < items_.size(); }
    // Both return the folder to show, or "" when there is no step that way.
    std::string back();
    std::string forward();
    std::string current() const { return items_.empty() ? std::string() : items_[pos_]; }
    size_t size() const { return items_.size(); }

private:
    size_t depth_;
    std::vector<std::string> items_;
    size_t pos_ = 0;
};

}  // namespace panes
