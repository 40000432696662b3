// [Commands] entries: which run in which phase and on which system, how they
// are started, and the uninstall-time commands the log keeps.
#include "setup/core/installentries.h"

#include "setup/core/session.h"
#include "setup/core/uninstalllog.h"
#include "tests/setup/entriesfixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using setup::CommandEntry;
using setup::CommandPhase;
using setup::CommandTime;
using setup::Platform;
using testsupport::FakeStarter;
using testsupport::SyncJob;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A gtest fixture over EntriesFixture. It adds entry(), which builds one command whose program and
// parameters still contain placeholders.
class CommandsTest : public ::testing::Test, public testsupport::EntriesFixture {
protected:
    // The program "<InstallDir>\tool" becomes destination + "/tool" once expanded. The parameters
    // mix a quoted two-word argument with the unquoted <AppName> placeholder.
    CommandEntry entry(CommandTime time, Platform platform = Platform::Any, bool wait = false) {
        CommandEntry e;
        e.program = "<InstallDir>\\tool";
        e.parameters = "-v \"two words\" <AppName>";
        e.time = time;
        e.platform = platform;
        e.wait = wait;
        return e;
    }
};

TEST_F(CommandsTest, PhaseAndPlatformDecideWhatRuns) {
    auto session = startSession(package());
    struct Case {
        CommandTime time;
        Platform platform;
        CommandPhase phase;
        bool is64;
        bool runs;
    };
    // From the table: BeforeInstallation runs only in the StartUp phase and AfterInstallation only
    // in the Installation phase. X64 needs a 64-bit system and X86 a 32-bit one. The uninstall
    // times and Unknown never run through this call.
    const auto Before = CommandTime::BeforeInstallation, After = CommandTime::AfterInstallation;
    const auto StartUp = CommandPhase::StartUp, Install = CommandPhase::Installation;
    const std::vector<Case> cases = {
        {Before, Platform::Any, StartUp, true, true},
        {Before, Platform::Any, Install, true, false},
        {After, Platform::Any, StartUp, true, false},
        {After, Platform::Any, Install, true, true},
        {After, Platform::Any, Install, false, true},
        {After, Platform::X64, Install, true, true},
        {After, Platform::X64, Install, false, false},
        {After, Platform::X86, Install, true, false},
        {After, Platform::X86, Install, false, true},
        {Before, Platform::X86, StartUp, true, false},
        {CommandTime::BeforeUninstallation, Platform::Any, Install, true, false},
        {CommandTime::AfterUninstallation, Platform::Any, StartUp, true, false},
        {CommandTime::Unknown, Platform::Any, Install, true, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // On a failure, the trace prints the case index, so the failing row of the table can be
        // found.
        SCOPED_TRACE(i);
        // Each case gets a fresh starter, so the call count below reflects that case alone.
        FakeStarter starter;
        // The return value says whether the entry ran, and a run makes exactly one starter call.
        const bool ran = setup::runCommandEntry(*session, nullptr, c.phase, entry(c.time, c.platform), starter, c.is64);
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(starter.calls.size(), c.runs ? 1u : 0u);
    }
    session->finish();
}

TEST_F(CommandsTest, ProgramsStartWithArgumentListsDocumentsOpen) {
    auto session = startSession(package());
    const std::string tool = destination + "/tool";
    // Placeholders are expanded before the split, as in a command line.
    const std::vector<std::string> argv = {tool, "-v", "two words", "Orvo", "File", "Management", "Utility"};
    // Runs the after-installation entry in the Installation phase on a 64-bit system and returns
    // what the starter was asked.
    auto run = [&](bool wait) {
        FakeStarter starter;
        setup::runCommandEntry(*session, nullptr, CommandPhase::Installation,
                               entry(CommandTime::AfterInstallation, Platform::Any, wait), starter, true);
        return starter.calls;
    };
    // No such program: a document or address, opened without the parameters.
    EXPECT_EQ(run(false), (std::vector<FakeStarter::Call>{{"open", {tool}, ""}}));
    // Waiting starts it as a program in its own folder, whatever it is.
    EXPECT_EQ(run(true), (std::vector<FakeStarter::Call>{{"wait", argv, destination}}));
    // Writes the tool under dir using its path relative to dir's root, then makes it executable
    // with mode 0755. The next run therefore finds a program and starts it with its arguments.
    dir.write(tool.substr(dir.path().size() + 1), "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    EXPECT_EQ(run(false), (std::vector<FakeStarter::Call>{{"start", argv, destination}}));
    session->finish();
}

TEST_F(CommandsTest, AChosenDataArchiveStandsInForTheMissingOne) {
    auto session = startSession(package());
    const std::string chosen = dir.write("elsewhere/my data.zip", "PK");
    CommandEntry e = entry(CommandTime::BeforeInstallation, Platform::Any, true);
    e.program = "/usr/bin/unzip";
    e.parameters = "x \"<CurrentDir>\\DATA.zip\" -d <InstallDir>";
    // packed is the argument as it reads when no file was chosen: the expanded current folder
    // followed by the backslash name.
    const std::string packed = session->expand("<CurrentDir>") + "\\DATA.zip";
    FakeStarter starter;
    // The chosen path replaces the whole quoted archive argument, and the space in "my data.zip"
    // stays inside that one argument.
    setup::runCommandEntry(*session, nullptr, CommandPhase::StartUp, e, starter, true, chosen);
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].argv, (std::vector<std::string>{"/usr/bin/unzip", "x", chosen, "-d", destination}));
    // Without a chosen file the entry stays as written.
    FakeStarter plain;
    // An empty chosen path counts as no choice.
    setup::runCommandEntry(*session, nullptr, CommandPhase::StartUp, e, plain, true, "");
    EXPECT_EQ(plain.calls[0].argv, (std::vector<std::string>{"/usr/bin/unzip", "x", packed, "-d", destination}));
    session->finish();
}

TEST_F(CommandsTest, TheInstallationRunsItsCommandsAndRecordsTheUninstallOnes) {
    SyncJob job;
    // Reading the expectations below, the fields are program, parameters, window state, time, wait
    // flag and platform, separated by "*?".
    installWith("[Commands]\r\n"
                "0=<InstallDir>\\Orvo*?--setup*?Normal*?After installation*?Yes*?Any\r\n"
                "1=<InstallDir>\\Orvo*?--stop \"all of it\"*?hide*?Before uninstallation*?yes*?Any\r\n"
                "2=<InstallDir>\\Orvo*?--clean*?Maximize*?After uninstallation*?No*?X64\r\n"
                "3=<InstallDir>\\Orvo*?--again*?hide*?Before uninstallation*?yes*?Any\r\n"
                "4=<InstallDir>\\Orvo*?--startup*?Normal*?Before installation*?No*?Any\r\n"
                "5=<InstallDir>\\Orvo*?--x86*?Normal*?After installation*?No*?X86\r\n",
                job);
    // Only entry 0 runs here. Entry 4 belongs to the StartUp phase, entry 5 is X86 while the
    // fixture's services report 64-bit, and 1 to 3 are uninstall-time entries. Entry 0's wait flag
    // makes the call "wait", in the install folder.
    EXPECT_EQ(starter.calls,
              (std::vector<FakeStarter::Call>{{"wait", {destination + "/Orvo", "--setup"}, destination}}));
    auto ini = log();
    // The uninstall-time commands are renumbered from 0 within each section, in file order. The
    // program is expanded, the window state and wait flag are upper-cased, and the platform is
    // left out.
    EXPECT_EQ(ini.sectionValues("ExecBeforeUninstall"),
              (Pairs{{"0", destination + "/Orvo*?--stop \"all of it\"*?HIDE*?YES"},
                     {"1", destination + "/Orvo*?--again*?HIDE*?YES"}}));
    // Entry 2 is X64 and is recorded for after uninstallation even though nothing runs it now.
    EXPECT_EQ(ini.sectionValues("ExecAfterUninstall"), (Pairs{{"0", destination + "/Orvo*?--clean*?MAXIMIZE*?NO"}}));
}

}  // namespace

namespace {

TEST(SystemCommandStarterTest, RunAndWaitReturnsWhenTheProgramHasEnded) {
    testsupport::TempDir dir;
    const std::string folder = dir.mkdir("work");
    setup::SystemCommandStarter starter;
    // The program runs in the folder given and has finished when the call returns.
    EXPECT_TRUE(starter.runAndWait({"/bin/sh", "-c", "sleep 0.2; pwd > done.txt", "ignored"}, folder));
    EXPECT_EQ(testsupport::TempDir::read(folder + "/done.txt"), folder + "\n");
    // Quotes and dollars are plain characters: no shell reads the arguments.
    EXPECT_TRUE(starter.runAndWait({"/bin/sh", "-c", "printf '%s' \"$1\" > arg.txt", "sh", "a \"b\" $HOME;c"}, folder));
    EXPECT_EQ(testsupport::TempDir::read(folder + "/arg.txt"), "a \"b\" $HOME;c");
    // A missing program and a missing working folder both make runAndWait return false.
    EXPECT_FALSE(starter.runAndWait({dir.file("no-such-program")}, folder));
    EXPECT_FALSE(starter.runAndWait({"/bin/sh", "-c", "true"}, dir.file("no-such-folder")));
    // A helper tool that is not installed is passed over.
    starter.runTool({"no-such-tool-here", "--flag"});
}

}  // namespace
