#include "app/core/startup.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using app::CommandLine;
using app::locate;

TEST(CommandLine, NamedValues) {
    struct Case { std::vector<std::string> args; const char* name; std::optional<std::string> value; };
    const Case cases[] = {
        {{"/ini=/cfg"}, "ini", "/cfg"},
        {{"/INI=/cfg"}, "ini", "/cfg"},
        {{"/ini="}, "ini", std::nullopt},
        {{"/ini=/first", "/ini=/second"}, "ini", "/first"},
        {{"/home/u"}, "ini", std::nullopt},
        {{"/home/u=x"}, "home/u", std::nullopt},
        {{"ini=/cfg"}, "ini", std::nullopt},
        {{"/ext=*.txt;*.doc"}, "ext", "*.txt;*.doc"},
    };
    for (const auto& c : cases) {
        CommandLine cmd(c.args);
        EXPECT_EQ(cmd.value(c.name), c.value) << c.args.front();
    }
}

namespace {

// An install folder with an executable whose mode bits we control.
struct Install {
    testsupport::TempDir dir;
    std::string exe = dir.write("opt/orvo/orvo", "#!/bin/true\n");
    Install() { ::chmod(exe.c_str(), 0755); }
};

}  // namespace

TEST(Locations, NoArgumentsEverythingBesideTheExecutable) {
    Install in;
    auto loc = locate(in.exe, CommandLine({}));
    EXPECT_EQ(loc.settingsFile, in.dir.file("opt/orvo/orvo.ini"));
    EXPECT_EQ(loc.linksFolder, in.dir.file("opt/orvo/links"));
    EXPECT_EQ(loc.foldersFolder, in.dir.file("opt/orvo/folders"));
    EXPECT_EQ(loc.fileMask, "*");
    EXPECT_FALSE(loc.readOnlyMode);
}

TEST(Locations, IniAndLinksArguments) {
    Install in;
    auto loc = locate(in.exe, CommandLine({"/ini=/cfg/x", "/ext=*.txt"}));
    EXPECT_EQ(loc.settingsFile, "/cfg/x/Orvo.ini");
    EXPECT_EQ(loc.linksFolder, in.dir.file("opt/orvo/links"));
    EXPECT_EQ(loc.fileMask, "*.txt");

    loc = locate(in.exe, CommandLine({"/ini=/cfg/", "/links=/data/"}));
    EXPECT_EQ(loc.settingsFile, "/cfg//Orvo.ini");  // used unchanged
    EXPECT_EQ(loc.linksFolder, "/data/links");
    EXPECT_EQ(loc.foldersFolder, in.dir.file("opt/orvo/folders"));
}

TEST(Locations, ReadOnlyDecision) {
    struct Case {
        const char* name;
        mode_t exeMode;
        bool settingsReadOnly;
        std::vector<std::string> args;
        bool seen, readOnly;
    };
    const Case cases[] = {
        {"writable", 0755, false, {}, false, false},
        {"exe read-only", 0555, false, {}, true, true},
        {"exe read-only, ini only", 0555, false, {"/ini=@"}, true, true},
        {"exe read-only, ini and links", 0555, false, {"/ini=@", "/links=@"}, true, false},
        {"settings read-only", 0755, true, {}, true, true},
    };
    for (const auto& c : cases) {
        Install in;
        ::chmod(in.exe.c_str(), c.exeMode);
        std::vector<std::string> args;
        for (auto a : c.args) args.push_back(a.replace(a.find('@'), 1, in.dir.file("cfg")));
        const std::string settings = args.empty() ? in.dir.file("opt/orvo/orvo.ini") : in.dir.file("cfg/Orvo.ini");
        in.dir.write(args.empty() ? "opt/orvo/orvo.ini" : "cfg/Orvo.ini", "[Orvo]\n");
        ::chmod(settings.c_str(), c.settingsReadOnly ? 0444 : 0644);
        auto loc = locate(in.exe, CommandLine(args));
        EXPECT_EQ(loc.readOnlyAttributeSeen, c.seen) << c.name;
        EXPECT_EQ(loc.readOnlyMode, c.readOnly) << c.name;
    }
}

TEST(Locations, ExecutableThatCannotBeExaminedCountsAsReadOnly) {
    testsupport::TempDir dir;
    auto loc = locate(dir.file("gone/orvo"), CommandLine({}));
    EXPECT_TRUE(loc.readOnlyMode);
}
