// The Setup program itself, packed by mkpackage and run with "/S" as a user
// whose home, XDG folders and temporary folder all lie in a temporary folder.
// Run by root, the program is started as "nobody": Setup run as root ignores an
// inherited HOME and would install for everyone.
#include "base/inifile.h"
#include "setup/core/environment.h"
#include "setup/core/registrystore.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

// The test's own environment, copied and edited for the spawn that delivers a signal.
extern char** environ;

namespace {

using testsupport::TempDir;

// The user and group the program runs as when the test runs as root.
constexpr uid_t kNobody = 65534;
// The modification time given to packed sources, so the tests can check that installed files keep
// the packed times.
constexpr std::time_t kPacked = 1588748890;

// The setup script, with CRLF line ends. readme.txt is the only file whose entry says Ask instead
// of Overwrite, so it is the file a second run asks about. The two shortcuts, one in the program
// group and one on the desktop, become the two launchers the first test reads.
const char* const kScript =
    "[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\nCompanyName=Example Ltd\r\n"
    "InstallationPath=<ProgramFiles>\\Orvo\r\nMainExecutable=<InstallDir>\\orvo\r\n"
    "Uninstall=1\r\nShowAddRemove=1\r\nProgramGroup=<AppName>\r\nUserMenu=1\r\nDisableUpdate=0\r\n"
    "[Files]\r\n"
    "0=<InstallDir>\\orvo?0?Overwrite?Yes\r\n"
    "1=<InstallDir>\\readme.txt?0?Ask?Yes\r\n"
    "2=<InstallDir>\\doc\\licence.txt?0?Overwrite?Yes\r\n"
    "[Shortcuts]\r\n"
    "0=<ProgramGroup>\\Orvo.lnk*?<InstallDir>\\orvo*?File Manager*?*?*?*?0*?Normal\r\n"
    "1=<Desktop>\\Orvo.lnk*?<InstallDir>\\orvo*?File Manager*?*?*?*?0*?Normal\r\n";

// A file to pack: its name, contents, and the modification time and mode it gets before packing.
struct Source {
    std::string name, content;
    std::time_t mtime;
    mode_t mode;
};

// The order matches [Files] indices 0 to 2, which the tests use as kSources[i]. The times and
// modes all differ, so a mix-up between files shows.
const std::vector<Source> kSources = {
    {"orvo", "#!/bin/sh\necho orvo\n", kPacked, 0755},
    {"readme.txt", "Read me.\n", kPacked + 2, 0644},
    {"licence.txt", "Use it.\n", kPacked + 4, 0444},
};

// The smallest picture the setup data needs: one white pixel, 24 bits.
std::string onePixelBmp() {
    // Returns v as `bytes` little-endian bytes.
    auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
        return out;
    };
    // A 14-byte file header, a 40-byte info header for a 1x1, 24-bit picture, and the pixel data
    // at offset 54. One 3-byte pixel row is padded to 4 bytes, which gives a file size of 58 and
    // an image size of 4.
    return "BM" + le(58, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(1, 4) + le(1, 4) + le(1, 2) + le(24, 2) +
           le(0, 4) + le(4, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) + std::string("\xff\xff\xff\0", 4);
}

// On failure the check is recorded and a zeroed stat is returned, so later comparisons fail
// instead of reading garbage.
struct stat statOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

class SilentSetupTest : public ::testing::Test {
protected:
    // dir is opened to 0755 so the unprivileged user can get through it. temp and runtime are
    // created inside home before handOver so they get the same owner. runtime is narrowed to 0700.
    SilentSetupTest() {
        pack(kScript, kSources);
        ::chmod(dir.path().c_str(), 0755);
        std::filesystem::create_directories(temp);
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        handOver(home);
    }

    // Makes `package` from the script and the sources.
    void pack(const std::string& script, const std::vector<Source>& sources) {
        // The data folder holds the script, the English language file copied from
        // SETUP_PACKAGE_DIR, and the two bitmaps the setup data needs.
        dir.write("data/kusetup.ini", script);
        dir.write("data/Englishku.lng", TempDir::read(SETUP_PACKAGE_DIR "/Englishku.lng"));
        dir.write("data/kuwizard.bmp", onePixelBmp());
        dir.write("data/kuheader.bmp", onePixelBmp());
        // mkpackage gets the setup program, the data folder and the output path, and after "--"
        // one path for each source.
        std::vector<std::string> argv = {MKPACKAGE_PATH, "-s", SETUP_PATH, "-d", dir.file("data"),
                                         "-o", package, "--"};
        for (const Source& s : sources) {
            const std::string path = dir.write("files/" + s.name, s.content);
            ::chmod(path.c_str(), s.mode);
            // The access and modification times are both set to the source's mtime before the file
            // is packed.
            struct timespec times[2] = {{s.mtime, 0}, {s.mtime, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
            argv.push_back(path);
        }
        // EXPECT rather than ASSERT, because this also runs from the constructor; mkpackage's
        // standard error is shown on failure.
        const auto made = testsupport::run(argv);
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }

    // As root, the folders the program writes in belong to the user it runs as.
    void handOver(const std::string& folder) const {
        // Without root the program runs as the test's own user, who already owns everything.
        if (::geteuid() != 0) return;
        ::chown(folder.c_str(), kNobody, kNobody);
        // lchown changes links themselves, and the iterator does not follow directory links, so
        // nothing outside the folder changes owner.
        for (auto& e : std::filesystem::recursive_directory_iterator(folder))
            ::lchown(e.path().c_str(), kNobody, kNobody);
    }

    // The command line and the environment changes that run the package silently as the user.
    std::vector<std::string> setupCommand(const std::vector<std::string>& args) const {
        std::vector<std::string> argv;
        // As root the package is started through setpriv as nobody, with both IDs changed and no
        // extra groups.
        if (::geteuid() == 0)
            argv = {"setpriv", "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                    "--clear-groups", "--"};
        argv.push_back(package);
        // "/S" runs silently. Extra arguments such as "/p" and a folder follow it.
        argv.push_back("/S");
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    std::vector<std::string> userEnvironment() const {
        // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are set empty so no window can open, and
        // every folder the program writes in lies under home.
        return {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "XDG_DATA_HOME=" + home + "/.local/share",
                "TMPDIR=" + temp, "XDG_RUNTIME_DIR=" + runtime, "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
    }

    testsupport::RunResult runSetup(const std::vector<std::string>& args = {}) const {
        // Runs the package in home with the user's environment changes.
        return testsupport::run(setupCommand(args), home, "", userEnvironment());
    }

    // Folders starting with KUTMP in the temporary folder. Every test expects none to remain after
    // a run.
    std::vector<std::string> kutmpFolders() const { return testsupport::entriesStartingWith(temp, "KUTMP"); }

    // Members initialize in declaration order, so dir must come before the paths built from it,
    // and home before temp, runtime, destination and group.
    TempDir dir;
    std::string package = dir.file("package");
    std::string home = dir.mkdir("home");
    std::string temp = home + "/tmp";
    std::string runtime = home + "/runtime";
    // Where the script's <ProgramFiles>\Orvo is expected to land for an install into the user's
    // home.
    std::string destination = home + "/.local/opt/Orvo";
    std::string group = home + "/.local/share/applications/Orvo";
    // The uninstall entry's key, read back through RegistryStore under LocalMachine.
    std::string entryKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo";
};

TEST_F(SilentSetupTest, InstallsIntoTheUsersHomeWithoutAWindow) {
    const auto r = runSetup();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(kutmpFolders().empty());

    // Paths below the destination, in the same order as kSources; licence.txt goes into doc/ as
    // the script says.
    const std::vector<std::pair<std::string, mode_t>> installed = {
        {"orvo", 0755}, {"readme.txt", 0644}, {"doc/licence.txt", 0444}};
    for (size_t i = 0; i < installed.size(); ++i) {
        SCOPED_TRACE(installed[i].first);
        const std::string path = destination + "/" + installed[i].first;
        EXPECT_EQ(TempDir::read(path), kSources[i].content);
        // The packed modification time and the mode survive installation, including the read-only
        // 0444 of licence.txt.
        EXPECT_EQ(statOf(path).st_mtime, kSources[i].mtime);
        EXPECT_EQ(statOf(path).st_mode & 0777, installed[i].second);
    }
    // The comment comes from the shortcut's "File Manager" field. There are no Icon line and no
    // arguments, because the script gives none.
    const std::string launcher = "[Desktop Entry]\nName=Orvo\nComment=File Manager\nType=Application\nExec=\"" +
                                 destination + "/orvo\"\nPath=" + destination + "\nTerminal=false\n";
    EXPECT_EQ(TempDir::read(group + "/Orvo.desktop"), launcher);
    EXPECT_EQ(TempDir::read(home + "/Desktop/Orvo.desktop"), launcher);
    // All three execute bits of the desktop launcher must be set.
    EXPECT_EQ(statOf(home + "/Desktop/Orvo.desktop").st_mode & 0111, 0111u);

    base::IniFile log(base::IniFile::Mode::Memory);
    ASSERT_TRUE(log.load(destination + "/Uninstall.ini"));
    EXPECT_EQ(log.readString("General", "InstallDir", ""), destination);
    EXPECT_EQ(log.readString("General", "ProgramGroupDir", ""), group);
    // The uninstall log lists the files in the order they were made, including Uninstall.ini
    // itself and both launchers.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"0", destination + "/orvo"},          {"1", destination + "/readme.txt"},
        {"2", destination + "/doc/licence.txt"}, {"3", destination + "/Uninstall.ini"},
        {"4", group + "/Orvo.desktop"},         {"5", home + "/Desktop/Orvo.desktop"}};
    EXPECT_EQ(log.sectionValues("Files"), files);

    // A store over the same home reads what the program wrote.
    setup::RegistryStore store(setup::SetupEnvironment::forHome(home));
    auto text = [&](const char* name) {
        auto v = store.readValue(setup::RegistryRoot::LocalMachine, entryKey, name);
        return v ? v->text : std::string("<none>");
    };
    EXPECT_EQ(text("DisplayName"), "Orvo 3.70");
    EXPECT_EQ(text("InstallLocation"), destination);
    EXPECT_EQ(text("UninstallString"), destination + "/Uninstall.exe");
}

TEST_F(SilentSetupTest, ASecondRunAnswersTheQuestionWithNoToAll) {
    ASSERT_EQ(runSetup().exitCode, 0);
    // Each installed file is made writable, so that even the read-only licence.txt can be replaced
    // with "the user's".
    for (const char* rel : {"orvo", "readme.txt", "doc/licence.txt"}) {
        const std::string path = destination + "/" + rel;
        ::chmod(path.c_str(), 0644);
        // dir.write takes a path relative to dir, so the dir prefix and its slash are cut off.
        dir.write(path.substr(dir.path().size() + 1), "the user's");
    }
    // orvo is Overwrite and gets its packed contents back. readme.txt is Ask, and the question is
    // answered No to All. That answer also keeps licence.txt, which comes later, although its
    // entry says Overwrite.
    const auto r = runSetup();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The question goes to standard error with the answer taken.
    EXPECT_NE(r.err.find("File \"" + destination + "/readme.txt\" already exists."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[No to All]"), std::string::npos) << r.err;
    EXPECT_EQ(TempDir::read(destination + "/orvo"), kSources[0].content);
    EXPECT_EQ(TempDir::read(destination + "/readme.txt"), "the user's");
    EXPECT_EQ(TempDir::read(destination + "/doc/licence.txt"), "the user's") << "No to All covers later files";
    EXPECT_TRUE(kutmpFolders().empty());
}

// "/p" takes the next argument as the installation folder, and the default destination is then
// never created.
TEST_F(SilentSetupTest, TheDestinationSwitchTakesTheNextParameter) {
    const std::string other = home + "/elsewhere";
    const auto r = runSetup({"/p", other});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(TempDir::read(other + "/orvo"), kSources[0].content);
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST_F(SilentSetupTest, AnAbortLeavesNoLogNoEntryAndNoSetupFolder) {
    // A folder where licence.txt goes cannot be replaced; without a window the
    // question is answered Abort.
    std::filesystem::create_directories(destination + "/doc/licence.txt/inside");
    // The folders just made belong to root when the test runs as root, so they are handed over
    // again.
    handOver(home);
    const auto r = runSetup();
    // An abort ends with exit code 1, and the message and the answer taken go to standard error.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Error creating file:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[Abort]"), std::string::npos) << r.err;
    // Files installed before the abort are not removed.
    EXPECT_EQ(TempDir::read(destination + "/orvo"), kSources[0].content) << "what was installed stays";
    EXPECT_EQ(TempDir::read(destination + "/readme.txt"), kSources[1].content);
    EXPECT_TRUE(std::filesystem::is_directory(destination + "/doc/licence.txt/inside"));
    // No log, program group or uninstall entry is written after an abort.
    EXPECT_FALSE(std::filesystem::exists(destination + "/Uninstall.ini"));
    EXPECT_FALSE(std::filesystem::exists(group));
    setup::RegistryStore store(setup::SetupEnvironment::forHome(home));
    EXPECT_FALSE(store.keyExists(setup::RegistryRoot::LocalMachine, entryKey));
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(SilentSetupTest, ATerminationSignalStopsTheInstallationAsACancelDoes) {
    // Files large enough that the signal arrives while one of them is written.
    const std::string big(64 << 20, '\0');
    // A script with no shortcuts and four large files, packed over the same package path.
    pack("[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\nInstallationPath=<ProgramFiles>\\Orvo\r\n"
         "Uninstall=1\r\nShowAddRemove=1\r\nDisableUpdate=0\r\n[Files]\r\n"
         "0=<InstallDir>\\big0?0?Overwrite?Yes\r\n1=<InstallDir>\\big1?0?Overwrite?Yes\r\n"
         "2=<InstallDir>\\big2?0?Overwrite?Yes\r\n3=<InstallDir>\\big3?0?Overwrite?Yes\r\n",
         {{"big0", big, kPacked, 0644}, {"big1", big, kPacked, 0644}, {"big2", big, kPacked, 0644},
          {"big3", big, kPacked, 0644}});
    // The child gets the test's environment, with each variable from userEnvironment replaced. The
    // name is matched with its "=", so changing HOME does not remove a variable such as HOMEPATH.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const std::string& change : userEnvironment()) {
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(change);
    }
    // These pointers point into command and env, which stay alive until the spawn has returned.
    std::vector<char*> argv, envp;
    const std::vector<std::string> command = setupCommand({});
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH, which setpriv needs when the test runs as root.
    ASSERT_EQ(::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    // The first file is in place: the others are still to come.
    for (int i = 0; i < 20000 && !std::filesystem::exists(destination + "/big0"); ++i) ::usleep(1000);
    ::kill(pid, SIGTERM);
    // The poll above waits up to 20000 times 1 ms for big0 to appear, then SIGTERM is sent either
    // way.
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The program must handle SIGTERM and exit normally with code 1, as a cancel does, rather than
    // be killed by the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);

    // Every file is whole or absent, and the run left nothing of its own.
    int whole = 0;
    // Every entry in the destination must be one of the big files at its full size: no partial
    // file and no file of the program's own.
    for (const auto& e : std::filesystem::directory_iterator(destination)) {
        SCOPED_TRACE(e.path().string());
        EXPECT_EQ(e.path().filename().string().rfind("big", 0), 0u) << "nothing but installed files";
        EXPECT_EQ(e.file_size(), big.size());
        ++whole;
    }
    // At least big0 was seen, and fewer than four files shows that the signal stopped the run
    // before the end.
    EXPECT_GE(whole, 1);
    EXPECT_LT(whole, 4);
    EXPECT_FALSE(std::filesystem::exists(destination + "/Uninstall.ini"));
    setup::RegistryStore store(setup::SetupEnvironment::forHome(home));
    EXPECT_FALSE(store.keyExists(setup::RegistryRoot::LocalMachine, entryKey));
    EXPECT_TRUE(kutmpFolders().empty());
}

}  // namespace
