#pragma once
// Names written to a terminal or a pipe by the command-line programs.
#include <string>
#include <string_view>

namespace base::printname {

// A name that holds characters a terminal does not print (control
// characters, invalid UTF-8) comes back quoted as `ls` shows it on a
// terminal, in the shell's own notation: 'a'$'\n''b', 'x'$'\033''[31m'. No
// escape sequence reaches the terminal and one name stays on one line. Any
// other name comes back as it is.
std::string forTerminal(std::string_view name);

}  // namespace base::printname
