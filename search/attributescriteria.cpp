/*
 * Keeps each attribute bit in at most one of four masks: setStatus clears the bit from all four,
 * then sets it in the mask of the chosen status. Matches tests an attribute word against every
 * mask.
 */
#include "search/attributescriteria.h"

namespace search {

TFileAttributeStatus TAttributesCriteria::status(uint32_t bit) const {
    // The order of the checks does not matter, because setStatus keeps each bit in only one mask.
    if (mustHaveAll_ & bit) return fsSet;
    if (mustHaveNone_ & bit) return fsUnset;
    if (mustHaveAny_ & bit) return fsAnySet;
    if (mustLackAny_ & bit) return fsAnyUnset;
    return fsIgnore;
}

void TAttributesCriteria::setStatus(uint32_t bit, TFileAttributeStatus s) {
    mustHaveAll_ &= ~bit;
    mustHaveNone_ &= ~bit;
    mustHaveAny_ &= ~bit;
    mustLackAny_ &= ~bit;
    switch (s) {
    case fsSet: mustHaveAll_ |= bit; break;
    case fsUnset: mustHaveNone_ |= bit; break;
    case fsAnySet: mustHaveAny_ |= bit; break;
    case fsAnyUnset: mustLackAny_ |= bit; break;
    case fsIgnore: break;
    }
}

bool TAttributesCriteria::Matches(uint32_t a) const {
    if ((a & mustHaveAll_) != mustHaveAll_) return false;
    if (a & mustHaveNone_) return false;
    // Example: with mustHaveAny Readonly|Hidden, a word of 0x20 fails and 0x21 passes.
    if (mustHaveAny_ != 0 && (a & mustHaveAny_) == 0) return false;
    // Fails only when every bit of the mask is set. With Readonly|Archive, 0x21 fails and 0x20
    // passes.
    if (mustLackAny_ != 0 && (a & mustLackAny_) == mustLackAny_) return false;
    return true;
}

}  // namespace search
