// The checks before the first page, against a made-up system: refusals and
// their messages, prerequisites installed on the spot and checked again, and
// an earlier version removed by its own uninstaller or installed over.
#include "setup/core/startupchecks.h"

#include "setup/core/installer.h"
#include "setup/core/prerequisites.h"
#include "setup/core/registrystore.h"
#include "tests/setup/fakeprobe.h"
#include "tests/setup/installfixture.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

using setup::RegistryRoot;
using setup::RegistryStore;
using setup::RegValue;
using setup::SetupAborted;
using testsupport::FakePrompts;
using testsupport::FakeProbe;
using testsupport::TempDir;

// Every seed and check below uses the LocalMachine root.
const RegistryRoot kMachine = RegistryRoot::LocalMachine;
// The common prefix of the install-flag keys used by the level checks and the prerequisite cases.
const std::string kNdp = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";
// The caption expected on every question and message, built from AppName and AppVersion.
const std::string kCaption = "Setup - Orvo 3.70";

using Seed = std::function<void(RegistryStore&)>;

// Seeds a DWORD Install=1 under key, plus a text Version value when version is not empty.
Seed installFlag(const std::string& key, const std::string& version = "") {
    return [=](RegistryStore& s) {
        s.writeValue(kMachine, key, "Install", RegValue::fromDword(1));
        if (!version.empty()) s.writeValue(kMachine, key, "Version", RegValue::sz(version));
    };
}
Seed text(const std::string& key, const std::string& name, const std::string& value) {
    return [=](RegistryStore& s) { s.writeValue(kMachine, key, name, RegValue::sz(value)); };
}
// Creates parent even when subKeys is empty, then one empty subkey for each name.
Seed keys(const std::string& parent, std::vector<std::string> subKeys) {
    return [=](RegistryStore& s) {
        s.createKey(kMachine, parent);
        for (const std::string& k : subKeys) s.createKey(kMachine, parent + "\\" + k);
    };
}
// Applies the seeds in order. An empty list changes nothing.
Seed all(std::vector<Seed> seeds) {
    return [=](RegistryStore& s) {
        for (const Seed& seed : seeds) seed(s);
    };
}

class StartupChecksTest : public ::testing::Test, public testsupport::InstallFixture {
protected:
    // A session whose [Setup] holds the product's name and `setupKeys`, then `more` sections.
    setup::SetupSession& start(const std::string& setupKeys, const std::string& more = "",
                               const std::vector<testsupport::PackedSource>& sources = {}) {
        // Removing the store folder gives each session an empty registry, so a case sees nothing
        // from the one before.
        std::filesystem::remove_all(env.xdgDataHome + "/setup-registry");  // a store of its own
        session_ = startSession(
            buildPackage("[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\n" + setupKeys + more, sources));
        // The fake probe reads and writes the new session's registry, so a fresh probe comes with
        // every start.
        probe_ = std::make_unique<FakeProbe>(session_->registry());
        return *session_;
    }
    void TearDown() override {
        // Loops already call finish per case; this covers a test that ends or fails early.
        if (session_) session_->finish();
    }
    FakeProbe& probe() { return *probe_; }
    RegistryStore& store() { return session_->registry(); }

    // CheckSystem; true when it ended the setup.
    bool checkSystem(FakePrompts& prompts) {
        try {
            // A check that refuses or is cancelled throws SetupAborted; returning normally means
            // the setup may go on.
            setup::StartupChecks(*session_, *probe_, prompts).CheckSystem();
            return false;
        } catch (const SetupAborted&) {
            return true;
        }
    }

    // An installer or uninstaller: a shell script that writes its arguments, one a line, to `record`.
    std::string program(const std::string& rel, const std::string& record, const std::string& more = "") {
        // The script prints each of its arguments on its own line into record, then runs `more`.
        // record is single-quoted in the script.
        const std::string path = dir.write(rel, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n" + more);
        ::chmod(path.c_str(), 0755);
        return path;
    }

    std::unique_ptr<setup::SetupSession> session_;
    std::unique_ptr<FakeProbe> probe_;
};

struct RefusalCase {
    const char* label;
    std::string setupKeys;
    std::function<void(FakeProbe&)> system;
    // The single warning expected, built from the refusal text and the shared "cannot continue"
    // tail.
    std::string message;  // "" when every check passes
};

TEST_F(StartupChecksTest, SystemChecksRefuseWithTheirMessages) {
    const std::string cannot = "\r\n\r\nInstallation cannot continue.";
    // With no probe changes, the checks pass even when every system flag is set to 1. Turning off
    // WinUnknow refuses the default fake system, while turning off only Win9x, WinNT and Win2000
    // does not. Each refusal message lists the systems still allowed.
    const std::vector<RefusalCase> cases = {
        {"nothing asked for", "", [](FakeProbe&) {}, ""},
        {"all asked for and present", "x64=1\r\nAdmin=1\r\nInternet=1\r\n", [](FakeProbe&) {}, ""},
        {"a 32-bit system", "x64=1\r\n", [](FakeProbe& p) { p.sixtyFour = false; },
         "This installation requires a 64-bit version of Windows." + cannot},
        {"a named system the script turns off", "WinXP=0\r\n", [](FakeProbe& p) { p.name = "WinXP"; },
         "This installation requires Windows 95/98/ME/NT/2000/Server 2003/Vista/7/8." + cannot},
        {"this system passes unless the script names it", "Win9x=0\r\nWinNT=0\r\nWin2000=0\r\n", [](FakeProbe&) {},
         ""},
        {"this system named and turned off", "WinUnknow=0\r\nWin9x=0\r\nWinNT=0\r\nWin2000=0\r\n",
         [](FakeProbe&) {}, "This installation requires Windows XP/Server 2003/Vista/7/8." + cannot},
        {"not an administrator", "Admin=1\r\n", [](FakeProbe& p) { p.admin = false; },
         "This installation requires Administrator Privileges." + cannot},
        {"offline", "Internet=1\r\n", [](FakeProbe& p) { p.online = false; },
         "This installation requires an Active Internet Connection." + cannot},
        {"offline but not asked", "Internet=0\r\n", [](FakeProbe& p) { p.online = false; }, ""},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        start(c.setupKeys);
        c.system(probe());
        FakePrompts prompts;
        EXPECT_EQ(checkSystem(prompts), !c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(prompts.asked().empty());
        } else {
            EXPECT_EQ(prompts.asked(), (std::vector<FakePrompts::Asked>{{"warning", kCaption, c.message}}));
        }
        // One pass of the checks pauses 50 ms in all, whether it passes or refuses.
        EXPECT_EQ(probe().pausedMs, 50);
        session_->finish();
    }
}

TEST_F(StartupChecksTest, ARunningProgramIsAskedAboutUntilItEndsOrTheUserCancels) {
    const std::string keys = "CloseApp=1\r\nCloseAppFile=<InstallDir>\\orvo\r\nCloseAppText=Orvo <AppVersion>\r\n"
                             "InstallationPath=/opt/Orvo\r\n";
    // The quoted name is CloseAppText with <AppVersion> expanded.
    const std::string question =
        "Please close the following application, then click Retry to continue, or Cancel to exit:\r\n\r\n"
        "\"Orvo 3.70\"";
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry after closing it" : "cancel");
        start(keys);
        // The running path equals CloseAppFile with <InstallDir> expanded from InstallationPath.
        probe().running = {"/opt/Orvo/orvo"};
        bool aborted;
        {
            // The user closes the program while the question is open.
            struct Closer : FakePrompts {
                FakeProbe* p;
                // Closes the program before answering, as a user would while the question is open.
                bool retryCancel(const std::string& c, const std::string& t) override {
                    p->running.clear();
                    return FakePrompts::retryCancel(c, t);
                }
            } closing;
            closing.p = &probe();
            // The single scripted answer: Retry when retry is true, Cancel otherwise.
            closing.script(retry);
            aborted = checkSystem(closing);
            // Only one question in both branches: after Retry the program is no longer running,
            // and Cancel ends the setup.
            ASSERT_EQ(closing.asked().size(), 1u);
            EXPECT_EQ(closing.asked()[0], (FakePrompts::Asked{"retryCancel", kCaption, question}));
        }
        EXPECT_EQ(aborted, !retry);
        // A retry runs the whole check pass again, which doubles the pause from 50 to 100 ms.
        EXPECT_EQ(probe().pausedMs, retry ? 100 : 50) << "a retry checks everything again";
        session_->finish();
    }
}

// One product a package can require: what the store holds while it is
// missing, what its installer records, and the question.
struct PrerequisiteCase {
    const char* label;
    std::string setupKeys;  // without the installer's key
    const char* linkKey;
    Seed missing, installed;
    std::string question;
};

// In each case the missing seed holds a version below the one the script asks for, and the
// installed seed one that meets it. The question names the required version as the script's number
// maps to it, followed by the shared tail in more.
std::vector<PrerequisiteCase> prerequisiteCases() {
    const std::string acrobat = "SOFTWARE\\Adobe\\Acrobat Reader";
    const std::string java = "SOFTWARE\\JavaSoft\\Java Runtime Environment";
    const std::string compact = "SOFTWARE\\Microsoft\\Microsoft SQL Server Compact Edition\\";
    const std::string express = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\SQLEXPRESS\\MSSQLServer\\CurrentVersion";
    const std::string more = " or higher\r\nto be installed on your computer.\r\nInstallation cannot continue.\r\n\r\n"
                             "Would you like to install it now?";
    return {
        {".NET Framework", "dotNET=1\r\ndotNETVersion=8\r\n", "LinkDN", installFlag(kNdp + "v4\\Client", "4.0.30319"),
         installFlag(kNdp + "v4\\Full", "4.0.30319"), "This installation requires .NET Framework 4.0 Full" + more},
        {"Internet Explorer", "IE=1\r\nIEVersion=9.0\r\n", "LinkIE",
         text("SOFTWARE\\Microsoft\\Internet Explorer", "Version", "8.0.7601.17514"),
         text("SOFTWARE\\Microsoft\\Internet Explorer", "Version", "9.10.9200.16384"),
         "This installation requires Internet Explorer 9.0" + more},
        {"Acrobat Reader", "AR=1\r\nARVersion=X (10.0)\r\n", "LinkAR", keys(acrobat, {"9.4", "8.0", "Language"}),
         keys(acrobat, {"10.0"}), "This installation requires Acrobat Reader X (10.0)" + more},
        {"Java", "Java=1\r\nJavaVersion=1.8\r\n", "LinkJR", keys(java, {"1.7", "1.6.0_45"}),
         keys(java, {"1.8.0_201"}), "This installation requires Java (JRE) 1.8" + more},
        {"SQL Server Compact", "SQL=1\r\nSQLVersion=3\r\n", "LinkSQL",
         all({text(compact + "v3.5\\ENU", "DesktopRuntimeVersion", "3.5.8080.0"),
              text(compact + "v3.5\\ENU", "DesktopRuntimeServicePackLevel", "2")}),
         text(compact + "v4.0\\ENU", "DesktopRuntimeVersion", "4.0.8876.1"),
         "This installation requires SQL Server Compact 4.0" + more},
        {"SQL Server Express", "SQLE=1\r\nSQLEVersion=5\r\n", "LinkSQLE", text(express, "CurrentVersion", "9.00.4035"),
         text(express, "CurrentVersion", "10.0"), "This installation requires SQL Server Express 2008" + more},
    };
}

TEST_F(StartupChecksTest, AMissingPrerequisiteIsInstalledAndCheckedAgain) {
    for (const PrerequisiteCase& c : prerequisiteCases()) {
        SCOPED_TRACE(c.label);
        const std::string record = dir.file("installer-arguments");
        const std::string installer = program("installer.sh", record);
        // The link names the installer and its arguments. <TempDir> is expanded, and the quotes
        // around the folder are removed when the link is split into arguments, as the record read
        // back shows.
        start(c.setupKeys + c.linkKey + "=" + installer + " /quiet /dir=\"<TempDir>\"\r\n");
        c.missing(store());
        // In place of a real install, the probe runs the installer and then seeds the store as if
        // it had installed the product, so the second check finds it.
        probe().onRun = [&](const std::vector<std::string>& argv) {
            EXPECT_EQ(testsupport::run(argv).exitCode, 0);
            c.installed(store());
        };
        FakePrompts prompts;
        prompts.script(true);
        // The Yes answer runs the installer once, and the check after it passes.
        EXPECT_FALSE(checkSystem(prompts));
        EXPECT_EQ(prompts.asked(), (std::vector<FakePrompts::Asked>{{"yesNo", kCaption, c.question}}));
        ASSERT_EQ(probe().ran.size(), 1u);
        EXPECT_EQ(TempDir::read(record), "/quiet\n/dir=" + env.tempFolder + "\n");
        // Two check passes: before the installer and after it.
        EXPECT_EQ(probe().pausedMs, 100);
        session_->finish();
    }
}

struct RefusedInstallerCase {
    const char* label;
    std::string link;  // "" = the local installer, which installs nothing
    std::vector<bool> answers;
    size_t runs;
    std::vector<std::string> kinds;  // of the questions and messages, in order
    size_t opened;
};

TEST_F(StartupChecksTest, APrerequisiteNotInstalledEndsTheSetup) {
    // With No, nothing runs or opens. An https link is opened after the warning and is never run.
    // The local script installs nothing, so the question comes again and No ends the setup. A link
    // whose program does not exist is opened like an address.
    const std::vector<RefusedInstallerCase> cases = {
        {"No", "https://example.org/dotnet", {false}, 0, {"yesNo"}, 0},
        {"an address opens after a warning and the setup ends", "https://example.org/dotnet", {true}, 0,
         {"yesNo", "warning"}, 1},
        {"an installer that did not install asks again", "", {true, false}, 1, {"yesNo", "yesNo"}, 0},
        {"an installer that is not there counts as an address", "/nonexistent/setup.sh /q", {true}, 0,
         {"yesNo", "warning"}, 1},
    };
    for (const RefusedInstallerCase& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty link stands for the local script, which records its arguments and changes
        // nothing.
        const std::string link = c.link.empty() ? program("installer.sh", dir.file("args")) : c.link;
        // Version 2 on an empty store is always missing, so every case begins with the question.
        start("dotNET=1\r\ndotNETVersion=2\r\nLinkDN=" + link + "\r\n");
        FakePrompts prompts;
        for (bool a : c.answers) prompts.script(a);
        EXPECT_TRUE(checkSystem(prompts));
        std::vector<std::string> kinds;
        for (const auto& a : prompts.asked()) kinds.push_back(a.kind);
        EXPECT_EQ(kinds, c.kinds);
        if (kinds.size() == 2 && kinds[1] == "warning")
            EXPECT_EQ(prompts.asked()[1].text, "Please restart this setup program after installing prerequisite.");
        EXPECT_EQ(probe().ran.size(), c.runs);
        ASSERT_EQ(probe().opened.size(), c.opened);
        // The opened target is the link cut before its first " /", so arguments are dropped, with
        // an empty second element.
        if (c.opened) EXPECT_EQ(probe().opened[0], (std::pair<std::string, std::string>{c.link.substr(0, c.link.find(" /")), ""}));
        session_->finish();
    }
}

struct ConditionCase {
    const char* label;
    std::string condition, path, text;
    bool missing;
};

TEST_F(StartupChecksTest, CustomConditions) {
    start("");
    const std::string file = dir.write("present/file.txt", "x");
    const std::string folder = dir.file("present");
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Example\\Runtime";
    // Version is text "2.5.1" and Build is DWORD 1234. The CONTENTS cases expect a substring match
    // on the value's text, numbers included: "23" is found in "1234".
    store().writeValue(kMachine, "SOFTWARE\\Example\\Runtime", "Version", RegValue::sz("2.5.1"));
    store().writeValue(kMachine, "SOFTWARE\\Example\\Runtime", "Build", RegValue::fromDword(1234));
    // missing is true when the named condition holds. A folder never counts as a file, but a file
    // does count as "folder doesn't exist". A key under HKEY_CURRENT_USER does not see
    // LocalMachine values. A missing value fails both CONTENTS and DOESN'T CONTENT. An unknown
    // condition never holds.
    const std::vector<ConditionCase> cases = {
        {"file exists, present", "FILE EXISTS", file, "", true},
        {"file exists, a folder is no file", "FILE EXISTS", folder, "", false},
        {"file doesn't exist, absent", "FILE DOESN'T EXIST", folder + "/none", "", true},
        {"file doesn't exist, present", "FILE DOESN'T EXIST", file, "", false},
        {"folder exists", "FOLDER EXISTS", folder, "", true},
        {"folder doesn't exist, absent", "FOLDER DOESN'T EXIST", folder + "/none", "", true},
        {"folder doesn't exist, a file is no folder", "FOLDER DOESN'T EXIST", file, "", true},
        {"key exists", "REGISTRY KEY EXISTS", key, "", true},
        {"key exists, in another root", "REGISTRY KEY EXISTS", "HKEY_CURRENT_USER\\SOFTWARE\\Example\\Runtime", "",
         false},
        {"key doesn't exist", "REGISTRY KEY DOESN'T EXIST", key + "\\Missing", "", true},
        {"value exists", "REGISTRY VALUE EXISTS", key + "\\Version", "", true},
        {"value exists, other name", "REGISTRY VALUE EXISTS", key + "\\Edition", "", false},
        {"value doesn't exist, key missing", "REGISTRY VALUE DOESN'T EXIST", key + "X\\Version", "", true},
        {"value doesn't exist, present", "REGISTRY VALUE DOESN'T EXIST", key + "\\Version", "", false},
        {"value contents", "REGISTRY VALUE CONTENTS", key + "\\Version", "2.5", true},
        {"value contents, number as text", "REGISTRY VALUE CONTENTS", key + "\\Build", "23", true},
        {"value contents, other text", "REGISTRY VALUE CONTENTS", key + "\\Version", "3.0", false},
        {"value contents, no value", "REGISTRY VALUE CONTENTS", key + "\\Edition", "", false},
        {"value doesn't content", "REGISTRY VALUE DOESN'T CONTENT", key + "\\Version", "3.0", true},
        {"value doesn't content, contains it", "REGISTRY VALUE DOESN'T CONTENT", key + "\\Version", "2.5", false},
        {"value doesn't content, no value", "REGISTRY VALUE DOESN'T CONTENT", key + "\\Edition", "3.0", false},
        {"an unknown condition", "FILE IS NEW", file, "", false},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(setup::prerequisiteMissing(c.condition, c.path, c.text, store()), c.missing);
    }
}

struct CustomEntryCase {
    const char* label;
    std::string platform;
    bool sixtyFour;
    bool asked;
};

TEST_F(StartupChecksTest, CustomPrerequisitesAskWithTheirNameOnTheirPlatform) {
    const std::vector<CustomEntryCase> cases = {
        {"any platform", "Any", true, true},
        {"64-bit entry on a 64-bit system", "x64", true, true},
        {"64-bit entry on a 32-bit system", "X64", false, false},
        {"32-bit entry on a 64-bit system", "X86", true, false},
        {"32-bit entry on a 32-bit system", "x86", false, true},
    };
    for (const CustomEntryCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The entry's fields are separated by "*?": a name with <AppName>, a link, a platform, a
        // condition in mixed case, and a path under <TempDir> that does not exist, so the
        // condition always holds.
        start("", "[Prerequisites]\r\n0=<AppName> Runtime*?https://example.org/runtime*?" + c.platform +
                      "*?Folder doesn't exist*?<TempDir>/runtime\r\n");
        // The cases expect the platform to match without regard to case. "Any" fits both systems,
        // and a checked entry that answers No ends the setup.
        probe().sixtyFour = c.sixtyFour;
        FakePrompts prompts;
        if (c.asked) prompts.script(false);
        EXPECT_EQ(checkSystem(prompts), c.asked);
        if (c.asked) {
            EXPECT_EQ(prompts.asked(),
                      (std::vector<FakePrompts::Asked>{
                          {"yesNo", kCaption,
                           "This installation requires \"Orvo Runtime\" to be installed on your computer.\r\n"
                           "Installation cannot continue.\r\n\r\nWould you like to install it now?"}}));
        } else {
            EXPECT_TRUE(prompts.asked().empty());
        }
        session_->finish();
    }
}

struct LevelCase {
    const char* label;
    Seed seed;
    int dotNet;
};

TEST_F(StartupChecksTest, DotNetLevels) {
    // The cases expect these levels: -1 for nothing, 0 for the v1.0 policy key, 2 for v2.0, and -1
    // for v3.0 without v2.0. The full v3.5 chain gives 4, 6 with SP=1, and 5 when the
    // client-profile flag is also set. The v4 Client key gives 7 and v4 Full with 4.5.50709 gives
    // 9. An Install flag stored as text instead of a DWORD counts for nothing.
    const std::vector<LevelCase> cases = {
        {"nothing", all({}), -1},
        {"1.0 policy key", keys("SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v1.0", {}), 0},
        {"2.0", installFlag(kNdp + "v2.0.50727"), 2},
        {"3.0 without 2.0 counts for nothing", installFlag(kNdp + "v3.0"), -1},
        {"3.5 on 3.0 on 2.0", all({installFlag(kNdp + "v2.0.50727"), installFlag(kNdp + "v3.0"), installFlag(kNdp + "v3.5")}), 4},
        {"3.5 SP1", all({installFlag(kNdp + "v2.0.50727"), installFlag(kNdp + "v3.0"), installFlag(kNdp + "v3.5"),
                         [](RegistryStore& s) { s.writeValue(kMachine, kNdp + "v3.5", "SP", RegValue::fromDword(1)); }}),
         6},
        {"3.5 SP1 with the client profile",
         all({installFlag(kNdp + "v2.0.50727"), installFlag(kNdp + "v3.0"), installFlag(kNdp + "v3.5"),
              [](RegistryStore& s) { s.writeValue(kMachine, kNdp + "v3.5", "SP", RegValue::fromDword(1)); },
              installFlag("SOFTWARE\\Microsoft\\NET Framework Setup\\DotNetClient\\v3.5")}),
         5},
        {"4.0 client", installFlag(kNdp + "v4\\Client", "4.0.30319"), 7},
        {"4.5 full", installFlag(kNdp + "v4\\Full", "4.5.50709"), 9},
        {"install flag as text counts for nothing", text(kNdp + "v2.0.50727", "Install", "1"), -1},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.label);
        start("");
        c.seed(store());
        EXPECT_EQ(setup::dotNetLevel(store()), c.dotNet);
        session_->finish();
    }
}

TEST_F(StartupChecksTest, InstalledVersionsRead) {
    start("");
    // On an empty store the readers return "", "5.0", "1.0" and -1 for the two SQL levels.
    EXPECT_EQ(setup::internetExplorerVersion(store()), "");
    EXPECT_EQ(setup::acrobatReaderVersion(store()), "5.0");
    EXPECT_EQ(setup::javaVersion(store()), "1.0");
    EXPECT_EQ(setup::sqlCompactLevel(store()), -1);
    EXPECT_EQ(setup::sqlExpressLevel(store()), -1);
    keys("SOFTWARE\\Adobe\\Acrobat Reader", {"Language"})(store());
    keys("SOFTWARE\\JavaSoft\\Java Runtime Environment", {"Java", "1"})(store());
    // Subkeys that are not version numbers give "0.0" instead of the empty-store defaults.
    EXPECT_EQ(setup::acrobatReaderVersion(store()), "0.0");
    EXPECT_EQ(setup::javaVersion(store()), "0.0");
    keys("SOFTWARE\\Adobe\\Acrobat Reader", {"9.4", "11.25", "10.1"})(store());
    keys("SOFTWARE\\JavaSoft\\Java Runtime Environment", {"1.6.0_45", "1.8", "1.7.0"})(store());
    // Among numeric subkeys the highest wins as a number, so "11.25" beats "10.1" and "9.4", and
    // it comes back as "11.2".
    EXPECT_EQ(setup::acrobatReaderVersion(store()), "11.2");
    EXPECT_EQ(setup::javaVersion(store()), "1.8");
    const std::string client = "SOFTWARE\\Microsoft\\Microsoft SQL Server Native Client 10.0\\CurrentVersion";
    text(client, "Version", "10.50")(store());
    text("SOFTWARE\\Microsoft\\Microsoft SQL Server\\90\\Tools\\ClientSetup\\CurrentVersion", "CurrentVersion",
         "9.00.2047")(store());
    // Both keys written above match, and the one checked last decides the level.
    EXPECT_EQ(setup::sqlExpressLevel(store()), 7) << "the last match wins";
    EXPECT_EQ(setup::sqlExpressLevelName(7), "2008 R2");
    // A level without a name gives an empty name.
    EXPECT_EQ(setup::sqlCompactLevelName(4), "");
}

const std::string kEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo";

struct NoPreviousCase {
    const char* label;
    std::string setupKeys;
    // "" writes no entry; "<uninstaller>" is replaced by a script that exists.
    std::string uninstallString;  // "" = no entry; "<uninstaller>" = one that exists
    bool refused;
};

TEST_F(StartupChecksTest, WithoutAnInstalledVersion) {
    // Without DisableUpdate=0 the script only allows an update, so no earlier version means a
    // refusal. An UninstallString that names a missing file or a folder counts as no entry.
    // UpgradeMode=1 skips the search and asks nothing, even with a valid entry.
    const std::vector<NoPreviousCase> cases = {
        {"only an update may run", "", "", true},
        {"a first installation may run", "DisableUpdate=0\r\n", "", false},
        {"an entry whose uninstaller is gone counts as none", "", "/nonexistent/Uninstall", true},
        {"an entry naming a folder counts as none", "", "/tmp", true},
        {"no search for an earlier version", "UpgradeMode=1\r\n", "<uninstaller>", false},
    };
    const std::string uninstaller = program("old/Uninstall", dir.file("args"));
    for (const NoPreviousCase& c : cases) {
        SCOPED_TRACE(c.label);
        start(c.setupKeys);
        const std::string entry = c.uninstallString == "<uninstaller>" ? uninstaller : c.uninstallString;
        if (!entry.empty()) store().writeValue(kMachine, kEntry, "UninstallString", RegValue::sz(entry));
        FakePrompts prompts;
        bool refused = false;
        try {
            EXPECT_FALSE(setup::StartupChecks(*session_, probe(), prompts).FindPreviousVersion());
        } catch (const SetupAborted&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused);
        if (c.refused) {
            EXPECT_EQ(prompts.asked(), (std::vector<FakePrompts::Asked>{
                                           {"warning", kCaption,
                                            "Orvo is not found on your computer.\r\n\r\nUpdate cannot continue."}}));
        } else {
            EXPECT_TRUE(prompts.asked().empty());
        }
        // No case runs anything; the uninstaller script is never started.
        EXPECT_TRUE(probe().ran.empty());
        session_->finish();
    }
}

const std::string kUninstallQuestion = "Orvo is already installed on your computer.\r\n\r\nThis application must be "
                                       "uninstalled before installation.\r\n\r\nWould you like to continue?";

TEST_F(StartupChecksTest, APreviousVersionIsRemovedByItsUninstallerBeforeTheNewOneInstalls) {
    // The earlier version: a file and an uninstaller that removes the folder, itself included.
    const std::string rel = destination.substr(dir.path().size() + 1);
    dir.write(rel + "/old.txt", "3.60");
    const std::string record = dir.file("uninstaller-arguments");
    // The uninstaller removes the whole destination folder, itself included.
    const std::string uninstaller = program(rel + "/Uninstall", record, "rm -rf '" + destination + "'\n");
    start("DisableUpdate=0\r\nInstallationPath=<ProgramFiles>\\Orvo\r\nUninstall=1\r\nShowAddRemove=1\r\n",
          "[Files]\r\n0=<InstallDir>\\new.txt?0?Overwrite?Yes\r\n", {{"new.txt", "3.70", 1588748890, 0644}});
    // Its entry names the uninstaller with arguments that a shell would take apart.
    store().writeValue(kMachine, kEntry, "UninstallString",
                       RegValue::sz("\"" + uninstaller + "\" --quiet \"$HOME; rm -rf /tmp\""));
    // The uninstaller really runs, so the folder is gone before the check continues.
    probe().onRun = [](const std::vector<std::string>& argv) { EXPECT_EQ(testsupport::run(argv).exitCode, 0); };
    FakePrompts prompts;
    prompts.script(true);
    EXPECT_FALSE(setup::StartupChecks(*session_, probe(), prompts).FindPreviousVersion());
    EXPECT_EQ(prompts.asked(), (std::vector<FakePrompts::Asked>{{"yesNo", kCaption, kUninstallQuestion}}));
    EXPECT_EQ(probe().ran, (std::vector<std::vector<std::string>>{{uninstaller, "--quiet", "$HOME; rm -rf /tmp"}}));
    EXPECT_EQ(TempDir::read(record), "--quiet\n$HOME; rm -rf /tmp\n");
    // Waiting after the uninstaller adds up to 300 ms in pauses.
    EXPECT_EQ(probe().pausedMs, 300);
    EXPECT_FALSE(std::filesystem::exists(destination));

    testsupport::SyncJob job;
    // The installation that follows puts the new file into the emptied folder and rewrites the
    // uninstall entry to point at the new uninstaller.
    EXPECT_FALSE(setup::RunInstallation(*session_, {}, view, job).errors);
    EXPECT_EQ(TempDir::read(destination + "/new.txt"), "3.70");
    EXPECT_FALSE(std::filesystem::exists(destination + "/old.txt"));
    EXPECT_EQ(store().readValue(kMachine, kEntry, "UninstallString")->text, destination + "/Uninstall.exe");
}

// This uninstaller removes nothing, so the product is still installed afterwards. The question
// comes again, and the second answer, No, ends the setup.
TEST_F(StartupChecksTest, AnUninstallerThatLeavesTheProductAsksAgain) {
    const std::string uninstaller = program("old/Uninstall", dir.file("args"));
    start("");
    store().writeValue(kMachine, kEntry, "UninstallString", RegValue::sz(uninstaller));
    FakePrompts prompts;
    prompts.script(true);
    prompts.script(false);
    // The uninstaller's helper still runs for two polls.
    struct EndingProbe : FakeProbe {
        using FakeProbe::FakeProbe;
        // Clears the running process once 1000 ms of pauses have added up, so the check waits for
        // it before it looks at the product again.
        void pause(int ms) override {
            FakeProbe::pause(ms);
            if (pausedMs >= 1000) running.clear();
        }
    } ending(store());
    ending.running = {"DARerizuzev.exe"};
    EXPECT_THROW(setup::StartupChecks(*session_, ending, prompts).FindPreviousVersion(), SetupAborted);
    EXPECT_EQ(prompts.asked(), (std::vector<FakePrompts::Asked>{{"yesNo", kCaption, kUninstallQuestion},
                                                                {"yesNo", kCaption, kUninstallQuestion}}));
    EXPECT_EQ(ending.ran, (std::vector<std::vector<std::string>>{{uninstaller}}));
    // 1000 ms of waiting for the running process, then the same 300 ms as after a plain uninstall.
    EXPECT_EQ(ending.pausedMs, 1000 + 300);
}

struct UpgradeCase {
    const char* label;
    // The program group found from the old log, as a name relative to the user's menu folder.
    std::optional<std::string> programGroupDir;  // in the old log; nullopt = no log
    std::optional<std::string> group;
};

// With PromptUninstall=0 an earlier version is upgraded in place: no question is asked, nothing
// runs, and the destination is the uninstaller's folder. The group is kept only when the logged
// folder lies below the menu folder, compared without regard to case, and its name is longer than
// two characters.
TEST_F(StartupChecksTest, AnUpgradeInPlaceKeepsTheFolderAndTheGroup) {
    const std::string menu = home + "/.local/share/applications";
    const std::string old = dir.mkdir("apps/Orvo");
    const std::string uninstaller = program("apps/Orvo/Uninstall", dir.file("args"));
    std::string upperMenu = menu;
    for (char& ch : upperMenu) ch = char(std::toupper((unsigned char)ch));
    const std::vector<UpgradeCase> cases = {
        {"a group below the menu", menu + "/Orvo Tools", "Orvo Tools"},
        {"the menu in another case", upperMenu + "/Orvo Tools", "Orvo Tools"},
        {"a folder elsewhere", "/opt/menus/Orvo", std::nullopt},
        {"a name of two characters", menu + "/Or", std::nullopt},
        {"no log", std::nullopt, std::nullopt},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a log; removing a file that is not there is not an error.
        std::filesystem::remove(old + "/Uninstall.ini");
        if (c.programGroupDir) dir.write("apps/Orvo/Uninstall.ini", "[General]\r\nProgramGroupDir=" + *c.programGroupDir + "\r\n");
        start("PromptUninstall=0\r\n");
        store().writeValue(kMachine, kEntry, "UninstallString", RegValue::sz(uninstaller));
        FakePrompts prompts;
        const auto previous = setup::StartupChecks(*session_, probe(), prompts).FindPreviousVersion();
        ASSERT_TRUE(previous);
        EXPECT_EQ(previous->destination, old);
        EXPECT_EQ(previous->programGroup, c.group);
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_TRUE(probe().ran.empty());
        session_->finish();
    }
}

TEST(VersionAtLeast, Cases) {
    struct Case {
        const char* installed;
        const char* required;
        bool atLeast;
    };
    // The cases expect the parts to be compared as numbers, so 10.50 meets 10.5 and 10 beats 9.9.
    // A requirement such as "X (10.0)" is compared by the number in its parentheses. Empty or
    // non-numeric text on either side never meets the requirement.
    const std::vector<Case> cases = {
        {"9.0", "8.0", true},          {"8.0.7601", "9.0", false},   {"11.0.9600", "X (10.0)", true},
        {"9.4", "X (10.0)", false},    {"1.8", "1.8", true},         {"10.50.1600", "10.5", true},
        {"", "3.0", false},            {"abc", "1.0", false},        {"3.0", "three", false},
        {"10", "9.9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " >= " + c.required);
        EXPECT_EQ(setup::versionAtLeast(c.installed, c.required), c.atLeast);
    }
}

}  // namespace
