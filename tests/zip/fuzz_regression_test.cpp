// Inputs the fuzzer once tripped over, replayed the way the fuzz target
// drives the engine (archives loaded and tested, decoder inputs decoded).
// They must end in an engine exception or a clean result, never a crash
// (sanitizer builds catch the undefined behaviour some of them showed).
#include "tests/support/tempdir.h"
#include "zip/fuzz/fuzzinput.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FuzzRegressions, EveryFoundInputIsHandled) {
    size_t seen = 0;
    for (auto& f : std::filesystem::directory_iterator(FUZZ_REGRESSION_DIR)) {
        ++seen;
        SCOPED_TRACE(f.path().string());
        const std::string bytes = testsupport::TempDir::read(f.path().string());
        orvo::zip::fuzz::driveEngine(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    EXPECT_GT(seen, 0u);
}
