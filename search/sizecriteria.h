/*
 * Size bounds are tested against the entry's Size, which is 0 for folders, so any nonzero minimum
 * excludes every folder.
 */
#pragma once
#include "search/customcriteria.h"
#include "search/direntry.h"

#include <cstdint>

namespace search {

// Inclusive byte bounds; 0 means no bound.
class TSizeCriteria : public TCustomCriteria {
public:
    int64_t Min() const { return min_; }
    int64_t Max() const { return max_; }
    void setMin(int64_t v) { min_ = v; }
    void setMax(int64_t v) { max_ = v; }

    void Clear() override { min_ = max_ = 0; }
    void Assign(const TCustomCriteria& source) override { *this = sameClass(source, *this); }
    // With min 100 and max 0, sizes from 100 up pass; since 0 means no bound, a maximum of 0
    // cannot ask for empty files.
    bool Matches(const TDirEntry& entry) const {
        if (min_ != 0 && entry.Size < min_) return false;
        if (max_ != 0 && entry.Size > max_) return false;
        return true;
    }

private:
    int64_t min_ = 0;
    int64_t max_ = 0;
};

}  // namespace search
