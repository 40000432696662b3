#pragma once
// Readable GoogleTest output for command ids: their object names.
#include "base/commands.h"

#include <ostream>

namespace base {
inline void PrintTo(Command c, std::ostream* os) { *os << commandInfo(c).objectName; }
}  // namespace base
