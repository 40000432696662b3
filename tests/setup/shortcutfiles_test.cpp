// Launcher files for shortcuts, and the version rule of "only if newer".
#include "setup/core/desktopentry.h"
#include "setup/core/fileversion.h"

#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using testsupport::TempDir;

// Each case pairs an argument string with the list splitArguments must return: runs of blanks
// separate arguments and never produce empty ones, double quotes keep blanks inside one argument,
// an empty quoted pair on its own yields no argument, quoted and unquoted pieces that touch join
// into one argument ("a\"b c\"d" gives "ab cd"), and three quotes in a row give one literal quote,
// as the "say" case shows.
TEST(DesktopEntryTest, ArgumentsSplitLikeACommandLine) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"  /a   b ", {"/a", "b"}},
        {"\"two words\" x", {"two words", "x"}},
        {"say\"\"\"hi\"\"\"", {"say\"hi\""}},
        {"\"\" empty", {"empty"}},
        {"a\"b c\"d", {"ab cd"}},
    };
    // The input text is streamed as the failure message, so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(setup::splitArguments(c.text), c.args) << c.text;
}

TEST(DesktopEntryTest, ExecQuotesEveryArgumentAndKeepsFieldCodesOut) {
    TempDir dir;
    // The blank in "my tool" is what makes the program itself need quotes in the Exec line.
    const std::string program = dir.write("bin/my tool", "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    // The fields are, in order, link path, target, comment, arguments, working folder and icon.
    // The comment's leading blank must come out as \s, because desktop files drop a plain leading
    // space.
    setup::ShortcutSpec s{dir.file("menu/Tool.LNK"), program, " leading blank", "\"50% $HOME\" C:\\x `y`",
                          "/work", "/icons/tool.png"};
    // The upper-case .LNK extension is replaced by .desktop in the same folder.
    EXPECT_EQ(setup::desktopFilePathFor(s.linkPath), dir.file("menu/Tool.desktop"));
    EXPECT_EQ(setup::desktopEntryText(s),
              "[Desktop Entry]\nName=Tool\nComment=\\sleading blank\nType=Application\n"
              "Exec=\"" + program + "\" \"50%% \\\\$HOME\" \"C:\\\\\\\\x\" \"\\\\`y\\\\`\"\n"
              "Path=/work\nTerminal=false\nIcon=/icons/tool.png\n");

    // writeDesktopEntry returns the path it wrote. Only the permission bits are compared, because
    // st_mode also carries the file-type bits.
    const std::string written = setup::writeDesktopEntry(s, 0755);
    struct stat st{};
    ASSERT_EQ(::stat(written.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    setup::ShortcutSpec document{dir.file("Read me"), dir.file("docs/read me.txt"), "", "", "", ""};
    EXPECT_EQ(setup::desktopEntryText(document),
              "[Desktop Entry]\nName=Read me\nType=Link\nURL=file://" + dir.path() + "/docs/read%20me.txt\n");
}

// A minimal 32-bit PE file with one resource section holding a version resource.
std::string peWithVersion(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // The image starts as 0x400 zero bytes, so every field not written below stays zero. put16 and
    // put32 store values little-endian at the given offset.
    std::string f(0x400, '\0');
    auto put16 = [&](size_t at, uint32_t v) { f[at] = char(v), f[at + 1] = char(v >> 8); };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
    f[0] = 'M', f[1] = 'Z';
    // Offset 0x3C holds the file offset of the PE signature, which is placed at 0x40.
    put32(0x3C, 0x40);
    f.replace(0x40, 4, std::string("PE\0\0", 4));
    // The file header follows the four-byte signature at 0x44, and the optional header follows its
    // 20 bytes at 0x58. All three offsets below are counted from those two starts.
    put16(0x46, 1);           // one section
    put16(0x54, 224);         // optional header size
    put16(0x58, 0x10B);       // PE32
    // In a PE32 optional header the count of data directories is at 92, and the directories start
    // at 96, 8 bytes each. The third one, 16 bytes in, is the resource directory.
    put32(0x58 + 92, 16);     // data directories
    put32(0x58 + 96 + 16, 0x1000);  // resources at RVA 0x1000
    put32(0x58 + 96 + 20, 0x100);
    const size_t section = 0x58 + 224;
    f.replace(section, 5, ".rsrc");
    // Section header fields: virtual size at +8, virtual address 0x1000 at +12, raw size at +16
    // and raw file offset 0x200 at +20. Together they map resource RVA 0x1000 to file offset
    // 0x200.
    put32(section + 8, 0x200), put32(section + 12, 0x1000), put32(section + 16, 0x200), put32(section + 20, 0x200);
    const size_t r = 0x200;  // type 16 -> name 1 -> language 1033 -> data entry
    // Each resource directory is a 16-byte header whose count of ID entries sits at +14, then one
    // 8-byte entry holding an ID and an offset from the resource start. The high bit of the offset
    // marks a subdirectory, so the chain goes 0x18, then 0x30, then the data entry at 0x48.
    put16(r + 14, 1), put32(r + 16, 16), put32(r + 20, 0x80000018);
    put16(r + 0x18 + 14, 1), put32(r + 0x18 + 16, 1), put32(r + 0x18 + 20, 0x80000030);
    put16(r + 0x30 + 14, 1), put32(r + 0x30 + 16, 1033), put32(r + 0x30 + 20, 0x48);
    // The data entry points at RVA 0x1058, which is file offset 0x258 = r + 0x58, with a length of
    // 92 bytes.
    put32(r + 0x48, 0x1058), put32(r + 0x4C, 92);
    const size_t v = r + 0x58;  // VS_VERSIONINFO: header, key, padding, fixed part
    // Total length 92 and value length 52, the size of the fixed version part.
    put16(v, 92), put16(v + 2, 52);
    const char* key = "VS_VERSION_INFO";
    // The key is written as UTF-16LE by filling only the even bytes. It starts after three 16-bit
    // words, and its 16 characters with the terminator end at 38, padded to 40.
    for (size_t i = 0; key[i]; ++i) f[v + 6 + 2 * i] = key[i];
    // The fixed part opens with its signature and structure version. The file version follows as
    // two 32-bit halves, a:b and c:d.
    put32(v + 40, 0xFEEF04BD), put32(v + 44, 0x10000);
    put32(v + 48, uint32_t(a) << 16 | b), put32(v + 52, uint32_t(c) << 16 | d);
    return f;
}

TEST(FileVersionTest, ReadFromTheVersionResource) {
    TempDir dir;
    // The four parts written into the resource come back in the same order.
    EXPECT_EQ(setup::fileVersionOf(dir.write("v.dll", peWithVersion(3, 70, 1, 12))), (setup::FileVersion{3, 70, 1, 12}));
    // A file that starts with MZ but is far too short for any headers yields no version.
    EXPECT_FALSE(setup::fileVersionOf(dir.write("plain.txt", "MZ but nothing else")));
    std::string damaged = peWithVersion(1, 0, 0, 0);
    // Changing the first byte of the PE signature must make the lookup fail, even though the
    // resource bytes are intact.
    damaged[0x40] = 'X';
    EXPECT_FALSE(setup::fileVersionOf(dir.write("damaged.dll", damaged)));
    EXPECT_FALSE(setup::fileVersionOf(dir.file("missing.dll")));
}

// One IsNewerFile case: the contents of the new and existing files, their modification times as
// offsets before a fixed time, and the expected answer.
struct NewerCase {
    const char* label;
    std::string newFile, existing;
    int newAge, existingAge;  // seconds before a fixed time
    bool newer;
};

// Across the cases, the new file counts as newer when its version is higher or its modification
// time is later. "lower version, later date" is still true. It is not newer only when it is
// neither: equal on both, or lower on both.
TEST(FileVersionTest, IsNewerFileWeighsVersionsThenDates) {
    TempDir dir;
    const std::string v2 = peWithVersion(2, 0, 0, 0), v3 = peWithVersion(3, 0, 0, 0), v21 = peWithVersion(2, 1, 0, 0);
    const std::vector<NewerCase> cases = {
        {"higher version, older date", v3, v2, 100, 0, true},
        {"lower version, older date", v2, v3, 100, 0, false},
        {"lower version, later date", v2, v3, 0, 100, true},
        {"minor part decides", v21, v2, 100, 0, true},
        {"same version, later date", v2, v2, 0, 100, true},
        {"same version, same date", v2, v2, 0, 0, false},
        {"no versions, later date", "a", "b", 0, 50, true},
        {"no versions, earlier date", "a", "b", 50, 0, false},
    };
    // The fixed time that every age is subtracted from. Its value only needs to be a valid
    // timestamp.
    const std::time_t base = 1700000000;
    for (const NewerCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The same two paths are rewritten in every case, so each case starts from its own
        // contents.
        const std::string n = dir.write("new", c.newFile), e = dir.write("existing", c.existing);
        // UTIME_OMIT in the first entry leaves the access time alone. The second entry sets the
        // modification time to whole seconds before base.
        struct timespec tn[2] = {{0, UTIME_OMIT}, {base - c.newAge, 0}}, te[2] = {{0, UTIME_OMIT}, {base - c.existingAge, 0}};
        ::utimensat(AT_FDCWD, n.c_str(), tn, 0);
        ::utimensat(AT_FDCWD, e.c_str(), te, 0);
        EXPECT_EQ(setup::IsNewerFile(n, e), c.newer);
    }
    // The existing file is never created, and the expectation reads its unknown time as zero, so
    // any existing new file wins.
    EXPECT_TRUE(setup::IsNewerFile(dir.write("x", "x"), dir.file("nothing"))) << "an unreadable time counts as zero";
}

}  // namespace
