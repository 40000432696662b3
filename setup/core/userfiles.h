#pragma once
// Changing files that belong to the user (a login profile, a mimeapps.list,
// an INI file): replaced whole through a temporary file, and a symbolic link
// (kept with the user's other dotfiles, say) stays one: the file it leads to
// changes.
#include <string>

namespace setup {

// Throws base::IoError.
void replaceUserFile(const std::string& path, const std::string& text);
// The same; an empty text removes a file Setup created (`created`).
void rewriteUserFile(const std::string& path, const std::string& text, bool created);

}  // namespace setup
