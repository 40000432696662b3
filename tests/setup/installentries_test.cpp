// The registry, INI, association, environment, other and command entries of
// an installation, and what each leaves in the uninstall log.
#include "setup/core/installentries.h"

#include "base/posixio.h"
#include "setup/core/associations.h"
#include "setup/core/loginprofile.h"
#include "tests/setup/entriesfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using setup::RegistryRoot;
using setup::RegValue;
using testsupport::FakeStarter;
using testsupport::SyncJob;
using testsupport::TempDir;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Short names for the three roots used in the expectations.
constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;
constexpr RegistryRoot HKLM = RegistryRoot::LocalMachine;
constexpr RegistryRoot HKCR = RegistryRoot::ClassesRoot;
// The uninstall entry key, named after AppName. It is created because the fixture header sets
// ShowAddRemove=1, which is why it shows up last in the logged registry keys.
const std::string kEntryKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvo File Management Utility";
// The environment entries write their variables as values of this key under HKLM.
const char* const kEnvironmentKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

class EntriesTest : public ::testing::Test, public testsupport::EntriesFixture {
protected:
    std::optional<RegValue> value(RegistryRoot root, const std::string& key, const std::string& name) {
        return store.readValue(root, key, name);
    }
    std::string text(RegistryRoot root, const std::string& key, const std::string& name) {
        auto v = value(root, key, name);
        return v ? v->text : std::string("<none>");
    }
    // Deletes everything under home, then makes the temp folder again, because remove_all took it
    // away with the rest.
    void freshHome() {
        std::filesystem::remove_all(home);
        base::posixio::makePath(env.tempFolder);
    }
};

TEST_F(EntriesTest, RegistryEntriesWriteTheStoreAndRecordWhatTheyCreated) {
    store.writeValue(HKCU, "Software\\Seeded", "Kept", RegValue::sz("old"));
    store.writeValue(HKCU, "Software\\Seeded", "Replaced", RegValue::sz("old"));
    SyncJob job;
    // From the table below: the fifth field allows replacing an existing value (4 is kept, 5 is
    // replaced), and the sixth decides logging (8 is written but not logged). Entry 0's trailing
    // backslash is dropped, and %HOME% stays unexpanded. -2 is stored as 0xfffffffe. REG_QWORD
    // writes nothing. The unknown root lands in HKEY_CURRENT_USER, and the line with too few
    // fields is skipped.
    auto result = installWith(
        "[Registry]\r\n"
        "0=HKEY_CURRENT_USER\\Software\\Example\\Orvo\\*?Path*?REG_SZ*?<InstallDir>*?No*?Yes\r\n"
        "1=HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Expand*?REG_EXPAND_SZ*?%HOME%\\x*?No*?Yes\r\n"
        "2=HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Count*?reg_dword*?-2*?No*?Yes\r\n"
        "3=HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Bytes*?REG_BINARY*?0a 0B,ff 1*?No*?Yes\r\n"
        "4=HKEY_CURRENT_USER\\Software\\Seeded*?Kept*?REG_SZ*?new*?No*?Yes\r\n"
        "5=HKEY_CURRENT_USER\\Software\\Seeded*?Replaced*?REG_SZ*?new*?yes*?Yes\r\n"
        "6=HKEY_CURRENT_USER\\Software\\Seeded*?Odd*?REG_QWORD*?1*?Yes*?Yes\r\n"
        "7=HKEY_SOMEWHERE\\Software\\Other*?*?REG_SZ*?default*?No*?Yes\r\n"
        "8=HKEY_LOCAL_MACHINE\\SOFTWARE\\Example*?Silent*?REG_SZ*?x*?No*?No\r\n"
        "9=HKEY_CURRENT_USER\\Software\\Example*?Too few fields\r\n",
        job);
    // None of the odd lines count as errors, and no message is shown.
    EXPECT_FALSE(result.errors);
    EXPECT_TRUE(job.fake.asked().empty());

    struct Expected {
        RegistryRoot root;
        const char* key;
        const char* name;
        std::optional<RegValue> value;
    };
    // std::nullopt means the value must not exist at all.
    const std::vector<Expected> table = {
        {HKCU, "Software\\Example\\Orvo", "Path", RegValue::sz(destination)},
        {HKCU, "Software\\Example\\Orvo", "Expand", RegValue::expandSz("%HOME%\\x")},
        {HKCU, "Software\\Example\\Orvo", "Count", RegValue::fromDword(0xfffffffeu)},
        {HKCU, "Software\\Example\\Orvo", "Bytes", RegValue::fromBinary({0x0a, 0x0b, 0xff})},
        {HKCU, "Software\\Seeded", "Kept", RegValue::sz("old")},
        {HKCU, "Software\\Seeded", "Replaced", RegValue::sz("new")},
        {HKCU, "Software\\Seeded", "Odd", std::nullopt},
        {HKCU, "Software\\Other", "", RegValue::sz("default")},
        {HKLM, "SOFTWARE\\Example", "Silent", RegValue::sz("x")},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(std::string(e.key) + " " + e.name);
        EXPECT_EQ(value(e.root, e.key, e.name), e.value);
    }

    auto ini = log();
    // Levels made by the entries, outermost first; nothing for a key that was there or an unrecorded entry.
    EXPECT_EQ(ini.sectionValues("RegistryKeys"),
              (Pairs{{"0", "HKEY_CURRENT_USER\\Software\\Example"},
                     {"1", "HKEY_CURRENT_USER\\Software\\Example\\Orvo"},
                     {"2", "HKEY_CURRENT_USER\\Software\\Other"},
                     {"3", kEntryKey}}));
    // Kept is not logged because it was never written. The default value of Other is logged with
    // an empty name after the separator.
    EXPECT_EQ(ini.sectionValues("RegistryValues"),
              (Pairs{{"0", "HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Path"},
                     {"1", "HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Expand"},
                     {"2", "HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Count"},
                     {"3", "HKEY_CURRENT_USER\\Software\\Example\\Orvo*?Bytes"},
                     {"4", "HKEY_CURRENT_USER\\Software\\Seeded*?Replaced"},
                     {"5", "HKEY_CURRENT_USER\\Software\\Other*?"}}));
}

TEST_F(EntriesTest, BinaryDataIsDecodedWithoutAFixedLimit) {
    struct Case {
        const char* data;
        std::optional<std::vector<uint8_t>> bytes;
    };
    // Two hex digits are read, then one character is skipped. "01-0203" gives 01, skips "-", gives
    // 02, skips "0", and drops the lone "3". A single trailing digit is ignored, while a bad digit
    // inside a pair rejects the whole input.
    const std::vector<Case> cases = {
        {"", std::vector<uint8_t>{}},
        {"7", std::vector<uint8_t>{}},
        {"01 02 03", std::vector<uint8_t>{1, 2, 3}},
        {"01-0203", std::vector<uint8_t>{1, 2}},  // one character skipped after each pair, whatever it is
        {"aB Cd 9", std::vector<uint8_t>{0xab, 0xcd}},
        {"0g 11", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(setup::decodeBinaryData(c.data), c.bytes) << c.data;
    // 5000 copies of "5a " are 15000 characters and must decode to 5000 bytes.
    std::string big;
    for (int i = 0; i < 5000; ++i) big += "5a ";
    const auto bytes = setup::decodeBinaryData(big);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 5000u);
}

TEST_F(EntriesTest, IniEntriesWriteValuesAndRecordNewFiles) {
    // One existing file uses CR LF and the other LF only, so the line-end rule can be checked on
    // both.
    const std::string existing = dir.write("home/existing.ini", "[Main]\r\nKept=old\r\nReplaced=old\r\n");
    const std::string lfOnly = dir.write("home/lf.ini", "[Main]\nKept=1\n");
    SyncJob job;
    // The fields are file, section, key, value, replace flag and log flag. Entry 4 adds a new
    // section to the existing file. Entry 5 needs two new folders, and entry 6 appends to the
    // LF-only file.
    auto result = installWith(
        "[INI]\r\n"
        "0=<InstallDir>\\settings.ini*?Main*?Path*?<InstallDir>*?No*?Yes\r\n"
        "1=<InstallDir>\\settings.ini*?Main*?Second*?2*?No*?Yes\r\n"
        "2=<UserProfile>\\existing.ini*?Main*?Kept*?new*?No*?Yes\r\n"
        "3=<UserProfile>\\existing.ini*?Main*?Replaced*?new*?Yes*?Yes\r\n"
        "4=<UserProfile>\\existing.ini*?Added*?Key*?v*?No*?No\r\n"
        "5=<InstallDir>\\conf\\deep\\more.ini*?A*?B*?c*?No*?Yes\r\n"
        "6=<UserProfile>\\lf.ini*?Main*?Added*?yes*?No*?No\r\n",
        job);
    EXPECT_FALSE(result.errors);
    // A new file gets CR LF; an existing one keeps its own line ends.
    EXPECT_EQ(TempDir::read(destination + "/settings.ini"), "[Main]\r\nPath=" + destination + "\r\nSecond=2\r\n");
    EXPECT_EQ(TempDir::read(lfOnly), "[Main]\nKept=1\nAdded=yes\n");
    // The new section goes after a blank line, in the file's own CR LF.
    EXPECT_EQ(TempDir::read(existing), "[Main]\r\nKept=old\r\nReplaced=new\r\n\r\n[Added]\r\nKey=v\r\n");
    auto ini = log();
    // The two package files and Uninstall.ini come first, followed by the INI files this install
    // created. The pre-existing ones are not listed.
    EXPECT_EQ(ini.sectionValues("Files"), (Pairs{{"0", destination + "/Orvo"},
                                                 {"1", destination + "/orvo.ttf"},
                                                 {"2", destination + "/Uninstall.ini"},
                                                 {"3", destination + "/settings.ini"},
                                                 {"4", destination + "/conf/deep/more.ini"}}));
    // Only values that were actually written and have a log flag of Yes are recorded. Kept was not
    // replaced, and entries 4 and 6 have the flag No.
    EXPECT_EQ(ini.sectionValues("INIValues"), (Pairs{{"0", destination + "/settings.ini*?Main*?Path"},
                                                     {"1", destination + "/settings.ini*?Main*?Second"},
                                                     {"2", existing + "*?Main*?Replaced"},
                                                     {"3", destination + "/conf/deep/more.ini*?A*?B"}}));
    // The folders made for a new INI file are the uninstaller's to remove.
    const auto folders = ini.sectionValues("Folders");
    // The last two folders are listed outer first: conf, then conf/deep.
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[folders.size() - 2].second, destination + "/conf");
    EXPECT_EQ(folders.back().second, destination + "/conf/deep");
}

TEST_F(EntriesTest, EveryFailureShowsItsMessageAndSetsTheErrorsFlag) {
    struct Case {
        const char* label;
        std::string sections;
        std::function<void()> prepare;
        std::string message;
    };
    // This store holds the environment key's writes; the environment case blocks it by turning its
    // lock into a folder.
    const std::string dataStore = env.xdgDataHome + "/setup-registry";
    // Each case provokes one failure. The "]" in a key name is rejected. "many" is not a DWORD.
    // x.ini would need a folder where the program file Orvo is. mimeapps.list is a folder. A
    // different file already holds the font's name. Messages join their parts with CR LF, and only
    // the missing file case has no "Access is denied." line.
    const std::vector<Case> cases = {
        {"registry key", "[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\Bad]Key*?V*?REG_SZ*?x*?No*?Yes\r\n", [] {},
         "Error creating registry key:\r\nHKEY_CURRENT_USER\\Software\\Bad]Key\r\n\r\nAccess is denied."},
        {"registry value that is not a number",
         "[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\Orvo*?Count*?REG_DWORD*?many*?No*?Yes\r\n", [] {},
         "Error creating registry value:\r\nHKEY_CURRENT_USER\\Software\\Orvo: Count\r\n\r\nAccess is denied."},
        {"registry value the store cannot take",
         "[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\Orvo*?Name*?REG_SZ*?x*?No*?Yes\r\n",
         [&] {
             // The key is there, but no change can take the store's lock.
             store.createKey(HKCU, "Software\\Orvo");
             // Replacing the lock file with a folder of the same name means no change can take the
             // lock.
             std::filesystem::remove(env.xdgConfigHome + "/setup-registry/.lock");
             base::posixio::makePath(env.xdgConfigHome + "/setup-registry/.lock");
         },
         "Error creating registry value:\r\nHKEY_CURRENT_USER\\Software\\Orvo: Name\r\n\r\nAccess is denied."},
        {"INI value", "[INI]\r\n0=<InstallDir>\\Orvo\\x.ini*?S*?Key*?v*?No*?Yes\r\n", [] {},
         "Error writing INI value:\r\n" + destination + "/Orvo/x.ini\r\nKey\r\n\r\nAccess is denied."},
        {"association", "[Extensions]\r\n0=orvo*?<InstallDir>\\Orvo*?Orvo list*?*?0\r\n",
         [&] { base::posixio::makePath(env.xdgConfigHome + "/mimeapps.list"); },
         "Error creating association for:\r\n.orvo\r\n\r\nAccess is denied."},
        {"environment", "[Environments]\r\n0=ORVO_HOME*?<InstallDir>*?Overwrite*?Yes\r\n",
         [&] { base::posixio::makePath(dataStore + "/.lock"); },
         "Error creating registry value:\r\nHKLM\\SYSTEM\\CurrentControlSet\\Control\\Session "
         "Manager\\Environment\\ORVO_HOME\r\n\r\nAccess is denied."},
        {"missing file", "[Others]\r\n0=FONT*?<InstallDir>\\missing.ttf*?No\r\n", [] {},
         "File not found:\r\n" + destination + "/missing.ttf"},
        {"font", "[Others]\r\n0=FONT*?<InstallDir>\\orvo.ttf*?No\r\n",
         [&] { dir.write("home/.local/share/fonts/orvo.ttf", "someone else's font"); },
         "Error registering font:\r\n" + destination + "/orvo.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts from an empty home, so one case's blockage cannot leak into the next.
        freshHome();
        c.prepare();
        SyncJob job;
        // Without the uninstall entry, whose store may be blocked too.
        header.replace(header.find("ShowAddRemove=1"), 15, "ShowAddRemove=0");
        auto result = installWith(c.sections, job);
        header = kHeader;
        EXPECT_TRUE(result.errors);
        const auto asked = job.fake.asked();
        // Exactly one message per failure: the error is shown once and the install carries on.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, "error");
        EXPECT_EQ(asked[0].caption, "Setup");
        EXPECT_EQ(asked[0].text, c.message);
        // The installation went on to its end.
        EXPECT_TRUE(std::filesystem::exists(destination + "/Uninstall.ini"));
    }
}

TEST_F(EntriesTest, AssociationsWriteStoreKeysAndFreedesktopFileTypes) {
    // A UserChoice key already exists for .orvo, and the install must delete it (checked below).
    store.createKey(HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.orvo\\UserChoice");
    const std::string mimeapps =
        dir.write("home/.config/mimeapps.list", "[Default Applications]\ntext/plain=gedit.desktop\n");
    SyncJob job;
    // The fields are extension without its dot, program, description, icon and icon index. The
    // first entry has no icon.
    auto result = installWith("[Extensions]\r\n"
                              "0=orvo*?<InstallDir>\\Orvo*?Orvo list*?*?0\r\n"
                              "1=txt*?<InstallDir>\\Orvo*?Text*?<InstallDir>\\orvo.png*?3\r\n",
                              job);
    EXPECT_FALSE(result.errors);

    // The Windows keys, the open command with the program quoted.
    EXPECT_EQ(text(HKCR, ".orvo", ""), "orvofile");
    EXPECT_EQ(text(HKCR, "orvofile", ""), "Orvo list");
    // With no icon given, the program itself is used with index 0. The second entry's icon keeps
    // its own index 3.
    EXPECT_EQ(text(HKCR, "orvofile\\DefaultIcon", ""), destination + "/Orvo,0");
    EXPECT_EQ(text(HKCR, "orvofile\\shell\\open\\command", ""), "\"" + destination + "/Orvo\" \"%1\"");
    EXPECT_EQ(text(HKCR, "txtfile\\DefaultIcon", ""), destination + "/orvo.png,3");
    EXPECT_FALSE(store.keyExists(HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.orvo\\UserChoice"));

    // An unknown extension gets a type of its own; a known one keeps the database's.
    const std::string data = env.xdgDataHome;
    // The fixture's MIME database doesn't know "*.orvo", so it gets a new type
    // application/x-orvofile. "*.txt" resolves to text/plain, the weight-50 type, and gets no
    // package file.
    EXPECT_EQ(TempDir::read(data + "/mime/packages/orvofile.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-orvofile\">\n"
              "    <comment>Orvo list</comment>\n"
              "    <glob pattern=\"*.orvo\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    EXPECT_FALSE(std::filesystem::exists(data + "/mime/packages/txtfile.xml"));
    // Exec quotes the program and passes %f. An Icon line is written only when the entry gives an
    // icon.
    EXPECT_EQ(TempDir::read(data + "/applications/orvofile.desktop"),
              "[Desktop Entry]\nType=Application\nName=Orvo list\nExec=\"" + destination +
                  "/Orvo\" %f\nMimeType=application/x-orvofile;\nNoDisplay=true\n");
    EXPECT_EQ(TempDir::read(data + "/applications/txtfile.desktop"),
              "[Desktop Entry]\nType=Application\nName=Text\nExec=\"" + destination +
                  "/Orvo\" %f\nMimeType=text/plain;\nNoDisplay=true\nIcon=" + destination + "/orvo.png\n");
    // The existing text/plain default is replaced in place, and the new type's line is appended.
    EXPECT_EQ(TempDir::read(mimeapps), "[Default Applications]\ntext/plain=txtfile.desktop\n"
                                       "application/x-orvofile=orvofile.desktop\n");
    // The MIME database is rebuilt once, and the desktop database once for each association.
    EXPECT_EQ(starter.calls, (std::vector<FakeStarter::Call>{
                                 {"tool", {"update-mime-database", data + "/mime"}, ""},
                                 {"tool", {"update-desktop-database", data + "/applications"}, ""},
                                 {"tool", {"update-desktop-database", data + "/applications"}, ""}}));

    auto ini = log();
    // Each extension logs its extension key and then its class key, followed by the uninstall
    // entry.
    EXPECT_EQ(ini.sectionValues("RegistryKeys"),
              (Pairs{{"0", "HKEY_CLASSES_ROOT\\.orvo"}, {"1", "HKEY_CLASSES_ROOT\\orvofile"},
                     {"2", "HKEY_CLASSES_ROOT\\.txt"}, {"3", "HKEY_CLASSES_ROOT\\txtfile"}, {"4", kEntryKey}}));
    // Each record ends with the default it displaced: empty for the new type, gedit.desktop for
    // text/plain.
    EXPECT_EQ(ini.sectionValues("Associations"),
              (Pairs{{"0", mimeapps + "*?application/x-orvofile*?orvofile.desktop*?1*?"},
                     {"1", mimeapps + "*?text/plain*?txtfile.desktop*?1*?gedit.desktop"}}));
    // Every file the associations created must also be in the logged Files list.
    std::vector<std::string> files;
    for (const auto& [key, path] : ini.sectionValues("Files")) files.push_back(path);
    for (const char* made : {"/mime/packages/orvofile.xml", "/applications/orvofile.desktop",
                             "/applications/txtfile.desktop"})
        EXPECT_NE(std::find(files.begin(), files.end(), data + made), files.end()) << made;

    // The association box shown and not ticked: nothing at all.
    freshHome();
    // The association choice is shown but left unticked, so no association is made: no keys and no
    // applications folder.
    setup::InstallChoices unticked;
    unticked.associationShown = true;
    SyncJob second;
    installWith("[Extensions]\r\n0=orvo*?<InstallDir>\\Orvo*?Orvo list*?*?0\r\n", second, unticked);
    EXPECT_FALSE(store.keyExists(HKCR, ".orvo"));
    EXPECT_FALSE(std::filesystem::exists(data + "/applications"));
}

TEST_F(EntriesTest, EnvironmentEntriesChangeTheStoreAndTheLoginProfile) {
    // Seeds existing machine-wide values so that append, overwrite, remove and prepend all have
    // something to act on.
    for (auto [name, v] : {std::pair{"PATH", "/usr/bin"}, {"KEEP", "k"}, {"GONE", "x"}, {"FRONT", "b"}})
        store.writeValue(HKLM, kEnvironmentKey, name, RegValue::sz(v));
    // The profile doesn't end in a line break, so one has to be added before the block.
    dir.write("home/.profile", "umask 022");
    SyncJob job;
    // The fields are name, value, mode and log flag. Modes match in any case, and the unknown
    // "Sideways" is ignored.
    auto result = installWith("[Environments]\r\n"
                              "0=ORVO_HOME*?<InstallDir>*?Overwrite*?Yes\r\n"
                              "1=PATH*?<InstallDir>/bin*?Append*?Yes\r\n"
                              "2=NEWLIST*?a*?append*?Yes\r\n"
                              "3=KEEP*?it's new*?OVERWRITE*?Yes\r\n"
                              "4=GONE*?*?Remove*?Yes\r\n"
                              "5=FRONT*?f*?Prepend*?No\r\n"
                              "6=ODD*?v*?Sideways*?Yes\r\n",
                              job);
    EXPECT_FALSE(result.errors);
    // The entries with nullptr include the destination and are checked by hand just below.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"ORVO_HOME", nullptr}, {"PATH", nullptr}, {"NEWLIST", "a"}, {"KEEP", "it's new"},
        {"GONE", "<none>"},     {"FRONT", "f;b"},  {"ODD", "<none>"}};
    EXPECT_EQ(text(HKLM, kEnvironmentKey, "ORVO_HOME"), destination);
    // Append joins the new part after the old value with ";"; prepend puts it in front, as FRONT
    // shows.
    EXPECT_EQ(text(HKLM, kEnvironmentKey, "PATH"), "/usr/bin;" + destination + "/bin");
    for (auto [name, v] : expected)
        if (v) EXPECT_EQ(text(HKLM, kEnvironmentKey, name), v) << name;

    // Each record is a letter followed by the name. ORVO_HOME and NEWLIST did not exist and get D.
    // PATH, appended to, gets U with the added part. KEEP, overwritten, gets W with its old value
    // k. GONE and FRONT leave no record.
    EXPECT_EQ(log().sectionValues("Environment"), (Pairs{{"0", "DORVO_HOME"},
                                                         {"1", "UPATH*?" + destination + "/bin"},
                                                         {"2", "DNEWLIST"},
                                                         {"3", "WKEEP*?k"}}));
    // This is how a single quote is written inside single-quoted shell text: close the quote, add
    // an escaped quote, reopen.
    const std::string q = "'\\''";
    // The block uses ":" as the list separator where the store uses ";", and Remove becomes unset.
    // The line break after "umask 022" is the one the install had to add.
    EXPECT_EQ(TempDir::read(home + "/.profile"),
              "umask 022\n"
              "# >>> Orvo File Management Utility (environment) >>>\n"
              "export ORVO_HOME='" + destination + "'\n"
              "export PATH=\"${PATH:+$PATH:}\"'" + destination + "/bin'\n"
              "export NEWLIST=\"${NEWLIST:+$NEWLIST:}\"'a'\n"
              "export KEEP='it" + q + "s new'\n"
              "unset GONE\n"
              "export FRONT='f'\"${FRONT:+:$FRONT}\"\n"
              "# <<< Orvo File Management Utility (environment) <<<\n");
    // One record names the profile that now holds the block.
    EXPECT_EQ(log().sectionValues("LoginProfile"), (Pairs{{"0", home + "/.profile*?0*?1"}}));
}

TEST_F(EntriesTest, TheLoginProfileBlockIsReplacedAndRemovedWhole) {
    // A name that is not a valid shell variable is left out of the block.
    const std::vector<setup::ShellVariable> vars = {{"A", "1", setup::EnvironmentMode::Overwrite},
                                                    {"not a name", "x", setup::EnvironmentMode::Overwrite}};
    const std::string block = setup::profileBlock("P", vars);
    EXPECT_EQ(block, "# >>> P (environment) >>>\nexport A='1'\n# <<< P (environment) <<<\n");
    // If no variable is left, there is no block at all, not even its marker lines.
    EXPECT_EQ(setup::profileBlock("P", {{"not a name", "x", setup::EnvironmentMode::Overwrite}}), "");
    // The three starting texts: empty, ending in a line break, and not ending in one.
    for (const std::string before : {"", "x=1\n", "x=1"}) {
        bool added = false;
        const std::string with = setup::withProfileBlock(before, "P", block, added);
        // added is true only for "x=1", where a line break had to go in before the block.
        EXPECT_EQ(added, !before.empty() && before.back() != '\n');
        // Installing again replaces the block instead of adding a second one.
        bool again = false;
        const std::string twice = setup::withProfileBlock(with, "P", block, again);
        EXPECT_EQ(twice, with);
        // Removing with the same added flag gives back the original text exactly.
        EXPECT_EQ(setup::withoutProfileBlock(with, "P", added), before);
        // What the user wrote after the block stays, and so does the line break before it.
        EXPECT_EQ(setup::withoutProfileBlock(with + "y=2\n", "P", added), before + (added ? "\n" : "") + "y=2\n");
    }
}

TEST_F(EntriesTest, UserFilesThatAreLinksStayLinks) {
    const std::string profile = dir.write("dotfiles/profile", "umask 022\n");
    const std::string mimeapps = dir.write("dotfiles/mimeapps.list", "");
    const std::string ini = dir.write("dotfiles/tool.ini", "[Main]\n");
    base::posixio::makePath(env.xdgConfigHome);
    const std::vector<std::pair<std::string, std::string>> links = {
        {profile, home + "/.profile"}, {mimeapps, env.xdgConfigHome + "/mimeapps.list"}, {ini, home + "/tool.ini"}};
    // symlink returns 0 on success, and each user file becomes a link into dotfiles.
    for (const auto& [target, link] : links) ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    SyncJob job;
    EXPECT_FALSE(installWith("[Environments]\r\n0=ORVO_HOME*?x*?Overwrite*?No\r\n"
                             "[Extensions]\r\n0=orvo*?<InstallDir>\\Orvo*?Orvo list*?*?0\r\n"
                             "[INI]\r\n0=<UserProfile>\\tool.ini*?Main*?Dir*?x*?No*?No\r\n",
                             job)
                     .errors);
    // The links survive, and the changes land in the files they point to.
    for (const auto& [target, link] : links) EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
    EXPECT_NE(TempDir::read(profile).find("export ORVO_HOME='x'\n"), std::string::npos);
    // An empty mimeapps.list gets its [Default Applications] section created.
    EXPECT_EQ(TempDir::read(mimeapps), "[Default Applications]\napplication/x-orvofile=orvofile.desktop\n");
    // The INI file linked in keeps its LF line ends.
    EXPECT_EQ(TempDir::read(ini), "[Main]\nDir=x\n");
}

TEST_F(EntriesTest, OtherEntriesLinkFontsAndRecordRegistrations) {
    const std::string program = destination + "/Orvo", font = destination + "/orvo.ttf";
    SyncJob job;
    // From the expectations: the font is linked, not copied, and fc-cache is the only tool run.
    // The wallpaper is written to the user's desktop settings. The type library is the only entry
    // not logged.
    auto result = installWith("[Others]\r\n"
                              "0=FONT*?<InstallDir>\\orvo.ttf*?No\r\n"
                              "1=DLL/ACTIVEX*?<InstallDir>\\Orvo*?No\r\n"
                              "2=TYPE LIBRARY*?<InstallDir>\\Orvo*?Yes\r\n"
                              "3=SCREENSAVER*?<InstallDir>\\Orvo*?Yes\r\n"
                              "4=WALLPAPER*?<InstallDir>\\orvo.ttf*?Yes\r\n",
                              job);
    EXPECT_FALSE(result.errors);
    const std::string link = env.xdgDataHome + "/fonts/orvo.ttf";
    // readlink doesn't add a terminating NUL, so the string is built from its returned length.
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(target, size_t(n)), font);
    EXPECT_EQ(starter.calls,
              (std::vector<FakeStarter::Call>{{"tool", {"fc-cache", "-f", env.xdgDataHome + "/fonts"}, ""}}));
    EXPECT_EQ(text(HKCU, "Control Panel\\Desktop", "Wallpaper"), font);
    EXPECT_EQ(text(HKCU, "Control Panel\\Desktop", "TileWallpaper"), "0");

    auto ini = log();
    EXPECT_EQ(ini.sectionValues("Fonts"), (Pairs{{"0", font}}));
    EXPECT_EQ(ini.sectionValues("ActiveX"), (Pairs{{"0", program}}));
    EXPECT_FALSE(ini.sectionExists("TypeLibrary"));  // kept: not recorded
    EXPECT_EQ(ini.sectionValues("ScreenSaver"), (Pairs{{"0", program}}));  // recorded regardless
    EXPECT_EQ(ini.sectionValues("Wallpaper"), (Pairs{{"0", font}}));
    const auto folders = ini.sectionValues("Folders");
    // The fonts folder was created by the install and is the last folder logged.
    EXPECT_EQ(folders.back().second, env.xdgDataHome + "/fonts");

    // A font already in the fonts folder is taken as it is.
    freshHome();
    // The fixture's starter is kept across installs, so its calls are cleared before the second
    // one.
    starter.calls.clear();
    const std::string own = dir.write("home/.local/share/fonts/own.ttf", "font");
    SyncJob second;
    EXPECT_FALSE(installWith("[Others]\r\n0=FONT*?<FontsDir>\\own.ttf*?No\r\n", second).errors);
    // A font already in the fonts folder is neither replaced nor linked, yet the font cache is
    // still refreshed.
    EXPECT_EQ(TempDir::read(own), "font");
    EXPECT_EQ(starter.calls,
              (std::vector<FakeStarter::Call>{{"tool", {"fc-cache", "-f", env.xdgDataHome + "/fonts"}, ""}}));
}

}  // namespace

namespace {

// The wizard and silent mode call RunInstallation without handlers of their own.
TEST_F(EntriesTest, AnInstallationWithoutHandlersOfItsOwnCarriesOutTheEntries) {
    // install comes without the fixture's own InstallEntries. The registry and INI entries must
    // still be applied.
    SyncJob job;
    auto result = install(package("[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\Orvo*?Dir*?REG_SZ*?<InstallDir>*?No*?Yes\r\n"
                                  "[INI]\r\n0=<InstallDir>\\orvo.ini*?Main*?Dir*?<InstallDir>*?No*?Yes\r\n"),
                          job);
    EXPECT_FALSE(result.errors);
    EXPECT_EQ(text(HKCU, "Software\\Orvo", "Dir"), destination);
    EXPECT_EQ(TempDir::read(destination + "/orvo.ini"), "[Main]\r\nDir=" + destination + "\r\n");
}

}  // namespace
