/*
 * Checks the launcher core end to end. A launcher built by applicationLauncher is written with
 * launcherText, read back by readLauncherFile, planned into argv and a working folder by
 * planLaunch, and started by launch, whose child writes a record of what it got. Launchers in the
 * outside format are read with their field codes expanded; malformed ones throw LauncherError and
 * a missing file throws base::IoError. createShortcut, shortcutFolder and
 * quickLaunchDropAcceptable are checked for what a dropped item becomes, how names avoid taking an
 * existing file and which drops are refused.
 */
#include "base/errors.h"
#include "base/process.h"
#include "launch/core/launcher.h"
#include "launch/core/shortcuts.h"
#include "tests/support/launchrecord.h"
#include "tests/support/tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace launch;
using testsupport::LaunchRecord;
using testsupport::TempDir;
using Args = std::vector<std::string>;

namespace {

// Sets ORVO_RECORD_TO for its own lifetime and removes it in the destructor, so a failed assertion
// cannot leave it set for later tests; setenv's last argument 1 replaces any value already there.
struct RecordTo {
    explicit RecordTo(const std::string& file) { ::setenv("ORVO_RECORD_TO", file.c_str(), 1); }
    ~RecordTo() { ::unsetenv("ORVO_RECORD_TO"); }
};

// Launching an address is not this test's business: it is only noted.
struct Opened {
    std::vector<std::string> urls;
    // The lambda captures this, so the Opened must outlive every call made through the returned
    // function; URLs are kept in call order.
    OpenUrl fn() {
        return [this](const std::string& u) { urls.push_back(u); };
    }
};

// The recorder under a folder whose name has everything a shell would take apart.
std::string recorderIn(const TempDir& dir, const std::string& folder) {
    // The copy's own file name also holds a space, quotes and $1, so both the folder and the file
    // name must reach the program start as one unsplit, unexpanded path.
    const std::string copy = dir.mkdir(folder) + "/rec 'ord' $1.bin";
    // Default copy options fail if the target exists, so a folder name can be used only once per
    // TempDir.
    std::filesystem::copy_file(testsupport::argvRecorder(), copy);
    ::chmod(copy.c_str(), 0755);
    return copy;
}

}  // namespace

TEST(Launcher, ApplicationLauncherRoundTripsThroughTheFileAndStartsAsWritten) {
    TempDir dir;
    // The % in the folder name must not be read as a field code once the path is written into
    // Exec.
    const std::string program = recorderIn(dir, "bin \"q\" `x` 100% ü");
    const std::string work = dir.mkdir("start in $HOME; ls | 50%f 日本");
    // The empty string has to survive as its own element, and "%f 100%" must come back as typed
    // rather than be expanded.
    const Args argv = {program, "two words", "\"quoted\"", "$PATH", "%f 100%", "back\\slash",
                       "`id`",  "",          "Grüße",     "a\tb"};
    // icon is set by hand after building, so the equality after reading also covers a field the
    // builder does not take.
    LauncherFile written = applicationLauncher("Recorder ü", argv, work);
    written.icon = "utilities-terminal";
    const std::string file = dir.write("links/Recorder.desktop", launcherText(written));

    const LauncherFile read = readLauncherFile(file);
    EXPECT_EQ(read, written);
    // No console is passed: the launcher is not a terminal one, so none is needed.
    const LaunchPlan plan = planLaunch(read, file, nullptr);
    EXPECT_EQ(plan.argv, argv);
    EXPECT_EQ(plan.workingFolder, work);

    const RecordTo to(dir.file("record"));
    Opened opened;
    launch::launch(file, opened.fn());
    LaunchRecord r;
    // ASSERT rather than EXPECT: with no record, r stays empty and the checks below would only
    // repeat the failure.
    ASSERT_TRUE(testsupport::waitForRecord(dir.file("record"), r));
    EXPECT_EQ(r.argv, argv);
    EXPECT_EQ(r.cwd, work);
    // An application launcher starts a process and must never hand anything to the URL opener.
    EXPECT_TRUE(opened.urls.empty());
}

TEST(Launcher, LaunchersWrittenElsewhereAreReadAsTheFormatSays) {
    TempDir dir;
    // Exec quotes a path holding a space and uses %i, %c, %k and %F; a localized Name[fr] and a
    // second [Desktop Action] group sit beside it and must not disturb the main entry.
    const std::string foreign = dir.write("foreign.desktop",
                                          "[Desktop Entry]\n"
                                          "Version=1.0\n"
                                          "Type=Application\n"
                                          "Name=Editor\n"
                                          "Name[fr]=Éditeur\n"
                                          "Icon=accessories-text-editor\n"
                                          "Exec=\"/usr/bin/ed itor\" --icon-test %i --name %c --from %k %F\n"
                                          "Terminal=false\n"
                                          "[Desktop Action New]\nExec=other\n");
    const LauncherFile l = readLauncherFile(foreign);
    EXPECT_EQ(l.name, "Editor");
    // Traced: %i becomes two words, --icon and the Icon value; %c becomes the unlocalized Name
    // "Editor"; %k becomes the launcher's own path; %F, with no files given, leaves no word at
    // all.
    EXPECT_EQ(planLaunch(l, foreign, nullptr).argv,
              (Args{"/usr/bin/ed itor", "--icon-test", "--icon", "accessories-text-editor", "--name", "Editor",
                    "--from", foreign}));

    // Internet shortcuts use CRLF line ends and here an upper-case .URL extension, and both must
    // still be read.
    const std::string url = dir.write("site.URL", "[InternetShortcut]\r\nURL=https://example.org/a?b=c\r\n");
    EXPECT_EQ(planLaunch(readLauncherFile(url), url, nullptr).url, "https://example.org/a?b=c");

    struct Bad {
        const char* name;
        const char* text;
    };
    // In order: a Directory type, an Application without Exec, a Link without URL, keys with no
    // group header, and an InternetShortcut without URL.
    const Bad bad[] = {
        {"none.desktop", "[Desktop Entry]\nType=Directory\nName=x\n"},
        {"noexec.desktop", "[Desktop Entry]\nType=Application\nName=x\n"},
        {"nourl.desktop", "[Desktop Entry]\nType=Link\nName=x\n"},
        {"nogroup.desktop", "Type=Application\nExec=x\n"},
        {"nourl.url", "[InternetShortcut]\nIconFile=x\n"},
    };
    // The streamed name labels a failure with the case that caused it.
    for (const Bad& b : bad) EXPECT_THROW(readLauncherFile(dir.write(b.name, b.text)), LauncherError) << b.name;
    // %z is no known field code, yet reading succeeds; the error only comes when planLaunch
    // expands Exec.
    const std::string badExec = dir.write("bad.desktop", "[Desktop Entry]\nType=Application\nExec=x %z\n");
    EXPECT_THROW(planLaunch(readLauncherFile(badExec), badExec, nullptr), LauncherError);
    // A missing file is an I/O error, a different type from the format errors above.
    EXPECT_THROW(readLauncherFile(dir.file("missing.desktop")), base::IoError);
}

TEST(Launcher, TerminalProgramsRunInsideTheConsole) {
    LauncherFile l = applicationLauncher("top", {"top", "-d", "1"}, "");
    l.terminal = true;
    // The console's program and its option come first, and the launcher's own argv follows
    // unchanged.
    const base::process::Console console{"/usr/bin/xterm", "-e"};
    EXPECT_EQ(planLaunch(l, "/l/top.desktop", &console).argv, (Args{"/usr/bin/xterm", "-e", "top", "-d", "1"}));
    // A terminal launcher with no console is an error rather than a start without one.
    EXPECT_THROW(planLaunch(l, "/l/top.desktop", nullptr), LauncherError);
}

TEST(Shortcuts, DroppedItemsBecomeLaunchersThatLeadBackToThem) {
    TempDir dir;
    const std::string links = dir.mkdir("links");
    const std::string program = recorderIn(dir, "tools ü");
    const std::string script = dir.write("scripts/run me.sh", "#!/bin/sh\n");
    ::chmod(script.c_str(), 0755);
    const std::string markedDocument = dir.write("docs/report $1 50%.pdf", "%PDF-1.4");
    ::chmod(markedDocument.c_str(), 0755);  // an execute bit alone makes no program
    const std::string folder = dir.mkdir("Pictures 日本");

    const LauncherFile p = readLauncherFile(createShortcut(program, links));
    EXPECT_EQ(p.type, LauncherType::Application);
    // An empty launcher path is passed: the planned argv is just the program, so no field code
    // needs that path.
    EXPECT_EQ(planLaunch(p, "", nullptr).argv, Args{program});
    // The working folder is the folder that holds the program.
    EXPECT_EQ(p.workingFolder, dir.file("tools ü"));
    // A script with its execute bit set is also taken as an application.
    EXPECT_EQ(readLauncherFile(createShortcut(script, links)).type, LauncherType::Application);

    const std::string docLink = createShortcut(markedDocument, links);
    // The shortcut is named after the file plus .desktop, with $ and % kept as they are.
    EXPECT_EQ(docLink, links + "/report $1 50%.pdf.desktop");
    const LauncherFile d = readLauncherFile(docLink);
    EXPECT_EQ(d.type, LauncherType::Link);
    EXPECT_EQ(d.name, "report $1 50%.pdf");
    Opened opened;
    launch::launch(docLink, opened.fn());
    // A Link launcher goes to the URL opener exactly once instead of starting a process.
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(shortcutFolder(docLink), std::nullopt);  // a file, not a folder

    // The trailing slash is given, yet shortcutFolder must return the path without it.
    const std::string folderLink = createShortcut(folder + "/", links);
    EXPECT_EQ(shortcutFolder(folderLink), folder);
    // The folder is empty, so remove succeeds; shortcutFolder looks at the disk on each call, so
    // the same launcher now yields nullopt.
    std::filesystem::remove(folder);
    EXPECT_EQ(shortcutFolder(folderLink), std::nullopt);
}

TEST(Shortcuts, NamesNeverReplaceAnExistingFileAndLaunchersAreCopied) {
    TempDir dir;
    const std::string links = dir.mkdir("links");
    const std::string doc = dir.write("a/notes.txt", "x");
    const std::string same = dir.write("b/notes.txt", "y");
    // A user file already holds the "(2)" name and must survive untouched.
    const std::string mine = dir.write("links/notes.txt (2).desktop", "keep me");

    EXPECT_EQ(createShortcut(doc, links), links + "/notes.txt.desktop");
    // Traced: notes.txt.desktop is taken by the first shortcut and notes.txt (2).desktop by the
    // user's file, so the second notes.txt gets (3).
    EXPECT_EQ(createShortcut(same, links), links + "/notes.txt (3).desktop");
    EXPECT_EQ(TempDir::read(mine), "keep me");

    const std::string text = "[Desktop Entry]\nType=Application\nName=Custom\nExec=custom --flag\n";
    const std::string launcher = dir.write("apps/custom.desktop", text);
    // A launcher given as the item is copied byte for byte under its own name rather than wrapped
    // in a new Link launcher.
    const std::string copied = createShortcut(launcher, links);
    EXPECT_EQ(copied, links + "/custom.desktop");
    EXPECT_EQ(TempDir::read(copied), text);

    // A target folder that does not exist raises base::IoError.
    EXPECT_THROW(createShortcut(doc, dir.file("no such folder")), base::IoError);
}

TEST(Shortcuts, QuickLaunchTakesDropsOfFilesOnly) {
    TempDir dir;
    const std::string f1 = dir.write("f1", "x"), f2 = dir.write("f2", "y"), folder = dir.mkdir("d");
    const std::string gone = dir.file("gone");
    struct Case {
        std::vector<std::string> paths;
        bool acceptable;
    };
    // From these cases: missing paths are skipped, and a drop is accepted only if at least one
    // existing file remains and no folder is among the paths; an empty list is refused.
    const Case cases[] = {
        {{f1}, true},
        {{f1, f2}, true},
        {{f1, folder}, false},  // a folder among files refuses the whole drop
        {{folder, f1}, false},
        {{gone}, false},        // no existing file
        {{gone, f1}, true},
        {{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(quickLaunchDropAcceptable(c.paths), c.acceptable);
}
