#pragma once
// Environment variables for login sessions: a marked block of shell lines in
// the user's ~/.profile (as root, a file of its own in /etc/profile.d). The
// block carries the product's name, so it is found again and removed whole.
#include "setup/core/environment.h"
#include "setup/core/scriptentries.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct ShellVariable;

std::string loginProfilePath(const SetupEnvironment& env, std::string_view appName);

// The block: one line per variable with a name the shell takes ("unset",
// "export" of the value, appended or prepended with ":" to what the session
// has). Empty when no variable has such a name.
std::string profileBlock(std::string_view appName, const std::vector<ShellVariable>& variables);

// The text with the block at its end, replacing the product's earlier block.
// `addedNewline` says whether a line break had to go before it.
std::string withProfileBlock(std::string_view text, std::string_view appName, std::string_view block,
                             bool& addedNewline);
// The text without the product's block (and the line break added before it).
std::string withoutProfileBlock(std::string_view text, std::string_view appName, bool addedNewline);

}  // namespace setup
