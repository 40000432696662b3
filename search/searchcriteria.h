#pragma once
// Everything one search asks of an entry: names and places, attributes,
// stamps, size and content.
#include "search/attributescriteria.h"
#include "search/contentcriteria.h"
#include "search/datetimecriteria.h"
#include "search/filecriteria.h"
#include "search/sizecriteria.h"

namespace search {

class TSearchCriteria : public TCustomCriteria {
public:
    TFileCriteria& Files() { return files_; }
    TAttributesCriteria& Attributes() { return attributes_; }
    TDateTimeCriteria& TimeStamp() { return timeStamp_; }
    TSizeCriteria& Size() { return size_; }
    TContentCriteria& Content() { return content_; }
    const TFileCriteria& Files() const { return files_; }
    const TAttributesCriteria& Attributes() const { return attributes_; }
    const TDateTimeCriteria& TimeStamp() const { return timeStamp_; }
    const TSizeCriteria& Size() const { return size_; }
    const TContentCriteria& Content() const { return content_; }
    // Setting a part copies the given values into the owned part.
    void setFiles(const TFileCriteria& v) { files_.Assign(v); }
    void setAttributes(const TAttributesCriteria& v) { attributes_.Assign(v); }
    void setTimeStamp(const TDateTimeCriteria& v) { timeStamp_.Assign(v); }
    void setSize(const TSizeCriteria& v) { size_.Assign(v); }
    void setContent(const TContentCriteria& v) { content_.Assign(v); }

    void Clear() override;
    void Assign(const TCustomCriteria& source) override { *this = sameClass(source, *this); }

    // Attributes, size, stamps, path filters, content, in that order: the
    // cheap tests decide before any file is opened.
    bool Matches(const std::string& folder, const TDirEntry& entry) const;
    // All but the content test.
    bool MatchesBeforeContent(const std::string& folder, const TDirEntry& entry) const;

private:
    TFileCriteria files_;
    TAttributesCriteria attributes_;
    TDateTimeCriteria timeStamp_;
    TSizeCriteria size_;
    TContentCriteria content_;
};

}  // namespace search
