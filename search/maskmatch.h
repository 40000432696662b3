#pragma once
// A file-name mask ("*", "?", no regard to case) prepared for matching many
// names: the folder walk tests every name of every folder against it.
#include <string>
#include <string_view>

namespace search {

class MaskMatcher {
public:
    explicit MaskMatcher(std::string mask);
    bool operator()(std::string_view name) const;

private:
    std::string mask_;
    bool all_;
};

}  // namespace search
