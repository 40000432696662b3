#pragma once
// Required and forbidden attribute bits, one status per attribute, kept as
// four masks (must have all, must have none, must have any, must lack any).
#include "search/customcriteria.h"
#include "search/direntry.h"

#include <cstdint>

namespace search {

enum TFileAttributeStatus { fsIgnore = 0, fsSet = 1, fsUnset = 2, fsAnySet = 3, fsAnyUnset = 4 };

namespace attr {
enum : uint32_t {
    Readonly = 0x1,
    Hidden = 0x2,
    System = 0x4,
    Directory = 0x10,
    Archive = 0x20,
    Device = 0x40,
    Normal = 0x80,
    Temporary = 0x100,
    SparseFile = 0x200,
    ReparsePoint = 0x400,
    Compressed = 0x800,
    Offline = 0x1000,
    NotContentIndexed = 0x2000,
    Encrypted = 0x4000,
    Virtual = 0x10000,
};
}

class TAttributesCriteria : public TCustomCriteria {
public:
    // As created: Hidden, System and Directory must be absent.
    TAttributesCriteria() { mustHaveNone_ = attr::Hidden | attr::System | attr::Directory; }

    TFileAttributeStatus status(uint32_t bit) const;
    void setStatus(uint32_t bit, TFileAttributeStatus s);

#define ORVO_ATTRIBUTE(Name)                                                   \
    TFileAttributeStatus Name() const { return status(attr::Name); }           \
    void set##Name(TFileAttributeStatus s) { setStatus(attr::Name, s); }
    ORVO_ATTRIBUTE(Readonly)
    ORVO_ATTRIBUTE(Hidden)
    ORVO_ATTRIBUTE(System)
    ORVO_ATTRIBUTE(Directory)
    ORVO_ATTRIBUTE(Archive)
    ORVO_ATTRIBUTE(Device)
    ORVO_ATTRIBUTE(Normal)
    ORVO_ATTRIBUTE(Temporary)
    ORVO_ATTRIBUTE(SparseFile)
    ORVO_ATTRIBUTE(ReparsePoint)
    ORVO_ATTRIBUTE(Compressed)
    ORVO_ATTRIBUTE(Offline)
    ORVO_ATTRIBUTE(NotContentIndexed)
    ORVO_ATTRIBUTE(Encrypted)
    ORVO_ATTRIBUTE(Virtual)
#undef ORVO_ATTRIBUTE

    uint32_t mustHaveAll() const { return mustHaveAll_; }
    uint32_t mustHaveNone() const { return mustHaveNone_; }
    uint32_t mustHaveAny() const { return mustHaveAny_; }
    uint32_t mustLackAny() const { return mustLackAny_; }

    // Every attribute to fsIgnore (unlike a newly created object).
    void Clear() override { mustHaveAll_ = mustHaveNone_ = mustHaveAny_ = mustLackAny_ = 0; }
    void Assign(const TCustomCriteria& source) override { *this = sameClass(source, *this); }
    bool Matches(const TDirEntry& entry) const { return Matches(entry.Attributes); }
    bool Matches(uint32_t a) const;

private:
    uint32_t mustHaveAll_ = 0;
    uint32_t mustHaveNone_ = 0;
    uint32_t mustHaveAny_ = 0;
    uint32_t mustLackAny_ = 0;
};

}  // namespace search
