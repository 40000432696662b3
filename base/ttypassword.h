#pragma once
// Reads a password from the controlling terminal without echo, as every
// command-line program of Orvo asks for one.
#include <optional>
#include <string>

namespace base {

// Writes `prompt` to the terminal and reads one line. An empty string when
// there is no terminal to ask (nobody could answer); nullopt when the input
// ended before anything was typed (the question was cancelled).
std::optional<std::string> readPasswordFromTerminal(const std::string& prompt);

}  // namespace base
