/*
 * Expands placeholders, matching names without regard to case by folding whole code points, so
 * non-ASCII names match as well. Scanning steps through the text one UTF-8 sequence at a time via
 * decodeAt, and matchAt reports how many bytes of the text a folded needle covered.
 * ExpandPlaceholders keeps the text as a list of Pieces. replaceInOpenPieces splits open pieces
 * around each match and inserts the value as a frozen piece, which every later step skips.
 */
#include "setup/core/placeholders.h"

#include "base/utf8.h"

#include <cstdlib>

namespace setup {
namespace {

// Decodes one code point at text[pos]; sets len to its byte length.
char32_t decodeAt(std::string_view text, size_t pos, size_t& len) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        len = 1;
        return c;
    }
    // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx 3, 11110xxx 4. A continuation or
    // invalid byte, or a sequence running past the end, counts as one byte, so scanning always
    // moves forward.
    size_t need = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (pos + need > text.size()) need = 1;
    auto cps = base::utf8::codePoints(text.substr(pos, need));
    len = need;
    // When the bytes do not decode, the raw lead byte value is returned as the code point.
    return cps.empty() ? char32_t(c) : cps.front();
}

// Length in text of a match of the folded needle starting at pos, or 0.
size_t matchAt(std::string_view text, size_t pos, const std::vector<char32_t>& needle) {
    size_t at = pos;
    for (char32_t want : needle) {
        if (at >= text.size()) return 0;
        size_t len = 0;
        // The needle was folded once beforehand; each code point of the text is folded here, and
        // the length returned is counted in the text's bytes.
        if (base::utf8::foldCase(decodeAt(text, at, len)) != want) return 0;
        at += len;
    }
    // An empty needle also gives 0, so it never counts as a match.
    return at - pos;
}

std::vector<char32_t> foldedCodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (char32_t c : base::utf8::codePoints(s)) out.push_back(base::utf8::foldCase(c));
    return out;
}

// The text as pieces; pieces put in by a built-in placeholder or the
// environment are frozen and never searched again.
struct Piece {
    std::string text;
    bool frozen;
};

void replaceInOpenPieces(std::vector<Piece>& pieces, std::string_view needle, const std::string& value) {
    const auto folded = foldedCodePoints(needle);
    std::vector<Piece> out;
    for (Piece& p : pieces) {
        if (p.frozen) {
            out.push_back(std::move(p));
            continue;
        }
        size_t start = 0, pos = 0;
        // A miss advances one code point, so matches start only at sequence boundaries; a match
        // resumes after itself, so matches never overlap.
        while (pos < p.text.size()) {
            size_t len = matchAt(p.text, pos, folded);
            if (len == 0) {
                size_t step = 0;
                decodeAt(p.text, pos, step);
                pos += step;
                continue;
            }
            if (pos > start) out.push_back({p.text.substr(start, pos - start), false});
            // The value becomes a frozen piece, so later placeholders, the environment step and
            // the "<#>" step never search it.
            out.push_back({value, true});
            pos += len;
            start = pos;
        }
        if (start < p.text.size()) out.push_back({p.text.substr(start), false});
    }
    pieces = std::move(out);
}

bool openPiecesContain(const std::vector<Piece>& pieces, std::string_view needle) {
    // Lets ExpandPlaceholders skip PlaceholderValue for names that appear only inside frozen
    // values or not at all.
    for (const Piece& p : pieces)
        if (!p.frozen && findNoCase(p.text, needle) != std::string_view::npos) return true;
    return false;
}

}  // namespace

std::string PlaceholderSource::environmentValue(const std::string& name) const {
    const char* v = std::getenv(name.c_str());
    return v ? v : "";
}

size_t findNoCase(std::string_view text, std::string_view needle, size_t from) {
    // An empty needle matches at `from` itself, unless `from` lies past the end.
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    const auto folded = foldedCodePoints(needle);
    for (size_t pos = from; pos < text.size();) {
        if (matchAt(text, pos, folded)) return pos;
        size_t step = 0;
        decodeAt(text, pos, step);
        pos += step;
    }
    return std::string_view::npos;
}

std::string replaceAllNoCase(std::string_view text, std::string_view needle, std::string_view replacement) {
    if (needle.empty()) return std::string(text);
    const auto folded = foldedCodePoints(needle);
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        // Replacement text is not rescanned: replacing "<a>" with "<a><a>" in "x<A>" gives
        // "x<a><a>".
        if (size_t len = matchAt(text, pos, folded)) {
            out.append(replacement);
            pos += len;
            continue;
        }
        size_t step = 0;
        decodeAt(text, pos, step);
        out.append(text.substr(pos, step));
        pos += step;
    }
    return out;
}

std::string pathField(std::string_view expanded) {
    std::string out(expanded);
    // For example, "C:\Tools\bin" becomes "C:/Tools/bin", while text holding "://" or starting
    // with "MAILTO:" in any case keeps its backslashes.
    if (out.find("://") != std::string::npos || findNoCase(out, "mailto:") == 0) return out;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

const std::vector<std::string_view>& builtinPlaceholders() {
    // The list is built on the first call; its order is the order in which step 2 replaces names.
    static const std::vector<std::string_view> names = {
        "<ProgramFiles>",     "<CommonFiles>",       "<WindowsDir>",      "<SystemDir>",
        "<TempDir>",          "<FontsDir>",          "<MyDocuments>",     "<SystemDrive>",
        "<CurrentDir>",       "<InstallDir>",        "<SentTo>",          "<Favorites>",
        "<CommonFavorites>",  "<Templates>",         "<AppData>",         "<LocalSettings>",
        "<UserProfile>",      "<Desktop>",           "<StartMenu>",       "<ProgramsMenu>",
        "<StartUp>",          "<CommonDesktop>",     "<CommonStartMenu>", "<CommonProgramsMenu>",
        "<CommonStartUp>",    "<ProgramGroup>",      "<QuickLaunch>",     "<AppName>",
        "<AppVersion>",       "<CompanyName>",       "<WebSite>",         "<SupportLink>",
        "<UserName>",         "<UserCompany>",       "<Date>",            "<LocalAppData>",
        "<CommonAppData>",    "<CommonMyDocuments>", "<CommonTemplates>", "<AllUserProfile>",
        "<CustomUserInfo>",   "<Language>",          "<Lng>",             "<LngID>",
        "<SetupTempDir>",     "<SystemLngID>",       "<BuildDate>",       "<SetupExe>",
        "<ProgramFiles64>",   "<InstallDrive>",      "<SystemDir64>",     "<ProgramFiles86>",
    };
    return names;
}

std::string ExpandPlaceholders(std::string_view text, const VariableList& variables, const PlaceholderSource& source) {
    // 1. Script variables; what they put in is expanded by the steps below.
    std::string current(text);
    // Each variable runs over the whole current text, so a later variable's name inside an earlier
    // variable's value is replaced too.
    for (const auto& [name, value] : variables)
        if (!name.empty() && findNoCase(current, name) != std::string_view::npos)
            current = replaceAllNoCase(current, name, value);

    // 2. Built-in placeholders, each value computed only when it is used.
    std::vector<Piece> pieces{{current, false}};
    for (std::string_view name : builtinPlaceholders()) {
        if (!openPiecesContain(pieces, name)) continue;
        // nullopt leaves the name in the text unchanged.
        auto value = source.PlaceholderValue(name);
        if (!value) continue;
        replaceInOpenPieces(pieces, name, *value);
    }

    // 3. The first environment reference "<%NAME%>" only.
    for (const Piece& p : pieces) {
        if (p.frozen) continue;
        // Only the first open piece holding "<%" and a later "%>" is used. For example,
        // "<%HOME%>/a <%TMP%>" expands every "<%HOME%>" in any case and leaves "<%TMP%>" as it is.
        size_t open = p.text.find("<%");
        if (open == std::string::npos) continue;
        size_t close = p.text.find("%>", open + 2);
        if (close == std::string::npos) continue;
        const std::string name = p.text.substr(open + 2, close - open - 2);
        const std::string reference = "<%" + name + "%>";
        const std::string value = source.environmentValue(name);
        replaceInOpenPieces(pieces, reference, value);
        break;
    }

    // 4. Line breaks.
    std::string out;
    // Frozen values keep any "<#>" literally; only script text and variable values get line
    // breaks.
    for (const Piece& p : pieces) out += p.frozen ? p.text : replaceAllNoCase(p.text, "<#>", "\r\n");
    return out;
}

}  // namespace setup
