/*
 * Maps each built-in placeholder name to its text on this system, looking it up again at every
 * call. PlaceholderValue calls raw, which compares the name against a fixed list and takes the
 * value from the special folders, registry values read through registryText, the script's keys,
 * the wizard's fields or the run facts. A name not on the list yields no value. PlaceholderValue
 * then strips one trailing separator and turns any std::exception from the lookup into no value,
 * so callers see either a text or nullopt.
 */
#include "setup/core/systemplaceholders.h"

#include "base/pathrules.h"

namespace setup {
namespace {

// Registry key under LocalMachine holding the Program Files and Common Files folder values.
constexpr const char* kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// Shell folder values, read under CurrentUser for Local Settings and under LocalMachine for the
// common folders.
constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Every value loses one trailing separator; the root keeps its "/".
std::string withoutTrailingSeparator(std::string v) {
    // Requiring a size above 1 keeps a lone "/" or "\" intact, and only one separator goes, so
    // "/opt//" becomes "/opt/".
    if (v.size() > 1 && (v.back() == '/' || v.back() == '\\')) v.pop_back();
    return v;
}

}  // namespace

// Text types come back as they are and a DWORD as its decimal number (3 gives "3"). A missing
// value or any other type gives an empty string, so callers cannot tell missing from empty.
std::string SystemPlaceholders::registryText(RegistryRoot root, const char* key, const char* name) const {
    auto v = registry_.readValue(root, key, name);
    if (!v) return {};
    if (v->isText()) return v->text;
    if (v->type == RegValue::Type::Dword) return std::to_string(v->dword);
    return {};
}

std::optional<std::string> SystemPlaceholders::PlaceholderValue(std::string_view placeholder) const {
    // The lookup runs inside try so that any std::exception from the store or the date callback
    // gives nullopt instead of propagating.
    try {
        auto v = raw(placeholder);
        if (!v) return std::nullopt;
        // Unknown names stay nullopt, while known ones, even empty, come back with one trailing
        // separator removed.
        return withoutTrailingSeparator(std::move(*v));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Comparison is exact and case-sensitive. Only an unlisted name, or <Date> without a callback,
// gives nullopt; every other listed name gives a string, possibly empty.
std::optional<std::string> SystemPlaceholders::raw(std::string_view p) const {
    const SpecialFolders& f = folders_;
    // Shorthands that read text from LocalMachine and from CurrentUser through registryText.
    auto lm = [&](const char* key, const char* name) { return registryText(RegistryRoot::LocalMachine, key, name); };
    auto cu = [&](const char* key, const char* name) { return registryText(RegistryRoot::CurrentUser, key, name); };

    if (p == "<ProgramFiles>") return lm(kCurrentVersion, "ProgramFilesDir");
    if (p == "<CommonFiles>") return lm(kCurrentVersion, "CommonFilesDir");
    if (p == "<WindowsDir>") return f.windowsDir;
    // Both names give the same system folder.
    if (p == "<SystemDir>" || p == "<SystemDir64>") return f.systemDir;
    if (p == "<TempDir>") return f.tempDir;
    if (p == "<FontsDir>") return f.fonts;
    if (p == "<MyDocuments>") return f.myDocuments;
    // Linux paths have no drive part.
    if (p == "<SystemDrive>" || p == "<InstallDrive>") return std::string();
    // The folder that holds the running setup executable.
    if (p == "<CurrentDir>") return base::pathrules::parentOf(facts_.setupExe);
    if (p == "<InstallDir>") return wizard_.installDir;
    if (p == "<SentTo>") return f.sendTo;
    if (p == "<Favorites>") return f.favorites;
    if (p == "<CommonFavorites>") return f.commonFavorites;
    if (p == "<Templates>") return f.templates;
    if (p == "<AppData>") return f.appData;
    if (p == "<LocalSettings>") {
        std::string v = cu(kShellFolders, "Local Settings");
        // Falls back to Local AppData when the Local Settings value is missing or empty.
        return v.empty() ? cu(kShellFolders, "Local AppData") : v;
    }
    // Taken as the desktop folder's parent; an empty desktop gives an empty profile rather than
    // the parent of an empty path.
    if (p == "<UserProfile>") return f.desktop.empty() ? std::string() : base::pathrules::parentOf(f.desktop);
    if (p == "<Desktop>") return f.desktop;
    if (p == "<StartMenu>") return f.startMenu;
    if (p == "<ProgramsMenu>") return f.programsMenu;
    if (p == "<StartUp>") return f.startUp;
    if (p == "<CommonDesktop>") return f.commonDesktop;
    if (p == "<CommonStartMenu>") return f.commonStartMenu;
    if (p == "<CommonProgramsMenu>") return f.commonProgramsMenu;
    if (p == "<CommonStartUp>") return f.commonStartUp;
    if (p == "<ProgramGroup>") {
        // A UserMenu value of 1 chooses the common programs menu and any other value the user's
        // own; the wizard's group is joined under it.
        const std::string menu = script_.integer(keys::UserMenu) == 1 ? f.commonProgramsMenu : f.programsMenu;
        return base::pathrules::join(menu, wizard_.programGroup);
    }
    // No Quick Launch panel on Linux desktops.
    if (p == "<QuickLaunch>") return std::string();
    if (p == "<AppName>") return script_.text(keys::AppName);
    if (p == "<AppVersion>") return script_.text(keys::AppVersion);
    if (p == "<CompanyName>") return script_.text(keys::CompanyName);
    if (p == "<WebSite>") return script_.text(keys::WebSite);
    if (p == "<SupportLink>") return script_.text(keys::SupportLink);
    if (p == "<UserName>") return wizard_.userName;
    if (p == "<UserCompany>") return wizard_.userCompany;
    if (p == "<Date>") {
        // Without a date callback the placeholder has no value.
        if (!facts_.shortDate) return std::nullopt;
        return facts_.shortDate();
    }
    if (p == "<LocalAppData>") return f.localAppData;
    if (p == "<CommonAppData>") return lm(kShellFolders, "Common AppData");
    if (p == "<CommonMyDocuments>") return lm(kShellFolders, "Common Documents");
    if (p == "<CommonTemplates>") return lm(kShellFolders, "Common Templates");
    if (p == "<AllUserProfile>")
        return f.commonDesktop.empty() ? std::string() : base::pathrules::parentOf(f.commonDesktop);
    if (p == "<CustomUserInfo>") return wizard_.customUserInfo;
    if (p == "<Language>") return wizard_.language;
    if (p == "<Lng>") return wizard_.lng;
    if (p == "<LngID>") return wizard_.lngId;
    if (p == "<SetupTempDir>") return facts_.setupTempDir;
    // The numeric language identifier written as decimal text.
    if (p == "<SystemLngID>") return std::to_string(facts_.systemLanguageId);
    if (p == "<BuildDate>") return script_.text(keys::BuildDate);
    if (p == "<SetupExe>") return facts_.setupExe;
    if (p == "<ProgramFiles64>") {
        std::string v = lm(kCurrentVersion, "ProgramFilesDir");
        // Cuts the value at "(x86)" together with one space before it, so "C:\Program Files (x86)"
        // becomes "C:\Program Files". A value without "(x86)" is returned as read.
        size_t x86 = v.find("(x86)");
        if (x86 != std::string::npos) {
            v = v.substr(0, x86);
            if (!v.empty() && v.back() == ' ') v.pop_back();
        }
        return v;
    }
    if (p == "<ProgramFiles86>") {
        // The dedicated x86 value is used only when it exists as text; otherwise the plain
        // ProgramFilesDir value is returned.
        if (auto v = registry_.readValue(RegistryRoot::LocalMachine, kCurrentVersion, "ProgramFilesDir (x86)"))
            if (v->isText()) return v->text;
        return lm(kCurrentVersion, "ProgramFilesDir");
    }
    return std::nullopt;
}

}  // namespace setup
