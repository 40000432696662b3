// [INI] entries. An INI file that uses LF alone keeps it (rewriting a user's
// file with CR LF would change every line); a new one gets CR LF, as Setup
// writes its other text.
#include "base/posixio.h"
#include "setup/core/installentries.h"
#include "setup/core/installsteps.h"
#include "setup/core/placeholders.h"
#include "setup/core/session.h"
#include "setup/core/userfiles.h"

#include <sys/stat.h>

namespace setup {

base::IniFile::LineEnd iniLineEnd(std::string_view bytes) {
    const bool lf = !bytes.empty() && bytes.find("\r\n") == std::string_view::npos;
    return lf ? base::IniFile::LineEnd::LF : base::IniFile::LineEnd::CRLF;
}

void InstallEntries::ini(InstallRun& run, const IniEntry& e) {
    SetupSession& s = run.session;
    const std::string file = pathField(s.expand(e.file));
    const std::string section = s.expand(e.section), key = s.expand(e.key), value = s.expand(e.value);
    const bool record = e.record && run.keepsLog();
    run.view.file(shortPathForDisplay(file));

    struct stat st{};
    const bool existed = ::lstat(file.c_str(), &st) == 0;
    // A file the entry creates goes whole at uninstallation, and so do the folders made for it.
    if (!existed && record) run.log.record(UninstallLog::List::Files, file);
    try {
        const auto failed = createMissingFolders(file, false, s.environment().isRoot, [&](const std::string& f) {
            if (record) run.log.record(UninstallLog::List::Folders, f);
        });
        if (failed) throw base::IoError(*failed, "cannot be created");
        std::string bytes;
        const auto read = base::posixio::readFile(file, bytes);
        if (read.failed()) throw base::IoError(file, read.reason);
        base::IniFile ini(base::IniFile::Mode::PrivateProfile);
        ini.parse(bytes);
        if (ini.valueExists(section, key) && !e.overwrite) return;
        ini.writeString(section, key, value);
        replaceUserFile(file, ini.serialize(iniLineEnd(bytes)));
    } catch (const std::exception&) {
        run.reportError(19, "", file + "\r\n" + key);
        return;
    }
    if (record) {
        const std::string sep(kFieldSeparator);
        run.log.record(UninstallLog::List::IniValues, file + sep + section + sep + key);
    }
}

}  // namespace setup
