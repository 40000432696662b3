#pragma once
// The setup data folder: a private, freshly created folder in the temporary
// folder that holds the unpacked setup data and the working cabinets.
#include <string>

namespace setup {

// $TMPDIR, else /tmp, without a trailing "/".
std::string temporaryFolder();

// tempRoot + "/KUTMP" + three random decimal digits.
std::string makeSetupFolderName(const std::string& tempRoot);

// Creates the folder with mode 0700. It must not exist yet: /tmp is shared,
// so an existing folder of that name is never taken over. Throws base::IoError.
void createSetupFolder(const std::string& folder);

// Deletes the folder with everything in it (symbolic links are removed, never
// followed); every error is ignored.
void RemoveSetupFolder(const std::string& folder);

}  // namespace setup
