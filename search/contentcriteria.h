#pragma once
// The phrase a file must (or, negated, must not) contain.
#include "search/customcriteria.h"
#include "search/direntry.h"

#include <cstdint>
#include <string>

namespace search {

// A set of the options below.
using TContentSearchOptions = uint32_t;
inline constexpr TContentSearchOptions csoCaseSensitive = 1;
inline constexpr TContentSearchOptions csoWholeWord = 2;
inline constexpr TContentSearchOptions csoNegate = 4;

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
