// The 7-Zip library as loaded: where it is found, what is refused, which of
// its formats an extension picks, and where an archive is unpacked.
#include "archive/core/archiveformats.h"
#include "archive/core/hresulttext.h"
#include "archive/core/sevenziplib.h"
#include "archive/core/unpackerrors.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace orvo::archive;

namespace {

// Keeps only the format names, in the order formatsFor returned them, so tests can compare that
// order.
std::vector<std::string> namesOf(const std::vector<FormatChoice>& formats) {
    std::vector<std::string> names;
    for (const auto& f : formats) names.push_back(f.name);
    return names;
}

TEST(SevenZipLibrary, FoundBesideTheProgramBeforeTheSystemCopy) {
    testsupport::TempDir dir;
    // With no 7z.so in the folder, locate falls back to kSystemPath. A 7z.so there, even an empty
    // file, wins.
    EXPECT_EQ(SevenZipLibrary::locate(dir.path()), SevenZipLibrary::kSystemPath);
    dir.write("7z.so", "");
    EXPECT_EQ(SevenZipLibrary::locate(dir.path()), dir.file("7z.so"));
    EXPECT_TRUE(SevenZipLibrary::found(dir.path()));
}

TEST(SevenZipLibrary, RefusesWhatItCannotUse) {
    testsupport::TempDir dir;
    const std::string notALibrary = dir.write("7z.so", "not a shared object");
    struct stat st{};
    // A real shared object that is not 7-Zip: libz, taken from one of two usual paths.
    const std::string otherLibrary = ::stat("/lib/x86_64-linux-gnu/libz.so.1", &st) == 0
                                         ? "/lib/x86_64-linux-gnu/libz.so.1"
                                         : "/usr/lib/x86_64-linux-gnu/libz.so.1";
    // Each path is paired with the exact message ESevenZipLibrary must carry. A missing file and a
    // non-library both fail to load; libz loads but is refused as not 7z.
    for (auto [path, text] : {std::pair{dir.file("missing.so"), "Error loading library " + dir.file("missing.so")},
                              {notALibrary, "Error loading library " + notALibrary},
                              {otherLibrary, otherLibrary + " is not a 7z library"}}) {
        try {
            SevenZipLibrary lib(path);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << path << " loaded";
        } catch (const ESevenZipLibrary& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
}

TEST(SevenZipLibrary, SystemLibraryHasTheFormatsOfTheTable) {
    SevenZipLibrary lib(SevenZipLibrary::kSystemPath);
    // The format table must know each of these extensions, and the loaded library must list the
    // format's class id.
    for (const char* ext : {".iso", ".7z", ".rar", ".zip", ".jar", ".cab", ".tar", ".arj", ".z", ".lzh", ".lha", ".msi"}) {
        auto id = tableFormatFor(ext);
        ASSERT_TRUE(id) << ext;
        bool offered = false;
        for (const auto& f : lib.formats()) offered = offered || f.classId == *id;
        EXPECT_TRUE(offered) << ext;
    }
}

TEST(SevenZipLibrary, ExtensionPicksTheTableFormatFirstThenTheLibrarysOthers) {
    SevenZipLibrary lib(SevenZipLibrary::kSystemPath);
    // Matching ignores case (T.ZIP) and uses the last extension only, so x.tar.gz gives gzip. Rar
    // and Iso bring the library's related formats after them. An unknown extension, or none, gives
    // an empty list.
    EXPECT_EQ(namesOf(formatsFor(lib, "/a/T.ZIP")), std::vector<std::string>{"zip"});
    EXPECT_EQ(namesOf(formatsFor(lib, "/a/x.rar")), (std::vector<std::string>{"Rar", "Rar5"}));
    EXPECT_EQ(namesOf(formatsFor(lib, "/a/x.iso")), (std::vector<std::string>{"Iso", "Udf"}));
    EXPECT_EQ(namesOf(formatsFor(lib, "/a/x.tar.gz")), std::vector<std::string>{"gzip"});
    EXPECT_EQ(namesOf(formatsFor(lib, "/a/x.Z")), std::vector<std::string>{"Z"});
    EXPECT_TRUE(formatsFor(lib, "/a/notes.xyz").empty());
    EXPECT_TRUE(formatsFor(lib, "/a/noextension").empty());
}

TEST(ArchiveName, EveryOccurrenceOfTheExtensionIsRemoved) {
    struct Case {
        const char* archive;
        const char* folder;
    };
    // Every occurrence of the final extension is removed, with the same case only. A.ZIP.zip keeps
    // ".ZIP", while a.zip.b.zip loses both ".zip" parts, leaving "a.b".
    for (Case c : {Case{"/d/data.tar.tar", "data"}, Case{"/d/x.7z", "x"}, Case{"/d/T.ZIP", "T"},
                   Case{"/d/a.zip.b.zip", "a.b"}, Case{"/d/A.ZIP.zip", "A.ZIP"}, Case{"/d/x.tar.gz", "x.tar"},
                   Case{"/d/noext", "noext"}}) {
        EXPECT_EQ(archiveFolderName(c.archive), c.folder) << c.archive;
    }
    EXPECT_EQ(unpackDestination("/chosen/", "/d/data.tar.tar"), "/chosen/data");
    // "/d/.tar" leaves an empty folder name, so the destination is the chosen folder itself. A
    // trailing slash is not doubled.
    EXPECT_EQ(unpackDestination("/chosen", "/d/.tar"), "/chosen");
}

TEST(ResultTexts, NameTheCause) {
    EXPECT_EQ(hresultText(sz::kAbort), "Operation aborted.");
    // An errno value ORed into the HRESULT form comes back as the system's text for that error.
    EXPECT_EQ(hresultText(sz::HRESULT(0x80070000u | ENOSPC)), "No space left on device");
    // With the second argument true, a CRC error gains "(wrong password?)". The third argument set
    // names the missing RAR codec.
    EXPECT_EQ(operationResultText(sz::kResCrcError, true), "CRC error (wrong password?)");
    EXPECT_EQ(operationResultText(sz::kResUnsupportedMethod, false, true),
              "unsupported compression method: this machine's 7-Zip library has no RAR codec");
}

}  // namespace
