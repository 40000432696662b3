#pragma once
// The zip tests run peers (zip, 7z, python3) and orvo-zip through the shared runner.
#include "tests/support/process.h"

namespace ziptest {
using testsupport::havePeer;
using testsupport::run;
using testsupport::RunResult;
}  // namespace ziptest
