#pragma once
// How the command-line programs (orvo-zip, the self-extractor stub) report
// the entries an extraction or test left out: one line each on stderr.
#include "zip/OrvoUnZip.h"

namespace orvo::zip {

// Sets the engine's skip, CRC and entry-error handlers; each report sets
// `anyFailed`, which must outlive the extraction.
void reportEntryFailuresOnStderr(TOrvoUnZip& zip, bool& anyFailed);

}  // namespace orvo::zip
