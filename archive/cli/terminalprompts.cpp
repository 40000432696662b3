/*
 * Carries out the command-line prompts. Each kind of message goes to stderr through information()
 * after plainText strips its leading line breaks. A password is read from the terminal.
 */
#include "archive/cli/terminalprompts.h"

#include "base/ttypassword.h"

#include <cstdio>

namespace orvo::archive::cli {

std::string plainText(const std::string& text) {
    // Drops every leading CR and LF, so "\r\nDone" becomes "Done"; text that is empty or made only
    // of line breaks gives an empty string.
    size_t start = text.find_first_not_of("\r\n");
    return start == std::string::npos ? std::string() : text.substr(start);
}

void TerminalPrompts::information(const std::string&, const std::string& text) {
    std::fprintf(stderr, "%s\n", plainText(text).c_str());
}

void TerminalPrompts::warning(const std::string& caption, const std::string& text) { information(caption, text); }

void TerminalPrompts::error(const std::string& caption, const std::string& text) { information(caption, text); }

std::optional<std::string> TerminalPrompts::password(const std::string&, const std::string&) {
    return base::readPasswordFromTerminal("Password: ");
}

}  // namespace orvo::archive::cli
