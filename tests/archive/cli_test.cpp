// orvo-unpack as scripts use it: exit status 0 all good, 1 an item failed or
// was refused (named on stderr), 2 the archive could not be opened.
#include "tests/archive/unpackfixture.h"

#include <filesystem>

using namespace archivetest;
using testsupport::run;

namespace {

const std::string kProgram = ORVO_UNPACK_EXE;

class UnpackCli : public UnpackTest {};

TEST_F(UnpackCli, ExitStatusSaysHowItWent) {
    REQUIRE_PEER("7z");
    REQUIRE_PEER("python3");
    const std::string src = makeSource();
    make({"7z", "a", "-bd", "-pword", "../locked.7z", "."}, src);
    make({"python3", "-c",
          "import tarfile, io\n"
          "t = tarfile.open('mixed.tar', 'w')\n"
          "for name in ('../up.txt', 'fine.txt'):\n"
          "    i = tarfile.TarInfo(name); i.size = 2; t.addfile(i, io.BytesIO(b'ok'))\n"
          "i = tarfile.TarInfo('link'); i.type = tarfile.SYMTYPE; i.linkname = '/etc'; t.addfile(i)\n"
          "t.close()\n"},
         tmp.path());
    tmp.write("fake.7z", "not an archive");
    tmp.write("notes.xyz", "text");

    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> err;  // lines (or parts of them) expected on stderr
    };
    for (const Case& c : std::vector<Case>{
             {{tmp.file("locked.7z"), "-d", out(), "-p", "word"}, 0, {}},
             // A wrong key shows as a data or a CRC error, whichever the decoder meets first.
             {{tmp.file("locked.7z"), "-d", tmp.file("wrong"), "-p", "nope"}, 1,
              {"\na.txt: ", "\nsub/b.bin: ", "(wrong password?)\n"}},
             {{tmp.file("mixed.tar"), "-d", out()}, 1,
              {"\n../up.txt: would lie outside the destination (refused)\n", "\nlink: symbolic link (not created)\n"}},
             {{tmp.file("fake.7z"), "-d", out()}, 2,
              {"\nCannot open fake.7z as a 7z archive: it is not one, or it is damaged.\n"}},
             {{tmp.file("notes.xyz"), "-d", out()}, 2, {"\nArchive type not supported.\n"}},
             {{tmp.file("locked.7z")}, 2, {"\norvo-unpack: unpacking needs -d DIR\n"}},
         }) {
        std::vector<std::string> argv{kProgram};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = run(argv);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(r.exitCode, c.status) << r.err;
        for (const std::string& part : c.err) EXPECT_NE(("\n" + r.err).find(part), std::string::npos) << r.err;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        }
    }
    EXPECT_EQ(filesOf(snapshot(out() + "/locked")), filesOf(snapshot(src)));
    EXPECT_EQ(snapshot(out() + "/mixed"), (Tree{{"fine.txt", "Fok"}}));
}

TEST_F(UnpackCli, ListsTheItemsOfATarInsideGzip) {
    REQUIRE_PEER("gzip");
    const std::string src = makeSource();
    make({"tar", "czf", "../t.tgz", "a.txt", "sub/b.bin"}, src);
    auto r = run({kProgram, "--list", tmp.file("t.tgz")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "          11 -  a.txt\n"
                     "      300000 -  sub/b.bin\n");
}

TEST_F(UnpackCli, UsesTheLibraryBesideTheProgram) {
    // A copy of the program with a broken 7z.so beside it: that one is loaded, not the system's.
    const std::string folder = tmp.mkdir("install");
    std::filesystem::copy_file(kProgram, folder + "/orvo-unpack");
    tmp.write("install/7z.so", "broken");
    tmp.write("x.7z", "");
    auto r = run({folder + "/orvo-unpack", tmp.file("x.7z"), "-d", out()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Error loading library " + folder + "/7z.so\n");
}

}  // namespace
