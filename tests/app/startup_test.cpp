/*
 * Checks how `/name=value` arguments are parsed, and how `locate` derives the settings file, links
 * folder, folders folder, file mask and the read-only and per-user decisions. It derives them from
 * the executable's path, the arguments and, optionally, a write probe and the user's own folders.
 * Each case builds a fresh `Install`, a temporary executable whose mode bits the test sets, so one
 * case's permissions never leak into the next. `FolderProbe` marks named folders unwritable by
 * comparing strings, because root may write anywhere and mode bits alone would not block it.
 */
#include "app/core/startup.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using app::CommandLine;
using app::locate;

// In these cases, name lookup ignores case, an empty value counts as absent, and the first of two
// duplicates wins. A path with no `=` or an argument without the leading slash gives no value, and
// a value keeps its `*` and `;` unchanged.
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
        // Streams the first argument so that a failing case can be identified in the output.
        EXPECT_EQ(cmd.value(c.name), c.value) << c.args.front();
    }
}

namespace {

// An install folder with an executable whose mode bits we control.
struct Install {
    testsupport::TempDir dir;
    // Members initialise in declaration order, so `dir` exists before the executable is written
    // into it.
    std::string exe = dir.write("opt/orvo/orvo", "#!/bin/true\n");
    // Owner-writable by default so `locate` does not decide on read-only mode; cases lower the
    // bits afterwards.
    Install() { ::chmod(exe.c_str(), 0755); }
};

}  // namespace

TEST(Locations, NoArgumentsEverythingBesideTheExecutable) {
    Install in;
    // With no arguments the settings file is named after the executable (`orvo` gives `orvo.ini`),
    // and the links and folders folders sit beside it.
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
    // A named `/ini` folder gets a fixed `Orvo.ini` name, while links stay beside the executable
    // until `/links` is given.
    EXPECT_EQ(loc.settingsFile, "/cfg/x/Orvo.ini");
    EXPECT_EQ(loc.linksFolder, in.dir.file("opt/orvo/links"));
    EXPECT_EQ(loc.fileMask, "*.txt");

    loc = locate(in.exe, CommandLine({"/ini=/cfg/", "/links=/data/"}));
    // A trailing slash on the `/ini` folder is not trimmed, so `/cfg/` becomes `/cfg//Orvo.ini`;
    // for `/links=/data/` the result is `/data/links`, with no doubled slash.
    EXPECT_EQ(loc.settingsFile, "/cfg//Orvo.ini");  // used unchanged
    EXPECT_EQ(loc.linksFolder, "/data/links");
    EXPECT_EQ(loc.foldersFolder, in.dir.file("opt/orvo/folders"));
}

// `seen` is whether a read-only attribute was found and `readOnly` is the final mode. A read-only
// executable forces read-only mode unless both `/ini` and `/links` move the data elsewhere; `/ini`
// alone is not enough.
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
        // `a` is a copy, so the case table keeps its `@`; every listed argument contains one,
        // which is replaced by the test's `cfg` folder.
        for (auto a : c.args) args.push_back(a.replace(a.find('@'), 1, in.dir.file("cfg")));
        // Without arguments the settings file is the one beside the executable; with them it is
        // `cfg/Orvo.ini`. That file is created either way, so its mode bits can be set.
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
    // An executable path that does not exist cannot be examined, and `locate` then picks read-only
    // mode.
    auto loc = locate(dir.file("gone/orvo"), CommandLine({}));
    EXPECT_TRUE(loc.readOnlyMode);
}

namespace {

// The folders this user may not write in (root may write anywhere, so the
// tests name them instead of relying on permissions).
struct FolderProbe : app::ReadOnlyProbe {
    std::vector<std::string> unwritable;
    // An exact string match on a listed folder refuses writing; anything else falls through to the
    // real check.
    bool folderWritable(const std::string& folder) const override {
        for (const std::string& f : unwritable)
            if (folder == f) return false;
        return ReadOnlyProbe::folderWritable(folder);
    }
};

}  // namespace

TEST(Locations, InstalledForEveryoneTheDataIsTheUsersOwn) {
    struct Case {
        const char* name;
        mode_t exeMode;
        std::vector<std::string> args;       // "@" is the test folder
        bool userSettingsReadOnly;           // the user's own settings file exists and is read-only
        const char* settings;                // relative to the test folder
        const char* links;
        const char* folders;
        bool perUser, readOnly;
    };
    // With a writable executable in an unwritable folder, the data moves to `config/Orvo` and
    // `data/Orvo` under the user's folders. A read-only executable keeps everything beside it in
    // read-only mode, and an `/ini` folder the user cannot write makes the mode read-only even
    // though the data is per user.
    const Case cases[] = {
        {"folder not writable, medium writable", 0755, {}, false, "config/Orvo/Orvo.ini", "data/Orvo/links",
         "data/Orvo/folders", true, false},
        {"the user's settings file read-only", 0755, {}, true, "config/Orvo/Orvo.ini", "data/Orvo/links",
         "data/Orvo/folders", true, true},
        {"ini and links named", 0755, {"/ini=@/cfg", "/links=@/lnk"}, false, "cfg/Orvo.ini", "lnk/links",
         "data/Orvo/folders", true, false},
        {"ini naming a folder the user cannot write", 0755, {"/ini=@/locked", "/links=@/lnk"}, false,
         "locked/Orvo.ini", "lnk/links", "data/Orvo/folders", true, true},
        {"executable read-only", 0555, {}, false, "opt/orvo/orvo.ini", "opt/orvo/links", "opt/orvo/folders", false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install in;
        ::chmod(in.exe.c_str(), c.exeMode);
        const std::string root = in.dir.path();
        std::vector<std::string> args;
        for (auto a : c.args) args.push_back(a.replace(a.find('@'), 1, root));
        FolderProbe probe;
        // Both the install folder and `locked` are unwritable in every case.
        probe.unwritable = {in.dir.file("opt/orvo"), in.dir.file("locked")};
        if (c.userSettingsReadOnly) {
            const std::string own = in.dir.write("config/Orvo/Orvo.ini", "[Orvo]\n");
            ::chmod(own.c_str(), 0444);
        }
        const app::UserFolders user{in.dir.file("config"), in.dir.file("data")};
        // This overload takes the probe and the user's config and data folders instead of the
        // defaults.
        auto loc = locate(in.exe, CommandLine(args), probe, user);
        EXPECT_EQ(loc.perUserData, c.perUser);
        EXPECT_EQ(loc.readOnlyMode, c.readOnly);
        EXPECT_EQ(loc.settingsFile, in.dir.file(c.settings));
        EXPECT_EQ(loc.linksFolder, in.dir.file(c.links));
        EXPECT_EQ(loc.foldersFolder, in.dir.file(c.folders));
    }
}

TEST(Locations, FolderWritableLooksAtTheNearestExistingFolder) {
    testsupport::TempDir dir;
    const app::ReadOnlyProbe probe;
    // A path that does not exist yet is judged by its nearest existing ancestor, here the writable
    // temporary folder.
    EXPECT_TRUE(probe.folderWritable(dir.file("not/made/yet")));
    const std::string locked = dir.mkdir("locked");
    ::chmod(locked.c_str(), 0555);
    EXPECT_FALSE(probe.folderWritable(locked + "/inside")) << "no write bit, even for root";
    // A path below a regular file has no folder to write in, so it counts as unwritable.
    EXPECT_FALSE(probe.folderWritable(dir.write("file", "x") + "/below"));
}
