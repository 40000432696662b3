/*
 * Writes shell assignments into the login profile as a block framed by begin and end marker lines
 * named after the application. withProfileBlock replaces any earlier block of that application and
 * reports whether it had to add a newline before it; withoutProfileBlock removes the block and,
 * given that flag, takes the newline back. environmentChanged turns the variables gathered in
 * shellVariables_ into one block, writes the profile and logs the path with the new-file and
 * newline flags.
 */
#include "setup/core/loginprofile.h"

#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"
#include "setup/core/installentries.h"
#include "setup/core/session.h"
#include "setup/core/userfiles.h"

#include <sys/stat.h>

namespace setup {
namespace {

// Each marker ends in "\n", so a match covers its whole line.
std::string beginMarker(std::string_view app) { return "# >>> " + std::string(app) + " (environment) >>>\n"; }
std::string endMarker(std::string_view app) { return "# <<< " + std::string(app) + " (environment) <<<\n"; }

bool isShellName(std::string_view name) {
    // Names failing this are skipped in profileBlock with no error.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// In single quotes, where only a quote itself needs care.
std::string singleQuoted(std::string_view text) {
    std::string out = "'";
    // A quote closes the string, is escaped and reopens it: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Where the block starts and where its end marker line ends; npos when there is none.
std::pair<size_t, size_t> findBlock(std::string_view text, std::string_view app) {
    const std::string begin = beginMarker(app), end = endMarker(app);
    size_t at = 0;
    while ((at = text.find(begin, at)) != std::string_view::npos) {
        // A begin marker counts only at the start of a line.
        if (at == 0 || text[at - 1] == '\n') break;
        ++at;
    }
    if (at == std::string_view::npos) return {at, at};
    const size_t stop = text.find(end, at);
    // A begin marker with no end marker after it counts as no block.
    if (stop == std::string_view::npos) return {std::string_view::npos, std::string_view::npos};
    return {at, stop + end.size()};
}

}  // namespace

std::string loginProfilePath(const SetupEnvironment& env, std::string_view appName) {
    if (env.isRoot) {
        std::string name = base::utf8::toLower(appName);
        for (char& c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) c = '-';
        return "/etc/profile.d/" + name + ".sh";
    }
    return base::pathrules::join(env.home, ".profile");
}

std::string profileBlock(std::string_view app, const std::vector<ShellVariable>& variables) {
    std::string lines;
    for (const ShellVariable& v : variables) {
        if (!isShellName(v.name)) continue;
        const std::string& n = v.name;
        const std::string value = singleQuoted(v.value);
        // Appending and prepending join with what the session has, with ":" as lists are joined here.
        switch (v.mode) {
        case EnvironmentMode::Remove: lines += "unset " + n + "\n"; break;
        // For PATH and /opt/x/bin this gives export PATH="${PATH:+$PATH:}"'/opt/x/bin', with no
        // leading ":" when PATH is unset or empty.
        case EnvironmentMode::Append: lines += "export " + n + "=\"${" + n + ":+$" + n + ":}\"" + value + "\n"; break;
        case EnvironmentMode::Prepend: lines += "export " + n + "=" + value + "\"${" + n + ":+:$" + n + "}\"\n"; break;
        case EnvironmentMode::Overwrite: lines += "export " + n + "=" + value + "\n"; break;
        // A block with no lines is "", so nothing is written.
        case EnvironmentMode::Unknown: break;
        }
    }
    return lines.empty() ? std::string() : beginMarker(app) + lines + endMarker(app);
}

std::string withProfileBlock(std::string_view text, std::string_view app, std::string_view block, bool& addedNewline) {
    std::string out(text);
    if (auto [from, to] = findBlock(out, app); from != std::string::npos) out.erase(from, to - from);
    // The block must start on its own line, so a text not ending in a newline gets one, and the
    // flag remembers it.
    addedNewline = !out.empty() && out.back() != '\n';
    if (addedNewline) out += '\n';
    return out + std::string(block);
}

std::string withoutProfileBlock(std::string_view text, std::string_view app, bool addedNewline) {
    std::string out(text);
    auto [from, to] = findBlock(out, app);
    if (from == std::string::npos) return out;
    // The added newline is taken back only when the block is the last thing in the file and a
    // newline precedes it.
    if (addedNewline && to == out.size() && from > 0 && out[from - 1] == '\n') --from;
    out.erase(from, to - from);
    return out;
}

void InstallEntries::environmentChanged(InstallRun& run) {
    const std::string app = run.session.script().text(keys::AppName);
    const std::string block = profileBlock(app, shellVariables_);
    // Cleared before writing, so a failed write also drops the variables and each call starts
    // afresh.
    shellVariables_.clear();
    if (block.empty()) return;
    const SetupEnvironment& env = run.session.environment();
    const std::string path = loginProfilePath(env, app);
    std::string before;
    struct stat st{};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    bool addedNewline = false;
    try {
        if (existed && !base::posixio::readWholeFile(path, before)) throw base::IoError(path, "cannot be read");
        replaceUserFile(path, withProfileBlock(before, app, block, addedNewline));
        // The machine-wide profile gets mode 0644 whatever the umask gave it.
        if (env.isRoot) ::chmod(path.c_str(), 0644);
    } catch (const std::exception&) {
        run.reportError(14, "Error creating file:", path);
        return;
    }
    const std::string sep(kFieldSeparator);
    // The entry holds the path, "1" when the file is new, and the newline flag for
    // withoutProfileBlock.
    if (run.keepsLog())
        run.log.append(logsections::LoginProfile,
                       path + sep + (existed ? "0" : "1") + sep + (addedNewline ? "1" : "0"));
}

}  // namespace setup
