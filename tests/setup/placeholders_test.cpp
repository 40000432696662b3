/*
 * Checks how <Name> placeholders are expanded against a PlaceholderSource. First a fake source
 * pins down the rules: case-blind names, script variables taking precedence over built-ins,
 * <%NAME%> environment references, <#> line breaks, and which values are expanded again. Then
 * SystemPlaceholders, built from a parsed script, a RegistryStore, SpecialFolders, wizard fields
 * and run facts, is checked for the values each built-in gives to a normal user and to root. Last,
 * evaluateVariables fills [Variables] from the store in key order, using the same source for
 * defaults.
 */
#include "setup/core/placeholders.h"
#include "setup/core/systemplaceholders.h"
#include "setup/core/variables.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace setup;

// The values map uses the transparent comparator std::less<>, so find can take the string_view
// directly. Its lookup is exact, so the "lower case" case shows that the source is asked with the
// table's spelling. Every name asked is recorded in asked, which is mutable because the override
// is const.
class FakeSource : public PlaceholderSource {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::string> environment;
    mutable std::vector<std::string> asked;

    std::optional<std::string> PlaceholderValue(std::string_view p) const override {
        asked.emplace_back(p);
        auto it = values.find(p);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    std::string environmentValue(const std::string& name) const override {
        auto it = environment.find(name);
        // An unset environment name gives an empty string; this is what the "unset variable is
        // empty" case relies on.
        return it == environment.end() ? std::string() : it->second;
    }
};

struct ExpandCase {
    const char* label;
    std::string text;
    VariableList variables;
    std::string expected;
};

// A built-in's value is used as is, so "<TempDir>" gives "/tmp/<AppName>". A variable's value is
// expanded again, so "<V>" gives "Orvo 3.70". Only the first <%NAME%> in the text is resolved,
// though all of its occurrences are replaced. A built-in whose source answers with nullopt, such
// as <UserName> here, is left as text.
TEST(ExpandPlaceholders, Cases) {
    FakeSource source;
    source.values = {{"<ProgramFiles>", "/opt"},        {"<InstallDir>", "/opt/Orvo"},
                     {"<AppName>", "Orvo"},             {"<AppVersion>", "3.70"},
                     {"<TempDir>", "/tmp/<AppName>"},   {"<Desktop>", "/home/u/Desktop"}};
    source.environment = {{"HOME", "/home/u"}, {"SHELL", "/bin/sh"}, {"ODD", "a<#>b"}};
    const std::vector<ExpandCase> cases = {
        {"mixed case", "<ProgramFiles>\\Orvo", {}, "/opt\\Orvo"},
        {"lower case", "<programfiles>\\Orvo", {}, "/opt\\Orvo"},
        {"every occurrence in any case", "<APPNAME> and <appname>", {}, "Orvo and Orvo"},
        {"variable wins over the built-in", "<InstallDir>\\x", {{"<InstallDir>", "/srv/mine"}}, "/srv/mine\\x"},
        {"variable names compare without case", "<home>", {{"<Home>", "/h"}}, "/h"},
        {"a variable's value is expanded further", "<V>", {{"<V>", "<AppName> <AppVersion>"}}, "Orvo 3.70"},
        {"a built-in value is not expanded again", "<TempDir>", {}, "/tmp/<AppName>"},
        {"only the first environment name", "<%HOME%>:<%SHELL%>", {}, "/home/u:<%SHELL%>"},
        {"every occurrence of that reference", "<%HOME%>|<%HOME%>", {}, "/home/u|/home/u"},
        {"unset variable is empty", "[<%NOPE%>]", {}, "[]"},
        {"an environment value is not expanded again", "<%ODD%>", {}, "a<#>b"},
        {"an opening without a close is text", "<%HOME", {}, "<%HOME"},
        {"line breaks", "a<#>b<#><#>c", {}, "a\r\nb\r\n\r\nc"},
        {"unknown names stay", "<Nothing> <x>", {}, "<Nothing> <x>"},
        {"a value that cannot be computed stays", "<UserName>!", {}, "<UserName>!"},
        {"non-ASCII text around", "Grüße <AppName>", {}, "Grüße Orvo"},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ExpandPlaceholders(c.text, c.variables, source), c.expected);
    }
}

// A placeholder used twice is asked for once, and names that are absent from the text are never
// asked for.
TEST(ExpandPlaceholders, ValuesAreComputedOnlyForPlaceholdersInTheText) {
    FakeSource source;
    source.values = {{"<AppName>", "Orvo"}};
    ExpandPlaceholders("<AppName> <AppName>", {}, source);
    EXPECT_EQ(source.asked, std::vector<std::string>{"<AppName>"});
}

// The built-in table holds 52 names in a fixed order, with <InstallDir> at index 9.
TEST(ExpandPlaceholders, TableOrderIsTheFixedOrder) {
    const auto& names = builtinPlaceholders();
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(names.front(), "<ProgramFiles>");
    EXPECT_EQ(names[9], "<InstallDir>");
    EXPECT_EQ(names.back(), "<ProgramFiles86>");
}

TEST(PathField, BackslashesBecomeSlashesExceptInAddresses) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt\\Orvo\\Orvo.exe", "/opt/Orvo/Orvo.exe"},
        {"\\x", "/x"},
        {"https://example.org/a\\b", "https://example.org/a\\b"},
        {"MailTo:support@example.org", "MailTo:support@example.org"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(pathField(in), out) << in;
}

class SystemPlaceholdersTest : public ::testing::Test {
protected:
    // A new environment, store and source are built on every call, so changes to root, script or
    // registryValues between calls take effect. The date callback returns a fixed string, so
    // <Date> can be compared.
    std::string expand(const std::string& text, const VariableList& vars = {}) {
        SetupEnvironment env = SetupEnvironment::forHome(dir.path(), root);
        RegistryStore registry(env);
        for (auto& [name, value] : registryValues)
            registry.writeValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", name,
                                RegValue::sz(value));
        SpecialFolders folders = SpecialFolders::from(env);
        RunFacts facts{"/media/cd/setup", "/tmp/KUTMP042", 1033, [] { return std::string("13.12.2026"); }};
        SystemPlaceholders source(script, registry, folders, wizard, facts);
        return ExpandPlaceholders(text, vars, source);
    }

    testsupport::TempDir dir;
    bool root = false;
    SetupScript script;
    // Field order as the cases show it: install dir (its trailing slash is dropped in
    // <InstallDir>), program group name, user name, company, custom info, language, language code
    // and language id.
    WizardFields wizard{"/opt/Orvo/", "Orvo Tools", "Ann", "Acme", "custom", "English", "en", "1033"};
    std::map<std::string, std::string> registryValues;
};

// UserMenu=0 puts <ProgramGroup> under the user's applications folder. <SystemDrive> and
// <InstallDrive> expand to nothing, so "<SystemDrive>\\x" leaves "\\x". <CurrentDir> is the folder
// of <SetupExe>.
TEST_F(SystemPlaceholdersTest, UserLocations) {
    script.parse("[Setup]\r\nAppName=Orvo\r\nAppVersion=3.70\r\nBuildDate=2026-12-01\r\nUserMenu=0\r\n");
    const std::string home = dir.path();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<ProgramFiles>", home + "/.local/opt"},
        {"<ProgramFiles64>", home + "/.local/opt"},
        {"<ProgramFiles86>", home + "/.local/opt"},
        {"<CommonFiles>", home + "/.local/share"},
        {"<InstallDir>", "/opt/Orvo"},
        {"<SystemDrive>\\x", "\\x"},
        {"<InstallDrive>", ""},
        {"<AppData>", home + "/.config"},
        {"<LocalAppData>", home + "/.local/share"},
        {"<LocalSettings>", home + "/.local/share"},
        {"<CommonAppData>", home + "/.local/share"},
        {"<Desktop>", home + "/Desktop"},
        {"<UserProfile>", home},
        {"<ProgramGroup>", home + "/.local/share/applications/Orvo Tools"},
        {"<CommonDesktop>|<QuickLaunch>|<SentTo>", "||"},
        {"<CurrentDir>", "/media/cd"},
        {"<SetupExe>", "/media/cd/setup"},
        {"<SetupTempDir>", "/tmp/KUTMP042"},
        {"<AppName> <AppVersion> <BuildDate>", "Orvo 3.70 2026-12-01"},
        {"<UserName>/<UserCompany>/<CustomUserInfo>", "Ann/Acme/custom"},
        {"<Language> <Lng> <LngID> <SystemLngID>", "English en 1033 1033"},
        {"<Date>", "13.12.2026"},
        {"<WindowsDir> <SystemDir> <SystemDir64>", "/usr /usr/lib /usr/lib"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(expand(text), expected);
    }
}

// As root, UserMenu=1 moves the program group under /usr/local/share/applications. UserMenu=2 puts
// it back in the home folder even for root.
TEST_F(SystemPlaceholdersTest, RootLocationsAndTheAllUsersProgramGroup) {
    root = true;
    script.parse("[Setup]\r\nUserMenu=1\r\n");
    EXPECT_EQ(expand("<ProgramFiles>"), "/opt");
    EXPECT_EQ(expand("<CommonProgramsMenu>"), "/usr/local/share/applications");
    EXPECT_EQ(expand("<ProgramGroup>"), "/usr/local/share/applications/Orvo Tools");
    EXPECT_EQ(expand("<CommonStartUp>"), "/etc/xdg/autostart");
    script.parse("[Setup]\r\nUserMenu=2\r\n");
    EXPECT_EQ(expand("<ProgramGroup>"), dir.path() + "/.local/share/applications/Orvo Tools");
}

// With only ProgramFilesDir stored, <ProgramFiles> gives that value while <ProgramFiles64> gives
// "/opt/Program Files". With both values stored, <ProgramFiles86> takes the (x86) one, and
// <ProgramFiles> gives "/a" with its trailing slash dropped.
TEST_F(SystemPlaceholdersTest, ProgramFilesVariantsFollowTheStoredValues) {
    registryValues = {{"ProgramFilesDir", "/opt/Program Files (x86)"}};
    EXPECT_EQ(expand("<ProgramFiles64>"), "/opt/Program Files");
    EXPECT_EQ(expand("<ProgramFiles>"), "/opt/Program Files (x86)");
    registryValues = {{"ProgramFilesDir", "/a/"}, {"ProgramFilesDir (x86)", "/b"}};
    EXPECT_EQ(expand("<ProgramFiles86>|<ProgramFiles>"), "/b|/a");
}

TEST_F(SystemPlaceholdersTest, VariablesReadTheStoreInOrder) {
    SetupEnvironment env = SetupEnvironment::forHome(dir.path());
    RegistryStore registry(env);
    registry.writeValue(RegistryRoot::CurrentUser, "Software\\Orvo", "Path", RegValue::sz("/srv/orvo"));
    registry.writeValue(RegistryRoot::CurrentUser, "Software\\Orvo", "Count", RegValue::fromDword(7));
    registry.writeValue(RegistryRoot::CurrentUser, "Software\\Orvo", "Big", RegValue::fromDword(0xFFFFFFFF));
    // Entries are split on "*?" into name, key, value name, type and default. The key may hold
    // placeholders and a trailing backslash, while the value name and type match without case. A
    // missing value takes the expanded default; <Missing> uses the <Path> found just before it,
    // giving "/srv/orvo/sub". A DWORD read as String falls back to its default, an entry with no
    // default gives "", and 0xFFFFFFFF as Integer gives "-1".
    script.parse(
        "[Setup]\r\nAppName=Orvo\r\n[Variables]\r\n"
        "0=<Path>*?HKEY_CURRENT_USER\\Software\\<AppName>\\*?Path*?STRING*?/fallback\r\n"
        "1=<Count>*?HKEY_CURRENT_USER\\Software\\Orvo*?count*?Integer*?0\r\n"
        "2=<Missing>*?HKEY_CURRENT_USER\\Software\\Nowhere*?x*?String*?<Path>/sub\r\n"
        "3=<WrongKind>*?HKEY_CURRENT_USER\\Software\\Orvo*?Count*?String*?kept\r\n"
        "4=<NoDefault>*?HKEY_CURRENT_USER\\Software\\Orvo*?None*?String\r\n"
        "5=<Big>*?HKEY_CURRENT_USER\\Software\\Orvo*?Big*?Integer*?0\r\n");
    SpecialFolders folders = SpecialFolders::from(env);
    SystemPlaceholders source(script, registry, folders, wizard, RunFacts{});
    VariableList vars{{"<Stale>", "x"}};
    // The prior <Stale> entry is absent from the result, so the list is replaced, not extended.
    evaluateVariables(script, registry, source, vars);
    const VariableList expected = {{"<Path>", "/srv/orvo"},   {"<Count>", "7"},      {"<Missing>", "/srv/orvo/sub"},
                                   {"<WrongKind>", "kept"},   {"<NoDefault>", ""},   {"<Big>", "-1"}};
    EXPECT_EQ(vars, expected);
}

}  // namespace
