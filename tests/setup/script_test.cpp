/*
 * Table-driven checks of script parsing: splitting fields, [Setup] key defaults and value cleanup,
 * and the typed readers for each list section. Every test parses CRLF text through scriptOf and
 * compares what the readers return, so the expected values document the parser's rules for bad,
 * short or repeated entries.
 */
#include "setup/core/script.h"
#include "setup/core/scriptentries.h"

#include <gtest/gtest.h>

namespace {

using namespace setup;

// Returns a script parsed from in-memory text, so no file is touched.
SetupScript scriptOf(const std::string& text) {
    SetupScript s;
    s.parse(text);
    return s;
}

struct SplitCase {
    const char* label;
    std::string value;
    std::string separator;
    std::vector<std::string> fields;
};

// Only one final separator is ignored: "a*?b*?" has two fields, but "a*?*?" keeps an empty second
// field. A lone separator gives one empty field, and an empty value gives none.
TEST(SplitFields, Cases) {
    const std::vector<SplitCase> cases = {
        {"two fields", "a*?b", "*?", {"a", "b"}},
        {"final separator adds nothing", "a*?b*?", "*?", {"a", "b"}},
        {"one empty field before the end stays", "a*?*?", "*?", {"a", ""}},
        {"empty fields inside stay", "a*?*?c", "*?", {"a", "", "c"}},
        {"empty value", "", "*?", {}},
        {"lone separator", "*?", "*?", {""}},
        {"files use a single question mark", "x.exe?123?Overwrite?Yes", "?", {"x.exe", "123", "Overwrite", "Yes"}},
        {"a single star is text", "a*b", "*?", {"a*b"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(splitFields(c.value, c.separator), c.fields);
    }
}

struct KeyCase {
    const char* label;
    std::string line;  // the [Setup] line, or "" for an absent key
    long long integer;
    bool flag;
};

// The same value text is fed to an integer key and a flag key. Text that is not plain decimal (for
// example "yes" or "0x10") gives the key's default, not zero. Any nonzero number reads as true,
// including -1.
TEST(SetupKeys, IntegersAndFlagsFallBackToTheirDefaults) {
    // UserMenu defaults to 1, PromptUninstall to true.
    const std::vector<KeyCase> cases = {
        {"absent", "", 1, true},
        {"zero", "0", 0, false},
        {"two", "2", 2, true},
        {"blanks and quotes are removed", "\" 2 \"", 2, true},
        {"not a number", "yes", 1, true},
        {"hexadecimal is not decimal", "0x10", 1, true},
        {"negative", "-1", -1, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text = "[Setup]\r\n";
        // An empty line leaves both keys out of the section, which tests the absent case.
        if (!c.line.empty()) text += "UserMenu=" + c.line + "\r\nPromptUninstall=" + c.line + "\r\n";
        auto s = scriptOf(text);
        EXPECT_EQ(s.integer(keys::UserMenu), c.integer);
        EXPECT_EQ(s.flag(keys::PromptUninstall), c.flag);
    }
}

TEST(SetupKeys, DefaultsOfAnEmptyScript) {
    auto s = scriptOf("");
    EXPECT_EQ(s.text(keys::DefaultLanguage), "English");
    EXPECT_EQ(s.text(keys::IEVersion), "3.0");
    EXPECT_EQ(s.text(keys::ARVersion), "5.0");
    EXPECT_EQ(s.text(keys::JavaVersion), "1.2");
    EXPECT_EQ(s.text(keys::AppName), "");
    // These flags default to true and the next list to false. The streamed name shows which key
    // failed.
    for (const FlagKey* k : {&keys::Win9x, &keys::WinNT, &keys::Win2000, &keys::WinXP, &keys::WinSrv2003,
                             &keys::WinVista, &keys::Win7, &keys::Win8, &keys::PromptUninstall,
                             &keys::DisableUpdate})
        EXPECT_TRUE(s.flag(*k)) << k->name;
    for (const FlagKey* k : {&keys::x64, &keys::Admin, &keys::SilentInstall, &keys::DialogWelcome,
                             &keys::Uninstall, &keys::AutoDetectLanguage, &keys::LaunchFile})
        EXPECT_FALSE(s.flag(*k)) << k->name;
    EXPECT_EQ(s.integer(keys::UserMenu), 1);
    EXPECT_EQ(s.integer(keys::UpgradeMode), 0);
    EXPECT_EQ(s.integer(keys::FilesCount), 0);
}

// Section and key names match regardless of case, surrounding quotes are stripped, and a
// 3000-character value is cut to 2047 characters.
TEST(SetupKeys, NamesCompareWithoutCaseAndLongValuesAreCut) {
    auto s = scriptOf("[SETUP]\r\nappname=\"Orvo File Management Utility\"\r\nAppVersion=" + std::string(3000, 'v') +
                      "\r\n");
    EXPECT_EQ(s.text(keys::AppName), "Orvo File Management Utility");
    EXPECT_EQ(s.text(keys::AppVersion).size(), 2047u);
    auto shipped = scriptOf("[Setup]\r\nAppName=Orvo File Management Utility\r\nAppVersion=3.70\r\n");
    // productTitle joins the name and version with one space.
    EXPECT_EQ(productTitle(shipped), "Orvo File Management Utility 3.70");
}

// Three entries come back in line order (keys 5, 1, 5), but each one is looked up by its key. The
// repeated key 5 therefore reads its first value again, "a.ttf", not "c.ttf".
TEST(ListSections, KeysOnlyOrderAndARepeatedKeyYieldsTheFirstValue) {
    auto s = scriptOf("[Others]\r\n5=Font*?a.ttf*?No\r\n1=Wallpaper*?b.bmp*?Yes\r\n5=Font*?c.ttf*?No\r\n");
    auto others = otherEntries(s);
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0].file, "a.ttf");
    EXPECT_EQ(others[1].kind, OtherKind::Wallpaper);
    EXPECT_TRUE(others[1].keep);
    EXPECT_EQ(others[2].file, "a.ttf");
}

// [Files] fields use a single '?'. Key 1 has an empty value and key 7 is absent, and both read as
// Missing. A non-numeric length (key 3) or only three fields (key 4) read as Corrupt. Blanks
// around a number are trimmed, mode and yes/no words match regardless of case, and an unknown mode
// word falls back to Overwrite.
TEST(FileEntries, StatusAndFields) {
    auto s = scriptOf(
        "[Files]\r\n0=<InstallDir>\\7z.dll?274457?Overwrite?Yes\r\n1=\r\n2=x?12?skip?no\r\n3=x?abc?Ask?Yes\r\n"
        "4=x?12?Ask\r\n5=x? 99 ?overwrite only if newer?YES\r\n6=x?1?whatever?Yes\r\n");
    auto e0 = fileEntry(s, 0);
    ASSERT_EQ(e0.status, FileEntryResult::Status::Ok);
    EXPECT_EQ(e0.entry.target, "<InstallDir>\\7z.dll");
    EXPECT_EQ(e0.entry.cabinetLength, 274457u);
    EXPECT_EQ(e0.entry.existMode, ExistMode::Overwrite);
    EXPECT_TRUE(e0.entry.record);
    EXPECT_EQ(fileEntry(s, 1).status, FileEntryResult::Status::Missing);
    EXPECT_EQ(fileEntry(s, 2).entry.existMode, ExistMode::Skip);
    EXPECT_FALSE(fileEntry(s, 2).entry.record);
    EXPECT_EQ(fileEntry(s, 3).status, FileEntryResult::Status::Corrupt);
    EXPECT_EQ(fileEntry(s, 4).status, FileEntryResult::Status::Corrupt);
    EXPECT_EQ(fileEntry(s, 5).entry.cabinetLength, 99u);
    EXPECT_EQ(fileEntry(s, 5).entry.existMode, ExistMode::OverwriteIfNewer);
    EXPECT_EQ(fileEntry(s, 6).entry.existMode, ExistMode::Overwrite);
    EXPECT_EQ(fileEntry(s, 7).status, FileEntryResult::Status::Missing);
}

// Only entries with exactly eight fields are kept. Entry 2 ends in a separator that adds nothing,
// so it has seven fields and is dropped. A non-numeric icon index reads as 0.
TEST(Shortcuts, EightFieldsOrNothing) {
    auto s = scriptOf(
        "[Shortcuts]\r\n"
        "0=<ProgramGroup>\\Orvo.lnk*?<InstallDir>\\Orvo.exe*?File Manager*?*?<InstallDir>*?*?0*?Normal\r\n"
        "1=<Desktop>\\A.lnk*?t*?d*?args*?w*?i.ico*?x*?maximize\r\n"
        "2=<Desktop>\\B.lnk*?t*?d*?a*?w*?i*?3*?\r\n");
    auto list = shortcutEntries(s);
    ASSERT_EQ(list.size(), 2u) << "an entry ending in the separator has seven fields";
    EXPECT_EQ(list[0].link, "<ProgramGroup>\\Orvo.lnk");
    EXPECT_EQ(list[0].description, "File Manager");
    EXPECT_EQ(list[0].arguments, "");
    EXPECT_EQ(list[0].windowState, WindowState::Normal);
    EXPECT_EQ(list[1].iconIndex, 0) << "not a number";
    EXPECT_EQ(list[1].windowState, WindowState::Maximize);
}

struct RegistryPathCase {
    const char* text;
    RegistryRoot root;
    std::string key;
};

// Root names match regardless of case, and a trailing backslash is dropped from the key. The short
// form "HKLM" is not a root, so the path falls back to CurrentUser and keeps the rest as the key.
// Placeholders stay unexpanded.
TEST(RegistryEntries, RootsKeysAndTypes) {
    const std::vector<RegistryPathCase> paths = {
        {"HKEY_LOCAL_MACHINE\\Software\\Orvo", RegistryRoot::LocalMachine, "Software\\Orvo"},
        {"HKEY_LOCAL_MACHINE\\Software\\Orvo\\", RegistryRoot::LocalMachine, "Software\\Orvo"},
        {"hkey_classes_root\\.txt", RegistryRoot::ClassesRoot, ".txt"},
        {"HKEY_USERS\\x", RegistryRoot::Users, "x"},
        {"HKLM\\Software", RegistryRoot::CurrentUser, "Software"},
        {"HKEY_CURRENT_USER\\<AppName>\\x", RegistryRoot::CurrentUser, "<AppName>\\x"},
    };
    for (const RegistryPathCase& c : paths) {
        SCOPED_TRACE(c.text);
        auto p = parseRegistryPath(c.text);
        EXPECT_EQ(p.root, c.root);
        EXPECT_EQ(p.key, c.key);
    }
    // Entry 2 has only five fields and is left out. The type and yes/no words match regardless of
    // case, and an empty value name is kept as empty.
    auto s = scriptOf("[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\A*?Name*?reg_dword*?42*?yes*?no\r\n"
                      "1=HKEY_CURRENT_USER\\Software\\A*?*?REG_BINARY*?01 ff *?No*?Yes\r\n"
                      "2=HKEY_CURRENT_USER\\Software\\A*?x*?REG_SZ*?y*?No\r\n");
    auto list = registryEntries(s);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].type, RegistryType::Dword);
    EXPECT_TRUE(list[0].overwrite);
    EXPECT_FALSE(list[0].record);
    EXPECT_EQ(list[1].valueName, "");
    EXPECT_EQ(list[1].type, RegistryType::Binary);
    EXPECT_TRUE(list[1].record);
}

// Each section needs its own field count. INI entries need six, and "too*?few" is dropped. The
// first extension entry keeps five fields because only one of its trailing separators is ignored.
// An unknown environment mode is still listed, as Unknown. A variable may have five or four
// fields, and a missing default reads empty. The prerequisite condition comes back upper-cased.
TEST(OtherSections, FieldCountsAndKeywords) {
    auto s = scriptOf(
        "[INI]\r\n0=<InstallDir>\\a.ini*?Sec*?Key*?Val*?YES*?yes\r\n1=too*?few\r\n"
        "[Extensions]\r\n0=txt*?<InstallDir>\\Orvo.exe*?Text*?*?*?\r\n1=doc*?p*?Doc*?*?\r\n"
        "[Environments]\r\n0=PATH*?<InstallDir>*?Append*?Yes\r\n1=X*?y*?Sideways*?No\r\n"
        "[Commands]\r\n0=<InstallDir>\\x.exe*?/q*?Hide*?after installation*?yes*?x64\r\n"
        "[Variables]\r\n0=<Home>*?HKEY_CURRENT_USER\\Software\\X*?Path*?String*?<ProgramFiles>\r\n"
        "1=<Count>*?HKEY_CURRENT_USER\\Software\\X*?Count*?Integer\r\n2=<Bad>*?HKEY_CURRENT_USER*?x\r\n"
        "[Prerequisites]\r\n0=Thing*?http://example.com/x*?X86*?file exists*?<SystemDir>\\x.so\r\n");
    auto ini = iniEntries(s);
    ASSERT_EQ(ini.size(), 1u);
    EXPECT_TRUE(ini[0].overwrite && ini[0].record);
    auto ext = extensionEntries(s);
    ASSERT_EQ(ext.size(), 1u) << "one final separator adds no field, so the second entry has four";
    EXPECT_EQ(ext[0].iconFile, "");
    EXPECT_EQ(ext[0].iconIndex, "0");
    auto env = environmentEntries(s);
    ASSERT_EQ(env.size(), 2u);
    EXPECT_EQ(env[0].mode, EnvironmentMode::Append);
    EXPECT_EQ(env[1].mode, EnvironmentMode::Unknown);
    auto cmd = commandEntries(s);
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0].time, CommandTime::AfterInstallation);
    EXPECT_EQ(cmd[0].windowState, WindowState::Hide);
    EXPECT_TRUE(cmd[0].wait);
    EXPECT_EQ(cmd[0].platform, Platform::X64);
    auto vars = variableEntries(s);
    ASSERT_EQ(vars.size(), 2u) << "three fields are outside the format";
    EXPECT_TRUE(vars[0].isString);
    EXPECT_EQ(vars[1].defaultValue, "");
    EXPECT_FALSE(vars[1].isString);
    auto pre = prerequisiteEntries(s);
    ASSERT_EQ(pre.size(), 1u);
    EXPECT_EQ(pre[0].condition, "FILE EXISTS");
    EXPECT_EQ(pre[0].text, "");
    EXPECT_EQ(pre[0].platform, Platform::X86);
}

}  // namespace
