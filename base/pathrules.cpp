/*
 * Works on path text alone and never touches the file system. parentOf, fileNameOf and
 * withoutTrailingSlash first drop trailing slashes. absolutePath rebuilds a path from a stack of
 * parts. joinConfined splits an outside name with splitStoredName, checks each part and appends it
 * with join.
 */
#include "base/pathrules.h"

namespace base::pathrules {

std::string parentOf(std::string_view path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(p.substr(0, slash));
}

std::string fileNameOf(std::string_view path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    size_t slash = p.rfind('/');
    // The root itself gives "": "/" has nothing after its slash.
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

std::string extensionOf(std::string_view path) {
    std::string name = fileNameOf(path);
    // Searching only the file name ignores dots in folders. ".bashrc" gives ".bashrc", and "a."
    // gives ".".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string changeExtension(std::string_view path, std::string_view newExt) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.d/b" with ".txt" gives "/a.d/b.txt".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path) + std::string(newExt);
    return std::string(path.substr(0, dot)) + std::string(newExt);
}

std::string join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out += name;
    return out;
}

std::string withoutTrailingSlash(std::string_view path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    return std::string(p);
}

std::string absolutePath(std::string_view path, std::string_view baseFolder) {
    std::vector<std::string_view> parts;
    auto take = [&parts](std::string_view text) {
        size_t i = 0;
        // The <= bound lets the last part, which has no slash after it, be taken: "a/b" yields a,
        // then b.
        while (i <= text.size()) {
            size_t j = text.find('/', i);
            if (j == std::string_view::npos) j = text.size();
            const std::string_view part = text.substr(i, j - i);
            i = j + 1;
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                // ".." at the top stays at the top: "/../x" gives "/x".
                if (!parts.empty()) parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
    };
    // ("../c", "/a/b") takes a, b, then c in place of b, giving "/a/c".
    if (path.empty() || path.front() != '/') take(baseFolder);
    take(path);
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out.empty() ? std::string("/") : out;
}

std::vector<std::string> splitStoredName(std::string_view name) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : name) {
        // Both separators split a name, so "a\\b/c" gives a, b, c.
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

std::optional<std::string> joinConfined(std::string_view root, std::string_view rel) {
    if (rel.find('\0') != std::string_view::npos) return std::nullopt;
    if (!rel.empty() && (rel.front() == '/' || rel.front() == '\\')) return std::nullopt;
    // Refuses a name starting with a drive prefix such as "C:x".
    if (rel.size() >= 2 && rel[1] == ':') return std::nullopt;
    std::string out(root);
    bool any = false;
    for (const std::string& part : splitStoredName(rel)) {
        if (part == ".") continue;
        if (part == "..") return std::nullopt;
        // A later part whose second character is ':', as in "dir/C:x", is refused too.
        if (part.find(':') == 1 && part.size() >= 2) return std::nullopt;  // "X:" inside a path
        out = join(out, part);
        any = true;
    }
    // A name of only separators and "." parts, such as "./", is refused, so the result never
    // equals root.
    if (!any) return std::nullopt;
    return out;
}

}  // namespace base::pathrules
