// RunInstallation on packages made by the package builder, into a temporary home.
#include "setup/core/installer.h"

#include "base/inifile.h"
#include "base/posixio.h"
#include "setup/core/registrystore.h"
#include "tests/setup/installfixture.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

using base::OverwriteAnswer;
using base::RetryAnswer;
using setup::SetupAborted;
using testsupport::PackedSource;
using testsupport::SyncJob;
using testsupport::TempDir;

// The setup script the packages are built from, with CRLF line ends. Each [Files] entry's third
// field is its exist mode: Overwrite, Ask, Skip, only if newer, and one unrecognised mode.
// licence.txt, whose entry ends in No, is installed but never appears in the uninstall log's Files
// list. <AppData> in the first shortcut's arguments turns up as home + "/.config" in its
// launcher's Exec line.
const char* const kScript =
    "[Setup]\r\nAppName=Orvo File Management Utility\r\nAppVersion=3.70\r\nCompanyName=Example Ltd\r\n"
    "WebSite=https://orvo.example.org/\r\nSupportLink=mailto:support@orvo.example.org\r\n"
    "InstallationPath=<ProgramFiles>\\Orvo\r\nMainExecutable=<InstallDir>\\Orvo\r\n"
    "Uninstall=1\r\nShowAddRemove=1\r\nUninstallForce=1\r\nProgramGroup=<AppName>\r\nUserMenu=1\r\n"
    "[Files]\r\n"
    "0=<InstallDir>\\Orvo?0?Overwrite?Yes\r\n"
    "1=<InstallDir>\\readme.txt?0?Ask?Yes\r\n"
    "2=<InstallDir>\\Orvo.ini?0?Skip?Yes\r\n"
    "3=<InstallDir>\\lib\\plugin.dat?0?Overwrite only if newer?Yes\r\n"
    "4=<InstallDir>\\doc\\changes.txt?0?Overwrite?Yes\r\n"
    "5=<InstallDir>\\licence.txt?0?Unknown mode?No\r\n"
    "[Shortcuts]\r\n"
    "0=<ProgramGroup>\\Orvo.lnk*?<InstallDir>\\Orvo*?File Manager*?/ini=\"<AppData>/Orvo\"*?*?*?0*?Normal\r\n"
    "1=<Desktop>\\Orvo.lnk*?<InstallDir>\\Orvo*?File Manager*?*?<InstallDir>*?*?0*?Normal\r\n"
    "2=<ProgramGroup>\\Changes.lnk*?<InstallDir>\\doc\\changes.txt*?Changes Text File*?*?*?*?0*?Normal\r\n";

// The base modification time for the sources. Each later source adds an even offset, so every
// packed time is an even second too.
constexpr std::time_t kPacked = 1588748890;  // 2020-05-06, an even second

// Listed in the same order as the [Files] entries 0 to 5; the tests index this vector by entry
// number. The 70000-byte plugin.dat makes up nearly all of EstimatedSize. changes.txt is packed
// read-only (0444), and the installed file keeps that mode.
std::vector<PackedSource> sources() {
    return {
        {"Orvo", "#!/bin/sh\necho Orvo\n", kPacked, 0755},
        {"readme.txt", "Read me.\r\n", kPacked + 2, 0644},
        {"Orvo.ini", "[Orvo]\r\n", kPacked + 4, 0644},
        {"plugin.dat", std::string(70000, 'p'), kPacked + 6, 0644},
        {"changes.txt", "3.70: everything.\r\n", kPacked + 8, 0444},
        {"licence.txt", "Use it.\r\n", kPacked + 10, 0644},
    };
}

// On failure the EXPECT records the path, and a zeroed struct is returned, so the caller's
// comparisons fail instead of reading garbage.
struct stat statOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Every test installs into a temporary home. The package is rebuilt for each test, so a test can
// change the script without affecting the others.
class InstallerTest : public ::testing::Test, public testsupport::InstallFixture {
protected:
    // A fixed umask of 022 makes the expected modes exact: 0755 and 0644 for files, 0755 for the
    // desktop launcher. The old mask is put back so later tests see the process's own.
    void SetUp() override { oldMask_ = ::umask(022); }
    void TearDown() override { ::umask(oldMask_); }
    mode_t oldMask_ = 0;
    // A member initializer runs in the constructor, so the package is built before SetUp changes
    // the umask.
    std::string package = buildPackage(kScript, sources());
    // The program group (<AppName>) becomes a folder named after AppName under the applications
    // menu folder.
    std::string group = home + "/.local/share/applications/Orvo File Management Utility";
};

TEST_F(InstallerTest, FirstInstallationLaysOutFilesShortcutsLogAndEntry) {
    SyncJob job;
    auto result = install(package, job);
    EXPECT_FALSE(result.errors);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(job.fake.asked().empty());
    // The setup data folder must be gone once the run returns.
    EXPECT_TRUE(kutmpFolders().empty());

    // Files: contents, dates from the package, modes from their attributes (umask 022).
    const std::vector<std::pair<std::string, mode_t>> installed = {{"Orvo", 0755},           {"readme.txt", 0644},
                                                                   {"Orvo.ini", 0644},       {"lib/plugin.dat", 0644},
                                                                   {"doc/changes.txt", 0444}, {"licence.txt", 0644}};
    // installed[i] pairs with sources()[i], so both lists must stay in [Files] order.
    for (size_t i = 0; i < installed.size(); ++i) {
        const auto& [rel, mode] = installed[i];
        SCOPED_TRACE(rel);
        const std::string path = destination + "/" + rel;
        EXPECT_EQ(TempDir::read(path), sources()[i].content);
        EXPECT_EQ(statOf(path).st_mtime, sources()[i].mtime);
        EXPECT_EQ(statOf(path).st_mode & 0777, mode);
    }

    // Shortcuts: launchers in the applications menu and on the desktop.
    EXPECT_EQ(TempDir::read(group + "/Orvo.desktop"),
              "[Desktop Entry]\nName=Orvo\nComment=File Manager\nType=Application\nExec=\"" + destination +
                  "/Orvo\" \"/ini=" + home + "/.config/Orvo\"\nPath=" + destination + "\nTerminal=false\n");
    // Its target is a text file rather than the executable, so it is written as a Link entry with
    // a file URL instead of an Application with Exec.
    EXPECT_EQ(TempDir::read(group + "/Changes.desktop"),
              "[Desktop Entry]\nName=Changes\nComment=Changes Text File\nType=Link\nURL=file://" + destination +
                  "/doc/changes.txt\n");
    EXPECT_EQ(statOf(group + "/Orvo.desktop").st_mode & 0777, 0644u);
    // The desktop launcher is executable (0755), while the one in the menu folder stays 0644.
    EXPECT_EQ(statOf(home + "/Desktop/Orvo.desktop").st_mode & 0777, 0755u);

    // The uninstall log, section by section.
    base::IniFile log(base::IniFile::Mode::Memory);
    ASSERT_TRUE(log.load(destination + "/Uninstall.ini"));
    // The sections come back in the order the installer wrote them.
    EXPECT_EQ(log.sections(), (std::vector<std::string>{"Messages", "Updater", "General", "Folders", "Files",
                                                        "RegistryKeys"}));
    EXPECT_EQ(log.readString("Messages", "1", ""),
              "Are you sure you want to completely remove Orvo File Management Utility 3.70?%n%nBefore "
              "uninstalling the application, make sure Orvo File Management Utility is not running.");
    EXPECT_EQ(log.readString("Updater", "8", ""), "No updates available.");
    const std::vector<std::pair<std::string, std::string>> general = {
        {"AppName", "Orvo File Management Utility"},
        {"AppVersion", "3.70"},
        {"Admin", "0"},
        {"x64", "0"},
        {"MainExecutable", destination + "/Orvo"},
        {"InstallDir", destination},
        {"ProgramGroupDir", group},
        {"UninstallURL", ""},
        {"UninstallForce", "1"},
        {"UninstallRestart", "0"},
        {"SilentMode", "0"}};
    EXPECT_EQ(log.sectionValues("General"), general);
    // Every folder the run created, including the parents under home, is recorded parents first.
    // This order is what lets an uninstall remove children before parents.
    const std::vector<std::pair<std::string, std::string>> folders = {
        {"0", home + "/.local"},        {"1", home + "/.local/opt"},       {"2", destination},
        {"3", destination + "/lib"},    {"4", destination + "/doc"},       {"5", home + "/.local/share"},
        {"6", home + "/.local/share/applications"}, {"7", group},        {"8", home + "/Desktop"}};
    EXPECT_EQ(log.sectionValues("Folders"), folders);
    // The log records itself as entry 5, after the [Files] entries and before the launchers.
    // licence.txt is missing here although it was installed.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"0", destination + "/Orvo"},           {"1", destination + "/readme.txt"},
        {"2", destination + "/Orvo.ini"},       {"3", destination + "/lib/plugin.dat"},
        {"4", destination + "/doc/changes.txt"}, {"5", destination + "/Uninstall.ini"},
        {"6", group + "/Orvo.desktop"},         {"7", home + "/Desktop/Orvo.desktop"},
        {"8", group + "/Changes.desktop"}};
    EXPECT_EQ(log.sectionValues("Files"), files);
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo File Management Utility";
    EXPECT_EQ(log.readString("RegistryKeys", "0", ""), "HKEY_LOCAL_MACHINE\\" + key);
    // The log is written with CRLF line ends.
    EXPECT_NE(TempDir::read(destination + "/Uninstall.ini").find("\r\n"), std::string::npos);

    // The uninstall entry in the store, read back as the next Setup would.
    setup::RegistryStore store(env);
    auto text = [&](const char* name) {
        auto v = store.readValue(setup::RegistryRoot::LocalMachine, key, name);
        return v ? v->text : std::string("<none>");
    };
    auto number = [&](const char* name) {
        auto v = store.readValue(setup::RegistryRoot::LocalMachine, key, name);
        return v ? int64_t(v->dword) : -1;
    };
    EXPECT_EQ(text("DisplayName"), "Orvo File Management Utility 3.70");
    EXPECT_EQ(text("DisplayVersion"), "3.70");
    EXPECT_EQ(text("DisplayIcon"), destination + "/Orvo");
    EXPECT_EQ(text("InstallLocation"), destination);
    // The sum of the six source sizes (20+10+8+70000+19+9 = 70066) in whole KiB, truncated: 70066
    // / 1024 = 68.
    EXPECT_EQ(number("EstimatedSize"), (20 + 10 + 8 + 70000 + 19 + 9) / 1024);
    // Only the length is checked, because the date is the day the test runs.
    EXPECT_EQ(text("InstallDate").size(), 8u);
    EXPECT_EQ(text("HelpLink"), "mailto:support@orvo.example.org");
    EXPECT_EQ(text("Publisher"), "Example Ltd");
    EXPECT_EQ(text("UninstallString"), destination + "/Uninstall.exe");
    EXPECT_EQ(text("URLInfoAbout"), "https://orvo.example.org/");
    EXPECT_EQ(number("NoModify"), 1);
    EXPECT_EQ(number("NoRepair"), 1);
    EXPECT_EQ(number("NoRemove"), 0);

    // The installing page's captions and a progress bar that only moves forward.
    EXPECT_EQ(view.tasks, (std::vector<std::string>{"Installing files...", "Creating shortcuts...",
                                                    "Creating associations...", "Creating registry entries...",
                                                    "Modifying INI files...", "Finishing setup...",
                                                    "Finishing setup...", "Finishing setup..."}));
    ASSERT_FALSE(job.positions.empty());
    EXPECT_EQ(job.positions.front(), 0u);
    EXPECT_EQ(job.positions.back(), 100u);
    // is_sorted allows repeats, so the bar may pause but never step back.
    EXPECT_TRUE(std::is_sorted(job.positions.begin(), job.positions.end()));
}

// Entries as the second run sees them: 0 Overwrite, 1 Ask, 2 Skip, 3 only if newer,
// 4 Overwrite, 5 an unknown mode (which overwrites).
struct SecondRunCase {
    const char* label;
    std::vector<OverwriteAnswer> answers;  // to the question about readme.txt
    bool pluginChangedLater;                // the installed plugin.dat is newer than the packed one
    std::vector<bool> replaced;             // per entry, in [Files] order
};

TEST_F(InstallerTest, ASecondRunHonoursTheExistModes) {
    // The cases are traced by entry. Entry 2 (Skip) is never replaced. With No, readme.txt stays,
    // and the newer installed plugin also stays under "only if newer". With None, every later
    // entry keeps the user's copy, even the Overwrite and unknown ones, while entry 0 was already
    // replaced before the question. With All, even the newer plugin is replaced.
    const std::vector<SecondRunCase> cases = {
        {"yes, older plugin", {OverwriteAnswer::Yes}, false, {true, true, false, true, true, true}},
        {"no, newer plugin", {OverwriteAnswer::No}, true, {true, false, false, false, true, true}},
        {"no to all", {OverwriteAnswer::None}, false, {true, false, false, false, false, false}},
        {"yes to all replaces even a newer plugin", {OverwriteAnswer::All}, true,
         {true, true, false, true, true, true}},
    };
    const std::vector<std::string> rel = {"Orvo", "readme.txt", "Orvo.ini", "lib/plugin.dat", "doc/changes.txt",
                                          "licence.txt"};
    for (const SecondRunCase& c : cases) {
        SCOPED_TRACE(c.label);
        // This wipes the previous case's installation so each case starts from a first install.
        // The temp folder is then recreated before installing.
        std::filesystem::remove_all(home);
        base::posixio::makePath(env.tempFolder);
        SyncJob first;
        install(package, first);
        // The user's own copies, dated before the packed files (or, for the plugin, maybe after).
        for (const std::string& r : rel) {
            const std::string path = destination + "/" + r;
            ::chmod(path.c_str(), 0644);
            // dir.write takes a path relative to dir, so the dir prefix and its slash are cut off.
            // This relies on destination lying under dir.path().
            dir.write(path.substr(dir.path().size() + 1), "changed " + r);
            // Entry 3's packed time is kPacked + 6. One hour after that makes the installed copy
            // newer; one hour before kPacked makes every other copy older.
            const std::time_t when = r == "lib/plugin.dat" && c.pluginChangedLater ? kPacked + 3600 : kPacked - 3600;
            // For utimensat, the first timespec sets the access time and the second sets the
            // modification time.
            struct timespec times[2] = {{when, 0}, {when, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
        SyncJob job;
        for (OverwriteAnswer a : c.answers) job.fake.script(a);
        auto result = install(package, job);
        EXPECT_FALSE(result.errors);
        const auto asked = job.fake.asked();
        // Only the Ask entry (readme.txt) puts a question, whatever the answer. The All and None
        // answers then settle the remaining entries without asking.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, "overwrite");
        EXPECT_EQ(asked[0].caption, "Setup");
        EXPECT_EQ(asked[0].text,
                  "File \"" + destination + "/readme.txt\" already exists.\r\n\r\nWould you like to overwrite it?");
        for (size_t i = 0; i < rel.size(); ++i) {
            SCOPED_TRACE(rel[i]);
            const std::string content = TempDir::read(destination + "/" + rel[i]);
            EXPECT_EQ(content, c.replaced[i] ? sources()[i].content : "changed " + rel[i]);
        }
        EXPECT_TRUE(kutmpFolders().empty());
    }
}

TEST_F(InstallerTest, AnUpgradeInPlaceContinuesTheOldLog) {
    SyncJob first;
    install(package, first);
    base::IniFile before(base::IniFile::Mode::Memory);
    before.load(destination + "/Uninstall.ini");
    // After the first run these are nine files and nine folders, as the first test lists.
    const size_t files = before.keys("Files").size(), folders = before.keys("Folders").size();

    // A second package into the same, locked destination, with one more file in a new folder.
    std::string script = kScript;
    // The new entry 6 goes at the end of [Files], just before [Shortcuts]. Its file lives in a
    // folder the first run never made.
    script.insert(script.find("[Shortcuts]"), "6=<InstallDir>\\extra\\new.txt?0?Overwrite?Yes\r\n");
    auto more = sources();
    more.push_back({"new.txt", "new", kPacked, 0644});
    dir.write("sources/.keep", "");
    const std::string second = buildPackage(script, more);
    SyncJob job;
    job.fake.script(OverwriteAnswer::Yes);
    // This installs into the same destination again with the destination locked. Yes answers the
    // question about the existing readme.txt.
    setup::InstallChoices locked;
    locked.destinationLocked = true;
    install(second, job, locked);

    base::IniFile after(base::IniFile::Mode::Memory);
    after.load(destination + "/Uninstall.ini");
    const auto fileValues = after.sectionValues("Files");
    ASSERT_GT(fileValues.size(), files);
    // The old entries stay unchanged and keep their keys, as a prefix of the new list.
    for (size_t i = 0; i < files; ++i) EXPECT_EQ(fileValues[i], before.sectionValues("Files")[i]);
    // New entries follow the old ones (a file installed again is recorded again).
    EXPECT_NE(std::find(fileValues.begin() + std::ptrdiff_t(files), fileValues.end(),
                        std::pair<std::string, std::string>(std::to_string(files + 3), destination + "/extra/new.txt")),
              fileValues.end());
    // The new extra folder takes the next free Folders key, 9 here.
    EXPECT_EQ(after.readString("Folders", std::to_string(folders), ""), destination + "/extra");
    // The log is not recorded twice, and the uninstall entry is named once.
    int logs = 0;
    for (const auto& [key, value] : fileValues) logs += value == destination + "/Uninstall.ini";
    EXPECT_EQ(logs, 1);
    // The log entry is counted by value over the whole list, old and new. The RegistryKeys section
    // must still hold just one key.
    EXPECT_EQ(after.keys("RegistryKeys").size(), 1u);
}

TEST_F(InstallerTest, WithoutTheUninstallFlagNoLogAndNoEntry) {
    std::string script = kScript;
    // 11 is the length of "Uninstall=1". find returns the first match, and "UninstallForce=1" does
    // not contain that text.
    script.replace(script.find("Uninstall=1"), 11, "Uninstall=0");
    const std::string pkg = buildPackage(script, sources());
    SyncJob job;
    install(pkg, job);
    EXPECT_EQ(TempDir::read(destination + "/Orvo"), sources()[0].content);
    EXPECT_FALSE(std::filesystem::exists(destination + "/Uninstall.ini"));
    setup::RegistryStore store(env);
    EXPECT_FALSE(store.keyExists(setup::RegistryRoot::LocalMachine,
                                 "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo File Management Utility"));
}

struct ShortcutCase {
    const char* label;
    setup::InstallChoices choices;
    std::vector<std::string> made;  // launchers, relative to home
};

TEST_F(InstallerTest, ShortcutsFollowTheCheckBoxes) {
    std::string script = kScript;
    // The fourth shortcut is appended after the last section, [Shortcuts], and points into Quick
    // Launch.
    script += "3=<QuickLaunch>\\Orvo.lnk*?<InstallDir>\\Orvo*?*?*?*?*?0*?Normal\r\n";
    const std::string pkg = buildPackage(script, sources());
    const std::string menu = ".local/share/applications/Orvo File Management Utility/";
    // Each flag changes one default. The "Shown" flags mean the box was shown and left unticked,
    // which suppresses that shortcut. noProgramGroup drops both menu launchers.
    setup::InstallChoices all, noGroup, noDesktop, quickLaunchOff;
    noGroup.noProgramGroup = true;
    noDesktop.desktopShown = true;
    quickLaunchOff.quickLaunchShown = true;
    const std::vector<ShortcutCase> cases = {
        {"everything", all, {menu + "Orvo.desktop", "Desktop/Orvo.desktop", menu + "Changes.desktop"}},
        {"no program group", noGroup, {"Desktop/Orvo.desktop"}},
        {"desktop box shown and not ticked", noDesktop, {menu + "Orvo.desktop", menu + "Changes.desktop"}},
        {"quick launch box shown and not ticked", quickLaunchOff,
         {menu + "Orvo.desktop", "Desktop/Orvo.desktop", menu + "Changes.desktop"}},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(home);
        base::posixio::makePath(env.tempFolder);
        SyncJob job;
        auto result = install(pkg, job, c.choices);
        std::vector<std::string> made;
        // This scans all of home, so a launcher written anywhere unexpected would also show up.
        for (auto& e : std::filesystem::recursive_directory_iterator(home))
            if (e.path().extension() == ".desktop") made.push_back(e.path().string().substr(home.size() + 1));
        std::sort(made.begin(), made.end());
        auto expected = c.made;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(made, expected);
        // Quick Launch has no folder here: that shortcut fails as one that cannot be saved.
        const bool quickLaunch = !c.choices.quickLaunchShown;
        EXPECT_EQ(result.errors, quickLaunch);
        if (quickLaunch) {
            const auto asked = job.fake.asked();
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].kind, "error");
            EXPECT_EQ(asked[0].caption, "Setup");
            EXPECT_EQ(asked[0].text,
                      "Error creating shortcut:\r\n/Orvo.desktop\r\n\r\nAccess is denied.");
        }
    }
}

// The ways an installation ends early; whatever was installed stays, nothing is
// half written, and the setup data folder goes.
TEST_F(InstallerTest, CancelInTheFilePhaseAbortsLeavingNoHalfWrittenFile) {
    SyncJob job;
    int blocks = 0;
    // The abort request arrives while plugin.dat (entry 3) is copied out.
    job.cancelWhen = [&] { return ++blocks > 3; };
    EXPECT_THROW(install(package, job), SetupAborted);
    EXPECT_TRUE(std::filesystem::exists(destination + "/Orvo.ini"));
    EXPECT_FALSE(std::filesystem::exists(destination + "/lib/plugin.dat"));
    // Entry 4's folder is never made, because the run stops before that entry is reached.
    EXPECT_FALSE(std::filesystem::exists(destination + "/doc"));
    EXPECT_FALSE(std::filesystem::exists(destination + "/Uninstall.ini"));
    for (auto& e : std::filesystem::recursive_directory_iterator(home))
        EXPECT_NE(e.path().filename().string().rfind(".orvo-", 0), 0u) << e.path();
    EXPECT_TRUE(kutmpFolders().empty());
    EXPECT_TRUE(job.fake.asked().empty());
}

TEST_F(InstallerTest, CancelAfterTheFilePhaseEndsTheRunNormally) {
    SyncJob job;
    // The request only becomes true once the registry caption has been shown. By then the files
    // and the log are done, so the run returns with cancelled set instead of throwing.
    job.cancelWhen = [&] {
        return std::find(view.tasks.begin(), view.tasks.end(), "Creating registry entries...") != view.tasks.end();
    };
    auto result = install(package, job);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(std::filesystem::exists(destination + "/Uninstall.ini"));
}

struct FailureCase {
    const char* label;
    std::vector<RetryAnswer> answers;
    // Whether the run should end by throwing SetupAborted rather than returning.
    bool aborted;
};

TEST_F(InstallerTest, AFileThatCannotBeWrittenAsksAbortRetryIgnore) {
    const std::vector<FailureCase> cases = {
        {"abort", {RetryAnswer::Abort}, true},
        {"ignore", {RetryAnswer::Ignore}, false},
        {"retry, then ignore", {RetryAnswer::Retry, RetryAnswer::Ignore}, false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(home);
        base::posixio::makePath(env.tempFolder);
        // A folder where readme.txt goes: it cannot be replaced by a file.
        dir.mkdir(destination.substr(dir.path().size() + 1) + "/readme.txt/inside");
        SyncJob job;
        // The first answer goes to the overwrite question for the existing readme.txt. The retry
        // answers follow it.
        job.fake.script(OverwriteAnswer::Yes);
        for (RetryAnswer a : c.answers) job.fake.script(a);
        if (c.aborted) {
            EXPECT_THROW(install(package, job), SetupAborted);
            // The abort stops the run before entry 2, so Orvo.ini is never written.
            EXPECT_FALSE(std::filesystem::exists(destination + "/Orvo.ini"));
        } else {
            auto result = install(package, job);
            EXPECT_TRUE(result.errors);
            // The files after it come from their own cabinets.
            EXPECT_EQ(TempDir::read(destination + "/Orvo.ini"), sources()[2].content);
            EXPECT_EQ(TempDir::read(destination + "/licence.txt"), sources()[5].content);
            base::IniFile log(base::IniFile::Mode::Memory);
            log.load(destination + "/Uninstall.ini");
            // A file that was ignored after failing must not be recorded for uninstall.
            for (const auto& [key, value] : log.sectionValues("Files"))
                EXPECT_NE(value, destination + "/readme.txt");
        }
        size_t asked = 0;
        for (const auto& call : job.fake.asked()) {
            if (call.kind != "retryIgnoreAbort") continue;
            ++asked;
            EXPECT_EQ(call.caption, "Setup");
            EXPECT_EQ(call.text, "Error creating file:\r\n" + destination + "/readme.txt\r\n\r\nAccess is denied.");
        }
        // Each Retry asks again, so the question count equals the number of scripted answers. For
        // example, Retry then Ignore asks twice.
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_TRUE(kutmpFolders().empty());
    }
}

TEST_F(InstallerTest, AFolderThatCannotBeCreatedAbortsWithItsMessage) {
    // A plain file at the lib path means the folder for entry 3 cannot be created.
    dir.write(destination.substr(dir.path().size() + 1) + "/lib", "a file where a folder should go");
    SyncJob job;
    EXPECT_THROW(install(package, job), SetupAborted);
    const auto asked = job.fake.asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "error");
    EXPECT_EQ(asked[0].caption, "Setup");
    // A folder failure offers no retry. Its message adds the "cannot continue" text and the run
    // aborts.
    EXPECT_EQ(asked[0].text,
              "Error creating directory:\r\n" + destination +
                  "/lib\r\n\r\nAccess is denied.\r\n\r\nInstallation cannot continue. Log on as administrator or "
                  "contact your system administrator.");
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(InstallerTest, ClosingTheQuestionAsksWhetherToAbort) {
    SyncJob first;
    install(package, first);
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort);
        SyncJob job;
        // Cancel on the overwrite question leads to a yes/no question about aborting. The scripted
        // bool answers it: false goes on with the installation, true throws SetupAborted.
        job.fake.script(OverwriteAnswer::Cancel);
        job.fake.script(abort);
        if (abort) {
            EXPECT_THROW(install(package, job), SetupAborted);
        } else {
            EXPECT_FALSE(install(package, job).errors);
        }
        const auto asked = job.fake.asked();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].kind, "yesNo");
        EXPECT_EQ(asked[1].caption, "Exit Setup");
        EXPECT_EQ(asked[1].text, "Are you sure you want to abort the installation?");
    }
}

TEST_F(InstallerTest, AnUnreadableStoreIsReportedAndNeverWrittenOver) {
    // A folder where the store's file should be: it cannot be read, so it is not replaced either.
    const std::string storeFile = env.xdgDataHome + "/setup-registry/HKEY_LOCAL_MACHINE.reg";
    // The session is started first, and the folder is made after that, at the path of the store's
    // file.
    auto session = startSession(package);
    base::posixio::makePath(storeFile);
    SyncJob job;
    // RunInstallation is called directly with empty choices, and the session is finished by hand
    // afterwards.
    auto result = setup::RunInstallation(*session, {}, view, job);
    session->finish();
    EXPECT_TRUE(result.errors);
    const auto asked = job.fake.asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "error");
    EXPECT_EQ(asked[0].caption, "Setup");
    EXPECT_EQ(asked[0].text,
              "Error creating registry key:\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
              "Uninstall\\Orvo File Management Utility\r\n\r\nAccess is denied.");
    // The folder is still there, so the failed store was neither replaced nor removed.
    EXPECT_TRUE(std::filesystem::is_directory(storeFile));
    // The rest of the installation is whole.
    EXPECT_TRUE(std::filesystem::exists(destination + "/Uninstall.ini"));
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST(InstallerTexts, ShortPathsAndDestinations) {
    EXPECT_EQ(setup::shortPathForDisplay("/opt/Orvo/Orvo"), "/opt/Orvo/Orvo");
    // A long path keeps its first three components and the file name, with ".." in place of the
    // middle folders. A short path comes back unchanged.
    EXPECT_EQ(setup::shortPathForDisplay("/home/someone/.local/opt/Orvo File Management Utility/doc/changes.txt"),
              "/home/someone/.local/../changes.txt");
    // Surrounding spaces and a trailing slash are dropped. A relative path is placed under the
    // given home, and "/" alone stays as it is.
    EXPECT_EQ(setup::normalisedDestination("  /opt/Orvo/ ", "/home/u"), "/opt/Orvo");
    EXPECT_EQ(setup::normalisedDestination("Apps/Orvo", "/home/u"), "/home/u/Apps/Orvo");
    EXPECT_EQ(setup::normalisedDestination("/", "/home/u"), "/");
}

}  // namespace
