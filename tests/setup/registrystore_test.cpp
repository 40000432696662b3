/*
 * Exercises RegistryStore, which keeps registry-style keys and typed values per root in .reg text
 * files under the environment's folders. The user's HKEY_LOCAL_MACHINE changes go to an overlay
 * that is read above the system file. Tests cover round trips through a fresh store, case-blind
 * keys and names, key creation and removal, values made up when not stored, and errors on
 * unreadable files. Forked writers check that a killed or concurrent writer damages or loses
 * nothing. batch takes the lock and loads the file once, then saves once at its end.
 */
#include "setup/core/registrystore.h"

#include "tests/support/readfailures.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace setup;
using testsupport::TempDir;

constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;
constexpr RegistryRoot HKLM = RegistryRoot::LocalMachine;

// The members depend on their order: env is built from dir's path, and store from env.
class RegistryStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    SetupEnvironment env = SetupEnvironment::forHome(dir.path());
    RegistryStore store{env};
};

// Every value is written, then read back through a new store that can only get it from the file.
// Names with INI syntax, blanks, non-ASCII text, "@" and the empty default name all come back
// intact. The file writes the empty name as "@=", DWORDs in decimal and binary data as lowercase
// hex, and all 15 names stay distinct.
TEST_F(RegistryStoreTest, ValuesRoundTripWithEveryType) {
    const std::vector<std::pair<std::string, RegValue>> values = {
        {"", RegValue::sz("default value")},
        {"Path", RegValue::sz("C:\\Program Files\\Orvo")},
        {"Command", RegValue::sz("\"/opt/Orvo/Orvo\" \"%1\"")},
        {"Blanks", RegValue::sz("  padded  ")},
        {"Lines", RegValue::sz("one\r\ntwo\tthree")},
        {"Empty", RegValue::sz("")},
        {"Expand", RegValue::expandSz("%HOME%/x")},
        {"Count", RegValue::fromDword(4294967295u)},
        {"Zero", RegValue::fromDword(0)},
        {"Bytes", RegValue::fromBinary({0x00, 0x01, 0xAB, 0xFF})},
        {"NoBytes", RegValue::fromBinary({})},
        {"a=b; [c]", RegValue::sz("name with INI syntax")},
        {"@", RegValue::sz("a value named like the default")},
        {" spaced ", RegValue::sz("name with blanks")},
        {"Grüße", RegValue::sz("ünïcode")},
    };
    for (const auto& [name, value] : values) ASSERT_TRUE(store.writeValue(HKCU, "Software\\Orvo", name, value)) << name;
    RegistryStore fresh(env);
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        auto read = fresh.readValue(HKCU, "Software\\Orvo", name);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, value);
    }
    EXPECT_EQ(fresh.valueNames(HKCU, "Software\\Orvo").size(), values.size());
    EXPECT_EQ(fresh.writeFile(HKCU), dir.path() + "/.config/setup-registry/HKEY_CURRENT_USER.reg");
    const std::string file = TempDir::read(fresh.writeFile(HKCU));
    EXPECT_NE(file.find("[Software\\Orvo]\n"), std::string::npos) << file;
    EXPECT_NE(file.find("@=sz:default value\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Count=dword:4294967295\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Bytes=binary:0001abff\n"), std::string::npos) << file;
}

// Writing with a name that differs only in case replaces the value but keeps the name's first
// spelling. Stray, leading, trailing and doubled backslashes in a key path are ignored.
TEST_F(RegistryStoreTest, KeysAndNamesCompareWithoutCase) {
    store.writeValue(HKCU, "Software\\Orvo", "InstallDir", RegValue::sz("/opt/Orvo"));
    EXPECT_TRUE(store.keyExists(HKCU, "SOFTWARE\\orvo"));
    EXPECT_EQ(store.readValue(HKCU, "software\\ORVO", "installdir")->text, "/opt/Orvo");
    store.writeValue(HKCU, "SOFTWARE\\ORVO", "INSTALLDIR", RegValue::sz("/srv"));
    EXPECT_EQ(store.valueNames(HKCU, "Software\\Orvo"), std::vector<std::string>{"InstallDir"});
    EXPECT_EQ(store.readValue(HKCU, "Software\\Orvo", "InstallDir")->text, "/srv");
    EXPECT_TRUE(store.keyExists(HKCU, "\\Software\\\\Orvo\\")) << "stray separators";
}

// createKey makes any missing parents and keeps empty keys. With overwrite false, writeValue
// refuses an existing name and returns false; with true it replaces the value even when the type
// changes. subKeys lists only direct children, in stored spelling: B and C, but not D and not AB.
// deleteKey removes the whole subtree, and deleting something that is missing returns false. Names
// with "]", an edge blank or a line break throw.
TEST_F(RegistryStoreTest, CreateOverwriteAndDelete) {
    EXPECT_FALSE(store.keyExists(HKCU, "Software\\A\\B"));
    store.createKey(HKCU, "Software\\A\\B");
    EXPECT_TRUE(store.keyExists(HKCU, "Software\\A\\B"));
    EXPECT_TRUE(store.keyExists(HKCU, "Software\\A")) << "parents are created";
    EXPECT_TRUE(store.valueNames(HKCU, "Software\\A\\B").empty()) << "an empty key is kept";

    EXPECT_TRUE(store.writeValue(HKCU, "Software\\A", "v", RegValue::sz("first"), false));
    EXPECT_FALSE(store.writeValue(HKCU, "Software\\A", "V", RegValue::sz("second"), false)) << "kept";
    EXPECT_EQ(store.readValue(HKCU, "Software\\A", "v")->text, "first");
    EXPECT_TRUE(store.writeValue(HKCU, "Software\\A", "V", RegValue::fromDword(2), true)) << "replaced";
    EXPECT_EQ(*store.readValue(HKCU, "Software\\A", "v"), RegValue::fromDword(2));

    store.createKey(HKCU, "Software\\A\\C\\D");
    store.createKey(HKCU, "Software\\AB");
    EXPECT_EQ(store.subKeys(HKCU, "software\\a"), (std::vector<std::string>{"B", "C"}));

    EXPECT_TRUE(store.deleteValue(HKCU, "Software\\A", "V"));
    EXPECT_FALSE(store.readValue(HKCU, "Software\\A", "v"));
    EXPECT_FALSE(store.deleteValue(HKCU, "Software\\A", "v"));

    EXPECT_TRUE(store.deleteKey(HKCU, "SOFTWARE\\A"));
    for (const char* k : {"Software\\A", "Software\\A\\B", "Software\\A\\C\\D"}) EXPECT_FALSE(store.keyExists(HKCU, k)) << k;
    EXPECT_TRUE(store.keyExists(HKCU, "Software\\AB")) << "a sibling with the same prefix stays";
    EXPECT_FALSE(store.deleteKey(HKCU, "Software\\A"));
    for (const char* bad : {"Bad]Key", "Software\\Trailing ", " Leading", "Line\nBreak"})
        EXPECT_THROW(store.createKey(HKCU, bad), RegistryError) << bad;
}

// A root store writes HKEY_LOCAL_MACHINE to the system folder. A user store writes it to an
// overlay in the home folder, and reads merge the two with the overlay winning, while the system
// file stays as it was.
TEST_F(RegistryStoreTest, UserWritesGoToAnOverlayAboveTheSystemFile) {
    SetupEnvironment rootEnv = env;
    rootEnv.isRoot = true;
    RegistryStore system(rootEnv);
    system.writeValue(HKLM, "Software\\Shared", "Both", RegValue::sz("system"));
    system.writeValue(HKLM, "Software\\Shared", "SystemOnly", RegValue::sz("system"));
    EXPECT_EQ(system.writeFile(HKLM), env.systemRegistryFolder + "/HKEY_LOCAL_MACHINE.reg");

    store.writeValue(HKLM, "Software\\Shared", "Both", RegValue::sz("user"));
    store.writeValue(HKLM, "Software\\UserOnly", "x", RegValue::sz("user"));
    EXPECT_EQ(store.writeFile(HKLM), dir.path() + "/.local/share/setup-registry/HKEY_LOCAL_MACHINE.reg");
    EXPECT_EQ(store.readValue(HKLM, "Software\\Shared", "Both")->text, "user");
    EXPECT_EQ(store.readValue(HKLM, "Software\\Shared", "SystemOnly")->text, "system");
    EXPECT_EQ(store.subKeys(HKLM, "Software"), (std::vector<std::string>{"Shared", "UserOnly"}));
    EXPECT_EQ(system.readValue(HKLM, "Software\\Shared", "Both")->text, "system") << "the system file is untouched";
    EXPECT_FALSE(system.keyExists(HKLM, "Software\\UserOnly"));
}

// Well-known values are derived from the environment when nothing is stored, and a stored value
// takes their place. Names that are not well known still read as absent.
TEST_F(RegistryStoreTest, WellKnownValuesAreSynthesisedUnlessStored) {
    const std::string cv = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    EXPECT_EQ(store.readValue(HKLM, cv, "ProgramFilesDir")->text, dir.path() + "/.local/opt");
    EXPECT_EQ(store.readValue(HKLM, cv, "CommonFilesDir")->text, dir.path() + "/.local/share");
    EXPECT_TRUE(store.keyExists(HKLM, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"));
    EXPECT_EQ(store.readValue(HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                              "AppData")
                  ->text,
              dir.path() + "/.config");
    EXPECT_TRUE(store.readValue(HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner"));
    store.writeValue(HKLM, cv, "ProgramFilesDir", RegValue::sz("/srv/programs"));
    EXPECT_EQ(store.readValue(HKLM, cv, "programfilesdir")->text, "/srv/programs");
    EXPECT_FALSE(store.readValue(HKLM, cv, "NoSuchValue"));
}

// A writer killed at random moments never leaves a damaged file: every read
// sees one whole generation of the values.
TEST_F(RegistryStoreTest, SurvivesACrashMidWrite) {
    // Each value is 2000 copies of one letter picked from the generation, so a value cut off
    // mid-write would show up as the wrong length.
    constexpr int kValues = 40;
    for (int round = 0; round < 8; ++round) {
        // The child writes generations without end and stops only when killed. The parent kills it
        // after a delay that grows by 7 ms each round, so the kill lands at different points of a
        // write.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RegistryStore writer(env);
            for (uint32_t gen = 1;; ++gen) {
                // One change holds the whole generation: a section rewritten as a block.
                writer.deleteKey(HKCU, "Software\\Crash");
                writer.writeValue(HKCU, "Software\\Crash", "gen", RegValue::fromDword(gen));
                for (int i = 0; i < kValues; ++i)
                    writer.writeValue(HKCU, "Software\\Crash\\Values", "v" + std::to_string(i),
                                      RegValue::sz(std::string(2000, char('a' + gen % 26))));
            }
            _exit(0);
        }
        ::usleep(20000 + round * 7000);
        ::kill(child, SIGKILL);
        // Once the child is reaped, nothing else touches the file while the reader checks it.
        int status = 0;
        ::waitpid(child, &status, 0);

        // The file parses, and every value present is whole.
        RegistryStore reader(env);
        for (const std::string& name : reader.valueNames(HKCU, "Software\\Crash\\Values")) {
            auto v = reader.readValue(HKCU, "Software\\Crash\\Values", name);
            ASSERT_TRUE(v) << name;
            ASSERT_EQ(v->text.size(), 2000u) << name;
        }
        // And the store still takes changes.
        reader.writeValue(HKCU, "Software\\After", "ok", RegValue::fromDword(round));
        EXPECT_EQ(reader.readValue(HKCU, "Software\\After", "ok")->dword, uint32_t(round));
    }
}

// Two processes changing the same file at once lose nothing.
TEST_F(RegistryStoreTest, ConcurrentWritersLoseNoChange) {
    // Two forked writers each add 60 names of their own to the same key; the final count of 120
    // shows that neither save overwrote the other's changes.
    constexpr int kEach = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < 2; ++w) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RegistryStore writer(env);
            for (int i = 0; i < kEach; ++i)
                writer.writeValue(HKCU, "Software\\Race", "w" + std::to_string(w) + "-" + std::to_string(i),
                                  RegValue::fromDword(uint32_t(i)));
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t c : children) {
        int status = 0;
        ::waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(store.valueNames(HKCU, "Software\\Race").size(), size_t(2 * kEach));
}

// A store file that is there but cannot be read is never taken for an empty
// one: reads and changes fail naming the reason, and the file stays as it was.
TEST_F(RegistryStoreTest, AnUnreadableFileIsAnErrorAndIsNeverSavedOver) {
    const std::string original = "[Software\\Orvo]\nInstallDir=sz:/opt/Orvo\n";
    // Each failure case gets its own home folder. writeFile(HKCU) is used here only for the file's
    // path. The snapshot is taken after the failure is arranged. Once failing is released, the
    // file must match that snapshot, showing that no failed write, read or batch saved over it.
    for (const auto& c : testsupport::readFailureCases()) {
        SCOPED_TRACE(c.name);
        TempDir home;
        const SetupEnvironment env = SetupEnvironment::forHome(home.path());
        RegistryStore store(env);
        const std::string file = store.writeFile(HKCU);
        auto failing = c.arrange(file, original);
        const std::string before = testsupport::snapshotOf(file);
        // Runs one use of the store and passes only if it throws RegistryError whose message
        // contains the case's reason.
        auto expectReason = [&](const std::function<void()>& use) {
            try {
                use();
                ADD_FAILURE() << "no error";
            } catch (const RegistryError& e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            }
        };
        expectReason([&] { store.writeValue(HKCU, "Software\\Orvo", "Version", RegValue::sz("2")); });
        expectReason([&] { store.readValue(HKCU, "Software\\Orvo", "InstallDir"); });
        expectReason([&] { store.batch([&] { store.createKey(HKCU, "Software\\Other"); }); });
        failing.reset();
        EXPECT_EQ(testsupport::snapshotOf(file), before);
    }
}

// One installation step: the file is locked and loaded once and saved once at
// the end; reads inside the step see its own changes.
TEST_F(RegistryStoreTest, ABatchSavesOnceAtItsEndUnderOneLock) {
    // 500 writes and a nested batch all join the outer batch, and the file keeps its starting
    // bytes until that batch ends. A second store started on a thread inside the batch must still
    // be waiting after 50 ms. It is joined only after the batch, so its write lands after the
    // batch's save and must survive it.
    store.writeValue(HKCU, "Software\\Orvo", "Before", RegValue::sz("kept"));
    const std::string file = store.writeFile(HKCU);
    const std::string atStart = TempDir::read(file);
    std::atomic<bool> otherDone{false};
    std::thread other;
    store.batch([&] {
        for (int i = 0; i < 500; ++i)
            store.writeValue(HKCU, "Software\\Orvo\\Big", "v" + std::to_string(i), RegValue::fromDword(uint32_t(i)));
        EXPECT_EQ(store.readValue(HKCU, "Software\\Orvo\\Big", "v499")->dword, 499u) << "the batch sees its changes";
        EXPECT_FALSE(store.writeValue(HKCU, "Software\\Orvo\\Big", "V7", RegValue::sz("x"), false));
        store.batch([&] { store.deleteValue(HKCU, "Software\\Orvo", "Before"); });  // part of this batch
        EXPECT_EQ(TempDir::read(file), atStart) << "nothing is written before the end";
        // Another store (another Setup) waits for the lock.
        other = std::thread([&] {
            RegistryStore second(env);
            second.writeValue(HKCU, "Software\\Second", "x", RegValue::sz("after"));
            otherDone = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(otherDone) << "the lock is held for the whole step";
    });
    other.join();
    RegistryStore fresh(env);
    EXPECT_EQ(fresh.valueNames(HKCU, "Software\\Orvo\\Big").size(), 500u);
    EXPECT_FALSE(fresh.readValue(HKCU, "Software\\Orvo", "Before"));
    EXPECT_EQ(fresh.readValue(HKCU, "Software\\Second", "x")->text, "after") << "written after the batch, not lost";
}

// A step that fails keeps what it changed before the failure, as single
// changes would have.
TEST_F(RegistryStoreTest, ABatchThatThrowsKeepsItsEarlierChanges) {
    // createKey with "]" in the name throws, yet the write before it is saved. The later write
    // succeeds, which shows the lock was released when the batch threw.
    EXPECT_THROW(store.batch([&] {
        store.writeValue(HKCU, "Software\\Orvo", "Done", RegValue::fromDword(1));
        store.createKey(HKCU, "Bad]Key");
    }),
                 RegistryError);
    RegistryStore fresh(env);
    EXPECT_EQ(fresh.readValue(HKCU, "Software\\Orvo", "Done")->dword, 1u);
    store.writeValue(HKCU, "Software\\Orvo", "Later", RegValue::fromDword(2));  // the lock was given back
    EXPECT_EQ(RegistryStore(env).readValue(HKCU, "Software\\Orvo", "Later")->dword, 2u);
}

}  // namespace
