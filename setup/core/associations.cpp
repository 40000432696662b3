// [Extensions] entries: the store keys of a Windows association, and the
// freedesktop files that make it work here: a MIME type for an extension the
// shared database does not know, a launcher for the program, and the type's
// default application.
#include "setup/core/associations.h"

#include "base/desktopentry.h"
#include "base/inifile.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"
#include "setup/core/installentries.h"
#include "setup/core/installsteps.h"
#include "setup/core/placeholders.h"
#include "setup/core/session.h"
#include "setup/core/userfiles.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace setup {
namespace {

// Section of mimeapps.list that holds the default application for each MIME type.
constexpr const char* kDefaults = "Default Applications";

// Escapes &, <, > and ", enough for element text and for attributes in double quotes.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Builds a shared-mime-info package that declares type with a comment and one glob; extension
// "abc" gives the pattern "*.abc".
std::string mimePackage(const std::string& type, const std::string& description, const std::string& extension) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + xmlEscaped(type) + "\">\n"
           "    <comment>" + xmlEscaped(description) + "</comment>\n"
           "    <glob pattern=\"*." + xmlEscaped(extension) + "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// Builds a launcher hidden from menus (NoDisplay) that opens one file (%f) with program and
// declares type. Icon is added only when one is given.
std::string handlerLauncher(const std::string& name, const std::string& program, const std::string& icon,
                            const std::string& type) {
    base::desktopentry::Group g;
    g.entries = {{"Type", "Application"},
                 {"Name", name},
                 {"Exec", base::desktopentry::execLine({program}) + " %f"},
                 {"MimeType", type + ";"},
                 {"NoDisplay", "true"}};
    if (!icon.empty()) g.entries.push_back({"Icon", icon});
    return base::desktopentry::writeGroup(base::desktopentry::kMainGroup, g);
}

// Uses lstat, so a dangling symlink counts as existing.
bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string desktopDataFolder(const SetupEnvironment& env) {
    return env.isRoot ? std::string("/usr/local/share") : env.xdgDataHome;
}

// Splits XDG_DATA_DIRS on ':' and drops empty entries; when the variable is unset or empty, two
// default folders are used. "/a::/b:" yields "/a" and "/b".
std::vector<std::string> systemDataFolders() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t colon = list.find(':', start);
        if (colon == std::string::npos) colon = list.size();
        if (colon > start) out.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return out;
}

// Reads each folder's mime/globs2, whose lines run "weight:type:glob[:…]". Among case-insensitive
// glob matches the highest weight wins, and an equal weight keeps the first one seen.
// "50:text/x-a:*.abc" followed by "80:text/x-b:*.ABC" gives text/x-b. Files that cannot be opened
// yield no lines.
std::optional<std::string> mimeTypeForExtension(std::string_view extension, const std::vector<std::string>& folders) {
    const std::string wanted = "*." + base::utf8::toLower(extension);
    std::optional<std::string> best;
    long bestWeight = -1;
    for (const std::string& folder : folders) {
        std::ifstream in(base::pathrules::join(folder, "mime/globs2"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t a = line.find(':');
            const size_t b = a == std::string::npos ? a : line.find(':', a + 1);
            if (b == std::string::npos) continue;
            const size_t c = line.find(':', b + 1);
            const std::string glob = line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
            if (base::utf8::toLower(glob) != wanted) continue;
            const long weight = std::strtol(line.c_str(), nullptr, 10);
            if (weight > bestWeight) bestWeight = weight, best = line.substr(a + 1, b - a - 1);
        }
    }
    return best;
}

// Lower-cases the extension, appends "file", and turns every byte outside a–z, 0–9, '+', '.' and
// '-' into '-'. "My_Ext" becomes "my-extfile".
std::string fileTypeId(std::string_view extension) {
    std::string id = base::utf8::toLower(extension) + "file";
    for (char& c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
        if (!plain) c = '-';
    }
    return id;
}

std::optional<std::string> defaultApplication(std::string_view text, std::string_view type) {
    base::IniFile ini;
    ini.parse(text);
    return ini.value(kDefaults, type);
}

// Writes desktopId as the type's default. An empty id removes the key instead, and the section too
// when no key is left.
std::string withDefaultApplication(std::string_view text, std::string_view type, std::string_view desktopId) {
    base::IniFile ini;
    ini.parse(text);
    if (desktopId.empty()) {
        ini.deleteKey(kDefaults, type);
        if (ini.keys(kDefaults).empty()) ini.eraseSection(kDefaults);
    } else {
        ini.writeString(kDefaults, type, desktopId);
    }
    return ini.serialize();
}

// Makes one association unless its option was shown and left unticked. When the option is hidden,
// the association is always made.
void InstallEntries::extension(InstallRun& run, const ExtensionEntry& e) {
    const InstallChoices& c = run.choices;
    if (c.associationShown && !c.associationTicked) return;
    SetupSession& s = run.session;
    const SetupEnvironment& env = s.environment();
    const std::string program = pathField(s.expand(e.program));
    const std::string description = s.expand(e.description);
    const std::string icon = pathField(s.expand(e.iconFile));
    const std::string typeKey = e.extension + "file";
    run.view.file("." + e.extension);

    // What the entry leaves, recorded only when all of it is in place.
    std::vector<std::string> folders, files;
    std::string association;
    try {
        RegistryStore& store = s.registry();
        const RegistryRoot root = RegistryRoot::ClassesRoot;
        // The Windows-side keys: the extension points at typeKey, which holds the description, the
        // icon and the open command.
        store.writeValue(root, "." + e.extension, "", RegValue::sz(typeKey));
        store.writeValue(root, typeKey, "", RegValue::sz(description));
        // Without an icon file, the program's own first icon ("program,0") is used.
        store.writeValue(root, typeKey + "\\DefaultIcon", "",
                         RegValue::sz(icon.empty() ? program + ",0" : icon + "," + e.iconIndex));
        // The program in quotes: unquoted, a path with blanks could start another program.
        store.writeValue(root, typeKey + "\\shell\\open\\command", "", RegValue::sz("\"" + program + "\" \"%1\""));
        const std::string userChoice =
            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\." + e.extension + "\\UserChoice";
        // Removes any per-user choice stored for the extension.
        if (store.keyExists(RegistryRoot::CurrentUser, userChoice))
            store.deleteKey(RegistryRoot::CurrentUser, userChoice);

        const std::string dataHome = desktopDataFolder(env);
        const std::string mimeapps = env.isRoot ? std::string("/etc/xdg/mimeapps.list")
                                                : base::pathrules::join(env.xdgConfigHome, "mimeapps.list");
        const std::string id = fileTypeId(e.extension);
        auto makeFolders = [&](const std::string& path) {
            // Records each folder it creates, and fails the entry on the first folder it cannot
            // create.
            auto failed = createMissingFolders(path, false, env.isRoot, [&](const std::string& f) { folders.push_back(f); });
            if (failed) throw base::IoError(*failed, "cannot be created");
        };
        auto write = [&](const std::string& path, const std::string& text) {
            makeFolders(path);
            // Only files that were absent before are recorded, so an existing file that is
            // overwritten is not listed as the entry's own.
            if (!exists(path)) files.push_back(path);
            base::posixio::writeFileAtomic(path, text);
            if (env.isRoot) ::chmod(path.c_str(), 0644);
        };

        // A non-empty mimeDataFolders in services_ replaces the XDG_DATA_DIRS lookup.
        const auto dataFolders = services_.mimeDataFolders.empty() ? systemDataFolders() : services_.mimeDataFolders;
        std::string type;
        bool newType = false;
        // A type the database already knows is reused. Otherwise a new type, application/x-<id>,
        // gets its own package.
        if (auto known = mimeTypeForExtension(e.extension, dataFolders)) {
            type = *known;
        } else {
            type = "application/x-" + id;
            newType = true;
            write(base::pathrules::join(dataHome, "mime/packages/" + id + ".xml"),
                  mimePackage(type, description, e.extension));
        }
        const std::string desktopId = id + ".desktop";
        write(base::pathrules::join(dataHome, "applications/" + desktopId),
              handlerLauncher(description.empty() ? program : description, program, icon, type));

        // A list that is there but cannot be read is never written over.
        std::string before;
        // failed() marks a list that could not be read, and bool(read) is true when the list
        // existed.
        const auto read = base::posixio::readFile(mimeapps, before);
        if (read.failed()) throw base::IoError(mimeapps, read.reason);
        const bool hadList = bool(read);
        // The type's former default, or an empty string when it had none.
        const std::string former = defaultApplication(before, type).value_or("");
        makeFolders(mimeapps);
        replaceUserFile(mimeapps, withDefaultApplication(before, type, desktopId));
        if (env.isRoot && !hadList) ::chmod(mimeapps.c_str(), 0644);
        const std::string sep(kFieldSeparator);
        // The log line holds the list path, the type, the launcher id, '1' or '0' for whether the
        // list existed, and the former default, joined by kFieldSeparator.
        association = mimeapps + sep + type + sep + desktopId + sep + (hadList ? "1" : "0") + sep + former;

        CommandStarter& tools = commands();
        // The MIME database is rebuilt only when a package was added; the desktop database is
        // always rebuilt.
        if (newType) tools.runTool({"update-mime-database", base::pathrules::join(dataHome, "mime")});
        tools.runTool({"update-desktop-database", base::pathrules::join(dataHome, "applications")});
    } catch (const std::exception&) {
        // Any exception from the steps above reports error 20 for the extension, and nothing is
        // logged.
        run.reportError(20, "Error creating association for:", "." + e.extension);
        return;
    }
    if (!run.keepsLog()) return;
    run.log.record(UninstallLog::List::RegistryKeys, "HKEY_CLASSES_ROOT\\." + e.extension);
    run.log.record(UninstallLog::List::RegistryKeys, "HKEY_CLASSES_ROOT\\" + typeKey);
    for (const std::string& f : folders) run.log.record(UninstallLog::List::Folders, f);
    for (const std::string& f : files) run.log.record(UninstallLog::List::Files, f);
    run.log.append(logsections::Associations, association);
}

}  // namespace setup
