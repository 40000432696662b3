// The uninstaller against real installations into a temporary home: what the
// log records goes, in reverse order, and the home is left as it was.
#include "setup/core/uninstaller.h"

#include "base/posixio.h"
#include "tests/setup/entriesfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using setup::RegistryRoot;
using setup::RegValue;
using testsupport::FakeStarter;
using testsupport::SyncJob;
using testsupport::TempDir;

// Everything under a folder: relative path -> kind, bytes or link target, and mode.
std::map<std::string, std::string> snapshot(const std::string& root) {
    // The map is ordered by relative path, so two snapshots compare equal only if the same entries
    // exist with the same modes, kinds and contents.
    std::map<std::string, std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = e.path().string();
        struct stat st{};
        ::lstat(path.c_str(), &st);
        // Mode bits are written in decimal: a file of mode 0644 holding "x" becomes "420 file x";
        // a folder of mode 0755 becomes "493 folder".
        std::string what = std::to_string(st.st_mode & 07777) + " ";
        if (S_ISLNK(st.st_mode)) what += "link " + std::filesystem::read_symlink(e.path()).string();
        else if (S_ISDIR(st.st_mode)) what += "folder";
        else what += "file " + TempDir::read(path);
        // Keys are relative to the root: for root "/t/home", the entry "/t/home/.profile" is
        // stored under ".profile".
        out[path.substr(root.size() + 1)] = what;
    }
    return out;
}

// A script that touches every section: shortcuts, file types, registry values, INI entries,
// environment variables, others and commands. Fields are separated by "*?", and <InstallDir> and
// <UserProfile> are filled in at installation.
const char* const kEverything =
    "[Shortcuts]\r\n"
    "0=<ProgramGroup>\\Orvo.lnk*?<InstallDir>\\Orvo*?File Manager*?*?*?*?0*?Normal\r\n"
    "1=<Desktop>\\Orvo.lnk*?<InstallDir>\\Orvo*?File Manager*?*?*?*?0*?Normal\r\n"
    "[Extensions]\r\n"
    "0=orvo*?<InstallDir>\\Orvo*?Orvo list*?*?0\r\n"
    "1=txt*?<InstallDir>\\Orvo*?Text*?*?0\r\n"
    "[Registry]\r\n"
    "0=HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Path*?REG_SZ*?<InstallDir>*?No*?Yes\r\n"
    "1=HKEY_CURRENT_USER\\Software\\Shared*?Orvo*?REG_DWORD*?1*?No*?Yes\r\n"
    "2=HKEY_LOCAL_MACHINE\\SOFTWARE\\Example*?Bytes*?REG_BINARY*?01 02*?No*?Yes\r\n"
    "[INI]\r\n"
    "0=<InstallDir>\\settings.ini*?Main*?Path*?<InstallDir>*?No*?Yes\r\n"
    "1=<UserProfile>\\existing.ini*?Orvo*?Path*?<InstallDir>*?No*?Yes\r\n"
    "2=<UserProfile>\\existing.ini*?Main*?Added*?new*?Yes*?Yes\r\n"
    "[Environments]\r\n"
    "0=ORVO_HOME*?<InstallDir>*?Overwrite*?Yes\r\n"
    "1=PATH*?<InstallDir>*?Append*?Yes\r\n"
    "[Others]\r\n"
    "0=FONT*?<InstallDir>\\orvo.ttf*?No\r\n"
    "1=WALLPAPER*?<InstallDir>\\orvo.ttf*?No\r\n"
    "2=DLL/ACTIVEX*?<InstallDir>\\Orvo*?No\r\n"
    "[Commands]\r\n"
    "0=<InstallDir>\\Orvo*?--stop*?Normal*?Before uninstallation*?Yes*?Any\r\n"
    "1=<InstallDir>\\Orvo*?--after*?Normal*?After uninstallation*?Yes*?Any\r\n";

class UninstallerTest : public ::testing::Test, public testsupport::EntriesFixture {
protected:
    // Each file written here is one the installation changes, so the tests can check that
    // uninstalling puts it back byte for byte. The value under Software\Shared is not the
    // product's, so the shared key must survive the product's value being removed from it.
    UninstallerTest() {
        // A home as a desktop leaves it, with files the installation changes.
        base::posixio::makePath(env.xdgDataHome);
        dir.write("home/.profile", "umask 022\n");
        dir.write("home/.config/mimeapps.list", "[Default Applications]\ntext/plain=gedit.desktop\n");
        dir.write("home/existing.ini", "[Main]\r\nReplaced=old\r\n");
        store.writeValue(RegistryRoot::CurrentUser, "Software\\Shared", "Other", RegValue::sz("theirs"));
    }
    // Loads the log the installation left in the destination folder, then runs the whole
    // uninstallation with the given prompts and command starter.
    setup::UninstallOutcome uninstall(base::Prompts& prompts, FakeStarter& commands) {
        setup::Uninstaller uninstaller(env, prompts, commands);
        uninstaller.load(destination + "/Uninstall.ini");
        return uninstaller.run();
    }
};

TEST_F(UninstallerTest, InstallThenUninstallLeavesTheHomeAsItWasApartFromTheUsersFile) {
    const auto before = snapshot(home);
    // The desktop's tools leave their caches, as the real ones do.
    starter.onTool = [&](const std::vector<std::string>& argv) {
        // The last argument is the absolute folder; cutting off the temp dir path and its slash
        // gives the relative path that dir.write expects.
        const std::string folder = argv.back().substr(dir.path().size() + 1);
        if (argv[0] == "update-mime-database") dir.write(folder + "/mime.cache", "cache");
        if (argv[0] == "update-desktop-database") dir.write(folder + "/mimeinfo.cache", "cache");
        if (argv[0] == "fc-cache") dir.write(folder + "/.uuid", "id");
    };
    SyncJob job;
    auto result = installWith(kEverything, job);
    ASSERT_FALSE(result.errors) << testing::PrintToString(job.fake.texts());
    ASSERT_NE(snapshot(home), before);
    // This file is not in the log, so uninstalling must keep it and report what it kept.
    dir.write(destination.substr(dir.path().size() + 1) + "/notes.txt", "mine");

    testsupport::FakePrompts prompts;
    FakeStarter commands;
    {
        setup::Uninstaller uninstaller(env, prompts, commands);
        uninstaller.load(destination + "/Uninstall.ini");
        // The uninstall command and the first message are read from the loaded log, before run is
        // called.
        EXPECT_EQ(uninstaller.uninstallCommand(), destination + "/Uninstall.exe");
        EXPECT_EQ(uninstaller.message(0), "Uninstall Orvo File Management Utility 3.70");
        const auto outcome = uninstaller.run();
        // The folder the user's file keeps, and the file, are listed.
        EXPECT_EQ(outcome.leftBehind, (std::vector<std::string>{destination, destination + "/notes.txt",
                                                                home + "/.local/opt"}));
    }
    // Nothing was changed after installation, so no question is asked.
    EXPECT_TRUE(prompts.asked().empty());

    auto after = snapshot(home);
    EXPECT_EQ(after.erase(".local/opt/Orvo/notes.txt"), 1u);
    EXPECT_EQ(after.erase(".local/opt/Orvo"), 1u);
    EXPECT_EQ(after.erase(".local/opt"), 1u);
    // With the three kept entries taken out, every other path, mode, content and link target
    // matches the home as it was before installation.
    EXPECT_EQ(after, before);

    // Commands before and after; the desktop's databases went with their folders.
    const std::string program = destination + "/Orvo";
    // Both commands are waited for and run in the install folder, the one marked before
    // uninstallation first.
    EXPECT_EQ(commands.calls, (std::vector<FakeStarter::Call>{{"wait", {program, "--stop"}, destination},
                                                              {"wait", {program, "--after"}, destination}}));
}

TEST_F(UninstallerTest, AnUpgradeInPlaceIsRemovedWithTheVersionBeforeIt) {
    const auto before = snapshot(home);
    SyncJob first;
    installWith("[INI]\r\n0=<UserProfile>\\existing.ini*?Orvo*?Version*?1*?Yes*?Yes\r\n", first);
    // The second version, into the same folder, adds a file in a folder of its own and changes the value.
    header += "2=<InstallDir>\\plugins\\extra.dat?0?Overwrite?Yes\r\n";
    // The INI value changes from 1 to 2, and extra.dat lands in a plugins folder that the first
    // version never had.
    const std::string second = buildPackage(header + "[INI]\r\n0=<UserProfile>\\existing.ini*?Orvo*?Version*?2*?Yes*?Yes\r\n",
                                            {{"Orvo", "#!/bin/sh\necho Orvo 2\n", 1588748990, 0755},
                                             {"orvo.ttf", "still not a font", 1588748990, 0644},
                                             {"extra.dat", "extra", 1588748990, 0644}});
    auto session = startSession(second);
    setup::InstallEntries entries(services());
    setup::InstallChoices locked;
    // destinationLocked keeps the second installation in the same folder, so one log has to cover
    // both versions.
    locked.destinationLocked = true;
    SyncJob job;
    EXPECT_FALSE(setup::RunInstallation(*session, locked, view, job, &entries).errors);
    session->finish();
    // The second version replaced the value in place; it did not add another section.
    EXPECT_EQ(TempDir::read(home + "/existing.ini"), "[Main]\r\nReplaced=old\r\n\r\n[Orvo]\r\nVersion=2\r\n");

    testsupport::FakePrompts prompts;
    FakeStarter commands;
    // One uninstallation removes what both versions added, the new plugins folder included, and
    // gives existing.ini back as it was before the first one.
    EXPECT_TRUE(uninstall(prompts, commands).leftBehind.empty());
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(snapshot(home), before);
}

TEST_F(UninstallerTest, KeysEveryRegistryHasStayWithWhatOtherProductsKeepThere) {
    // A fresh store: the first product's entries find none of the levels above them written yet.
    std::filesystem::remove_all(env.xdgConfigHome + "/setup-registry");
    SyncJob job;
    installWith("[Registry]\r\n"
                "0=HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run*?Orvo*?REG_SZ*?x*?No*?Yes\r\n"
                "1=HKEY_CURRENT_USER\\Software\\Orvo*?Dir*?REG_SZ*?<InstallDir>*?No*?Yes\r\n",
                job);
    // The log records each key the installation created, in creation order: the two keys of the
    // entries, then the product's uninstall key.
    EXPECT_EQ(log().sectionValues("RegistryKeys"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"0", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"},
                  {"1", "HKEY_CURRENT_USER\\Software\\Orvo"},
                  {"2", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo File "
                        "Management Utility"}}));
    // Another product installed afterwards.
    const std::string other = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other";
    // These are written after installation, so the log knows nothing of them, yet they sit beside
    // or below keys the product created.
    store.writeValue(RegistryRoot::LocalMachine, other, "DisplayName", RegValue::sz("Other 1.0"));
    store.writeValue(RegistryRoot::CurrentUser, "Software\\Other", "Dir", RegValue::sz("/opt/other"));

    testsupport::FakePrompts prompts;
    FakeStarter commands;
    uninstall(prompts, commands);
    EXPECT_FALSE(store.keyExists(RegistryRoot::CurrentUser, "Software\\Orvo"));
    // The Run key was created only by this installation, so it goes. The other product's values,
    // in sibling keys, stay.
    EXPECT_FALSE(store.keyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"));
    EXPECT_TRUE(store.readValue(RegistryRoot::LocalMachine, other, "DisplayName"));
    EXPECT_TRUE(store.readValue(RegistryRoot::CurrentUser, "Software\\Other", "Dir"));
}

TEST_F(UninstallerTest, AStoreThatIsNotThereIsNotMade) {
    // 15 is the length of "ShowAddRemove=1", so only that setting is flipped to 0.
    header.replace(header.find("ShowAddRemove=1"), 15, "ShowAddRemove=0");
    SyncJob job;
    installWith("", job);
    ASSERT_FALSE(std::filesystem::exists(env.xdgDataHome + "/setup-registry"));
    testsupport::FakePrompts prompts;
    FakeStarter commands;
    EXPECT_TRUE(uninstall(prompts, commands).leftBehind.empty());
    // Uninstalling must not create the store just to look for entries in it.
    EXPECT_FALSE(std::filesystem::exists(env.xdgDataHome + "/setup-registry"));
}

TEST_F(UninstallerTest, AFileChangedSinceInstallationGoesOnlyWhenTheUserAgrees) {
    // Each pass removes the home and recreates its temp and data folders, so the second answer
    // starts from a clean installation.
    for (bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        std::filesystem::remove_all(home);
        base::posixio::makePath(env.tempFolder);
        base::posixio::makePath(env.xdgDataHome);
        SyncJob job;
        installWith("", job);
        const std::string program = destination + "/Orvo";
        // The installed program is overwritten, so it no longer matches what the installation
        // recorded.
        dir.write(program.substr(dir.path().size() + 1), "#!/bin/sh\necho patched\n");

        testsupport::FakePrompts prompts;
        prompts.script(agree);
        FakeStarter commands;
        const auto outcome = uninstall(prompts, commands);
        const auto asked = prompts.asked();
        // Exactly one yes/no question is asked, captioned with the uninstall message and naming
        // the changed file.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, "yesNo");
        EXPECT_EQ(asked[0].caption, "Uninstall Orvo File Management Utility 3.70");
        EXPECT_EQ(asked[0].text, "The file \"" + program +
                                     "\" has changed since it was installed.\n\nDo you want to remove it anyway?");
        EXPECT_EQ(std::filesystem::exists(program), !agree);
        if (agree) {
            EXPECT_TRUE(outcome.leftBehind.empty()) << testing::PrintToString(outcome.leftBehind);
            EXPECT_FALSE(std::filesystem::exists(destination));
        } else {
            // When the user declines, the file is kept, and with it the install folder and its
            // parent; the file is listed first.
            EXPECT_EQ(outcome.leftBehind,
                      (std::vector<std::string>{program, destination, home + "/.local/opt"}));
        }
        // The uninstall entry goes either way.
        EXPECT_FALSE(store.keyExists(RegistryRoot::LocalMachine,
                                     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo File Management Utility"));
    }
}

// PATH had an appended segment and KEEP an overwritten value; both are changed again after
// installation.
TEST_F(UninstallerTest, ValuesChangedSinceInstallationAreGivenBackOnlyWhereStillOurs) {
    const std::string key = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
    store.writeValue(RegistryRoot::LocalMachine, key, "PATH", RegValue::sz("/usr/bin"));
    store.writeValue(RegistryRoot::LocalMachine, key, "KEEP", RegValue::sz("k"));
    SyncJob job;
    installWith("[Environments]\r\n0=PATH*?/opt/orvo*?Append*?Yes\r\n1=KEEP*?mine*?Overwrite*?Yes\r\n"
                "[Extensions]\r\n0=txt*?<InstallDir>\\Orvo*?Text*?*?0\r\n",
                job);
    // Later, something else appends to PATH and the user picks another text editor.
    store.writeValue(RegistryRoot::LocalMachine, key, "PATH", RegValue::sz("/usr/bin;/opt/orvo;/opt/other"));
    dir.write("home/.config/mimeapps.list", "[Default Applications]\ntext/plain=kate.desktop\n");

    testsupport::FakePrompts prompts;
    FakeStarter commands;
    uninstall(prompts, commands);
    auto text = [&](const char* name) {
        auto v = store.readValue(RegistryRoot::LocalMachine, key, name);
        return v ? v->text : std::string("<none>");
    };
    // Only the segment this installation appended is cut out: "/usr/bin;" + its segment +
    // ";/opt/other" becomes "/usr/bin;/opt/other", and the later addition stays.
    EXPECT_EQ(text("PATH"), "/usr/bin;/opt/other");
    // KEEP gets back the "k" that was there before it was overwritten.
    EXPECT_EQ(text("KEEP"), "k");
    // The user's later choice of default text editor stays; the earlier value is not written back
    // over it.
    EXPECT_EQ(TempDir::read(home + "/.config/mimeapps.list"), "[Default Applications]\ntext/plain=kate.desktop\n");
}

}  // namespace
