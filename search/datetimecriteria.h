#pragma once
// Bounds on the creation, last-write and last-access stamps. Each bound is a
// day count: 0 = no bound, a whole number = a date (the whole day counts), a
// value below 1 = a time of day on any date, anything else = a moment.
#include "search/customcriteria.h"
#include "search/direntry.h"

namespace search {

class TDateTimeCriteria : public TCustomCriteria {
public:
    double CreatedBefore() const { return createdBefore_; }
    double CreatedAfter() const { return createdAfter_; }
    double ModifiedBefore() const { return modifiedBefore_; }
    double ModifiedAfter() const { return modifiedAfter_; }
    double AccessedBefore() const { return accessedBefore_; }
    double AccessedAfter() const { return accessedAfter_; }
    void setCreatedBefore(double v) { createdBefore_ = v; }
    void setCreatedAfter(double v) { createdAfter_ = v; }
    void setModifiedBefore(double v) { modifiedBefore_ = v; }
    void setModifiedAfter(double v) { modifiedAfter_ = v; }
    void setAccessedBefore(double v) { accessedBefore_ = v; }
    void setAccessedAfter(double v) { accessedAfter_ = v; }

    void Clear() override;
    void Assign(const TCustomCriteria& source) override { *this = sameClass(source, *this); }
    bool Matches(const TDirEntry& entry) const;
    // The same test with an explicit UTC offset (seconds east), for callers
    // that fix "now" once.
    bool Matches(const TDirEntry& entry, long utcOffset) const;
    bool active() const;

private:
    double createdBefore_ = 0, createdAfter_ = 0;
    double modifiedBefore_ = 0, modifiedAfter_ = 0;
    double accessedBefore_ = 0, accessedAfter_ = 0;
};

}  // namespace search
