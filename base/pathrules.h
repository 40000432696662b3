#pragma once
// Path text rules shared by both programs: "/"-separated absolute paths
// inside the program, and confinement of names that come from outside
// (archive entries, cabinet names) to a destination folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base::pathrules {

// "/a/b/c" -> "/a/b"; "/a" -> "/"; "c" -> "".
std::string parentOf(std::string_view path);
// The last component: "/a/b.txt" -> "b.txt".
std::string fileNameOf(std::string_view path);
// Extension of the file name with its dot (".txt"), taken after the last "/"; "" if none.
std::string extensionOf(std::string_view path);
// The path with its extension replaced (or added when there is none).
std::string changeExtension(std::string_view path, std::string_view newExt);
// folder + "/" + name, without doubling the separator.
std::string join(std::string_view folder, std::string_view name);
// Removes a trailing "/" (the root keeps its single "/").
std::string withoutTrailingSlash(std::string_view path);

// The absolute, lexically clean form of `path`: "." and empty parts dropped,
// ".." taking away the part before it (never above "/"), no trailing "/"
// (the root is "/"). A relative path is taken from `baseFolder` (absolute).
// Links are not resolved, and the process's current folder is never read:
// the caller says what a relative path is relative to.
std::string absolutePath(std::string_view path, std::string_view baseFolder);

// Splits a stored name on both "/" and "\" (names from archives), dropping empty parts.
std::vector<std::string> splitStoredName(std::string_view name);

// Joins a name that came from outside to `root`. Refuses (nullopt) an absolute
// name, a "X:" drive prefix, any ".." component and NUL; "." and empty parts are
// dropped. Both separators count. The result is lexically below root.
std::optional<std::string> joinConfined(std::string_view root, std::string_view rel);

}  // namespace base::pathrules
