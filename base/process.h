#pragma once
// Starting other programs: always an argument list, never a shell, so
// quotes, "$" and ";" in paths and parameters are plain characters.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base::process {

// A program could not be started; what() names the program and the reason.
class StartError : public std::runtime_error {
public:
    StartError(const std::string& program, const std::string& reason)
        : std::runtime_error(program + ": " + reason), program_(program), reason_(reason) {}
    const std::string& program() const { return program_; }
    const std::string& reason() const { return reason_; }

private:
    std::string program_;
    std::string reason_;
};

// Where a program name leads: a name holding "/" is taken as a path, any
// other is looked up in the folders of `searchPath` (PATH's form). nullopt
// when that is no executable regular file.
std::optional<std::string> findProgram(std::string_view name, std::string_view searchPath);
// The same with the process's PATH.
std::optional<std::string> findProgram(std::string_view name);

// Starts argv[0] with argv in `workingFolder` (the caller's when empty), in a
// session of its own, standard input from /dev/null, no descriptor of ours
// inherited, and not waited on: it outlives the caller and never becomes a
// zombie of it. Returns once the program runs; throws StartError when it is
// not found, the folder cannot be entered or the start fails.
void startDetached(const std::vector<std::string>& argv, const std::string& workingFolder = "");

// A terminal program that runs a command given after its option.
struct Console {
    std::string program;
    std::string runOption;  // what comes before the command: "-e", "-x" or "--"
};
// The first of $TERMINAL, x-terminal-emulator, gnome-terminal, konsole,
// xfce4-terminal and xterm that is installed; nullopt when none is.
std::optional<Console> findConsole();
// argv run inside the console.
std::vector<std::string> inConsole(const Console& console, const std::vector<std::string>& argv);

}  // namespace base::process
