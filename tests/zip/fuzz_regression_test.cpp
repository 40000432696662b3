// Inputs the fuzzer once tripped over, replayed the way the fuzz target
// drives the engine: load, comments, test every entry. They must end in an
// engine exception or a clean result, never a crash (sanitizer builds catch
// the undefined behaviour some of them showed).
#include "zip/OrvoUnZip.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orvo::zip;

TEST(FuzzRegressions, EveryFoundInputIsHandled) {
    size_t seen = 0;
    for (auto& f : std::filesystem::directory_iterator(FUZZ_REGRESSION_DIR)) {
        ++seen;
        SCOPED_TRACE(f.path().string());
        for (auto mode : {TIncompleteZipMode::izAssumeMulti, TIncompleteZipMode::izAssumeBad}) {
            TOrvoUnZip zip;
            zip.IncompleteZipMode = mode;
            zip.DoAll = true;
            zip.RecreateDirs = true;
            zip.Password = "pw";
            try {
                zip.SetZipName(f.path().string());
                zip.LoadDirectory();
                for (long i = 0; i < zip.EntryCount(); ++i) zip.EntryComment(i);
                zip.ArchiveComment();
                zip.TestArchive();
            } catch (const EOrvoZipException&) {
            }
        }
    }
    EXPECT_GT(seen, 0u);
}
