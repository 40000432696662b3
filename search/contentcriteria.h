#pragma once
// The phrase a file must (or, negated, must not) contain.
#include "search/customcriteria.h"
#include "search/direntry.h"

#include <cstdint>
#include <string>

namespace search {

enum TContentSearchOption : uint32_t { csoCaseSensitive = 1, csoWholeWord = 2, csoNegate = 4 };
using TContentSearchOptions = uint32_t;

// The phrase in the three forms a file may be written in.
struct TStringVariants {
    std::string Ansi;  // Windows-1252 bytes
    bool AnsiExact = true;  // false when a character had no Windows-1252 byte
    std::u16string Wide;
    std::string Utf8;
};

class TContentCriteria : public TCustomCriteria {
public:
    const std::string& Phrase() const { return phrase_; }
    TContentSearchOptions Options() const { return options_; }
    const TStringVariants& Variants() const { return variants_; }
    void setPhrase(const std::string& utf8);
    void setOptions(TContentSearchOptions o) { options_ = o; }

    void Clear() override { *this = TContentCriteria(); }
    void Assign(const TCustomCriteria& source) override { *this = sameClass(source, *this); }
    // Opens folder + name only when there is a phrase; folders and special
    // files fail without being opened.
    bool Matches(const std::string& folder, const TDirEntry& entry) const;

private:
    std::string phrase_;
    TContentSearchOptions options_ = 0;
    TStringVariants variants_;
};

}  // namespace search
