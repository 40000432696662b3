#pragma once
// Name masks, locations, explicit paths, level limits and path filters.
#include "search/customcriteria.h"
#include "search/direntry.h"
#include "search/targetpaths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace search {

class TFileCriteria : public TCustomCriteria {
public:
    const std::string& FileName() const { return fileName_; }
    const std::string& Location() const { return location_; }
    const std::vector<std::string>& Paths() const { return paths_; }
    bool Subfolders() const { return subfolders_; }
    uint16_t MinLevel() const { return minLevel_; }
    uint16_t MaxLevel() const { return maxLevel_; }
    const std::vector<std::string>& Filters() const { return filters_; }
    // What relative locations and paths are relative to (absolute; "/" by default).
    const std::string& BaseFolder() const { return baseFolder_; }

    void setFileName(const std::string& v);
    void setLocation(const std::string& v);
    void setPaths(const std::vector<std::string>& v);
    void setSubfolders(bool v);
    void setMinLevel(uint16_t v);
    void setMaxLevel(uint16_t v);
    void setFilters(const std::vector<std::string>& v) { filters_ = v; }
    void setBaseFolder(const std::string& v);

    void Clear() override;
    void Assign(const TCustomCriteria& source) override { *this = sameClass(source, *this); }

    // The folders to search, built on first use after any change of the inputs.
    const TTargetPaths& TargetPaths() const;
    // The path filters (the masks are applied by the folder walk).
    bool Matches(const std::string& folder, const TDirEntry& entry) const;

private:
    void invalidate() { targets_.reset(); }

    std::string fileName_;
    std::string location_;
    std::vector<std::string> paths_;
    bool subfolders_ = true;
    uint16_t minLevel_ = 0;
    uint16_t maxLevel_ = 0;
    std::vector<std::string> filters_;
    std::string baseFolder_ = "/";
    // Shared between copies: it is rebuilt, never changed in place.
    mutable std::shared_ptr<const TTargetPaths> targets_;
};

}  // namespace search
