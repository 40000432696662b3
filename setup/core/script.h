#pragma once
// The setup script "kusetup.ini": read-only, private-profile rules (values
// trimmed, one pair of quotes removed, cut to 2,047 characters), section and
// key names without regard to case.
#include "base/inifile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// [Setup] keys with their types and defaults. "Expanded" text keys are passed
// through ExpandPlaceholders by whoever uses them, at the moment of use.
struct TextKey {
    const char* name;
    const char* def;
    bool expanded;
};
struct IntKey {
    const char* name;
    long long def;
};
struct FlagKey {
    const char* name;
    bool def;
};

namespace keys {
// Product
inline constexpr TextKey AppName{"AppName", "", false};
inline constexpr TextKey AppVersion{"AppVersion", "", false};
inline constexpr TextKey CompanyName{"CompanyName", "", false};
inline constexpr TextKey WebSite{"WebSite", "", false};
inline constexpr TextKey SupportLink{"SupportLink", "", false};
inline constexpr TextKey BuildDate{"BuildDate", "", false};
// Systems on which installation may proceed
inline constexpr FlagKey Win9x{"Win9x", true};
inline constexpr FlagKey WinNT{"WinNT", true};
inline constexpr FlagKey Win2000{"Win2000", true};
inline constexpr FlagKey WinXP{"WinXP", true};
inline constexpr FlagKey WinSrv2003{"WinSrv2003", true};
inline constexpr FlagKey WinVista{"WinVista", true};
inline constexpr FlagKey Win7{"Win7", true};
inline constexpr FlagKey Win8{"Win8", true};
// Start-up checks
inline constexpr FlagKey x64{"x64", false};
inline constexpr FlagKey Admin{"Admin", false};
inline constexpr FlagKey Internet{"Internet", false};
inline constexpr FlagKey CloseApp{"CloseApp", false};
inline constexpr TextKey CloseAppFile{"CloseAppFile", "", true};
inline constexpr TextKey CloseAppText{"CloseAppText", "", true};
// Prerequisites
inline constexpr FlagKey dotNET{"dotNET", false};
inline constexpr FlagKey IE{"IE", false};
inline constexpr FlagKey AR{"AR", false};
inline constexpr FlagKey Java{"Java", false};
inline constexpr FlagKey SQL{"SQL", false};
inline constexpr FlagKey SQLE{"SQLE", false};
inline constexpr IntKey dotNETVersion{"dotNETVersion", 0};
inline constexpr TextKey IEVersion{"IEVersion", "3.0", false};
inline constexpr TextKey ARVersion{"ARVersion", "5.0", false};
inline constexpr TextKey JavaVersion{"JavaVersion", "1.2", false};
inline constexpr IntKey SQLVersion{"SQLVersion", 0};
inline constexpr IntKey SQLEVersion{"SQLEVersion", 0};
inline constexpr TextKey LinkDN{"LinkDN", "", true};
inline constexpr TextKey LinkIE{"LinkIE", "", true};
inline constexpr TextKey LinkAR{"LinkAR", "", true};
inline constexpr TextKey LinkJR{"LinkJR", "", true};
inline constexpr TextKey LinkSQL{"LinkSQL", "", true};
inline constexpr TextKey LinkSQLE{"LinkSQLE", "", true};
// Destination and uninstall
inline constexpr IntKey SelectFolderMode{"SelectFolderMode", 0};
inline constexpr TextKey InstallationPath{"InstallationPath", "", true};
inline constexpr TextKey MainExecutable{"MainExecutable", "", true};
inline constexpr FlagKey Uninstall{"Uninstall", false};
inline constexpr FlagKey ShowAddRemove{"ShowAddRemove", false};
inline constexpr FlagKey SilentUninstall{"SilentUninstall", false};
inline constexpr FlagKey UninstallForce{"UninstallForce", false};
inline constexpr FlagKey UninstallRestart{"UninstallRestart", false};
inline constexpr FlagKey VisitUninstallPage{"VisitUninstallPage", false};
inline constexpr TextKey UninstallURL{"UninstallURL", "", true};
inline constexpr FlagKey Updater{"Updater", false};
inline constexpr TextKey UpdateURL{"UpdateURL", "", true};
inline constexpr IntKey UpgradeMode{"UpgradeMode", 0};
inline constexpr FlagKey PromptUninstall{"PromptUninstall", true};
inline constexpr FlagKey DisableUpdate{"DisableUpdate", true};
// Wizard
inline constexpr FlagKey SilentInstall{"SilentInstall", false};
inline constexpr FlagKey DialogWelcome{"DialogWelcome", false};
inline constexpr FlagKey DialogLicense{"DialogLicense", false};
inline constexpr FlagKey DialogReadme{"DialogReadme", false};
inline constexpr FlagKey DialogUserInfo{"DialogUserInfo", false};
inline constexpr FlagKey DialogDestinationFolder{"DialogDestinationFolder", false};
inline constexpr FlagKey DialogProgramGroup{"DialogProgramGroup", false};
inline constexpr FlagKey DialogReady{"DialogReady", false};
inline constexpr FlagKey DialogFinish{"DialogFinish", false};
inline constexpr TextKey DefaultLanguage{"DefaultLanguage", "English", false};
inline constexpr FlagKey AutoDetectLanguage{"AutoDetectLanguage", false};
inline constexpr FlagKey AcceptAgreement{"AcceptAgreement", false};
inline constexpr FlagKey InfoUserName{"InfoUserName", false};
inline constexpr FlagKey InfoCompany{"InfoCompany", false};
inline constexpr FlagKey InfoCustom{"InfoCustom", false};
inline constexpr FlagKey InfoUserNameReq{"InfoUserNameReq", false};
inline constexpr FlagKey InfoCompanyReq{"InfoCompanyReq", false};
inline constexpr FlagKey InfoCustomReq{"InfoCustomReq", false};
inline constexpr TextKey InfoCustomName{"InfoCustomName", "", true};
inline constexpr FlagKey RestartComputer{"RestartComputer", false};
inline constexpr FlagKey LaunchFile{"LaunchFile", false};
inline constexpr FlagKey ViewReadme{"ViewReadme", false};
inline constexpr FlagKey CustomAction{"CustomAction", false};
inline constexpr FlagKey LaunchFileChecked{"LaunchFileChecked", false};
inline constexpr FlagKey ViewReadmeChecked{"ViewReadmeChecked", false};
inline constexpr FlagKey CustomActionChecked{"CustomActionChecked", false};
inline constexpr TextKey LaunchFileName{"LaunchFileName", "", true};
inline constexpr TextKey ViewReadmeFile{"ViewReadmeFile", "", true};
inline constexpr TextKey CustomActionCommand{"CustomActionCommand", "", true};
inline constexpr TextKey CustomActionName{"CustomActionName", "", true};
inline constexpr TextKey ProgramGroup{"ProgramGroup", "", true};
inline constexpr IntKey UserMenu{"UserMenu", 1};
// Files
inline constexpr IntKey FilesCount{"FilesCount", 0};
inline constexpr IntKey FilesSize{"FilesSize", 0};
}  // namespace keys

// The list sections, whose key names only order the entries.
namespace sections {
inline constexpr const char* Setup = "Setup";
inline constexpr const char* Files = "Files";
inline constexpr const char* Shortcuts = "Shortcuts";
inline constexpr const char* Registry = "Registry";
inline constexpr const char* Ini = "INI";
inline constexpr const char* Extensions = "Extensions";
inline constexpr const char* Environments = "Environments";
inline constexpr const char* Others = "Others";
inline constexpr const char* Commands = "Commands";
inline constexpr const char* Variables = "Variables";
inline constexpr const char* Prerequisites = "Prerequisites";
}  // namespace sections

// A decimal number (optional sign, blanks around allowed); anything else gives nullopt.
std::optional<long long> parseDecimal(std::string_view text);

// Splits an entry value: every separator becomes a line break and the result is
// split into lines, so a final separator adds no empty field.
std::vector<std::string> splitFields(std::string_view value, std::string_view separator);
inline constexpr std::string_view kFieldSeparator = "*?";
inline constexpr std::string_view kFilesSeparator = "?";

class SetupScript;
// AppName, a blank and AppVersion: the caption after "Setup - " and the
// display name of the uninstall entry.
std::string productTitle(const SetupScript& script);

class SetupScript {
public:
    SetupScript() : ini_(base::IniFile::Mode::PrivateProfile) {}

    // A missing file reads as an empty script (every key at its default).
    bool load(const std::string& path) { return bool(ini_.load(path)); }
    void parse(std::string_view bytes) { ini_.parse(bytes); }

    std::string text(const TextKey& key) const { return ini_.readString(sections::Setup, key.name, key.def); }
    long long integer(const IntKey& key) const;
    bool flag(const FlagKey& key) const;

    // A raw value of any section ("" when absent).
    std::string value(std::string_view section, std::string_view key) const;
    // The values of a list section, in file order of its keys; a repeated key
    // yields its first line's value each time.
    std::vector<std::string> listValues(std::string_view section) const;

    const base::IniFile& ini() const { return ini_; }

private:
    base::IniFile ini_;
};

}  // namespace setup
