#pragma once
// What a result code of the library means, in words.
#include "archive/core/comapi.h"

#include <string>

namespace orvo::archive {

std::string hresultText(sz::HRESULT code);

// Why the library could not decode an item (its operation result).
// `encrypted` and `rarCodecMissing` sharpen the words for the usual causes.
std::string operationResultText(std::int32_t result, bool encrypted = false, bool rarCodecMissing = false);

}  // namespace orvo::archive
