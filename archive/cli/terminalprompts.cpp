#include "archive/cli/terminalprompts.h"

#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace orvo::archive::cli {

std::string plainText(const std::string& text) {
    size_t start = text.find_first_not_of("\r\n");
    return start == std::string::npos ? std::string() : text.substr(start);
}

void TerminalPrompts::information(const std::string&, const std::string& text) {
    std::fprintf(stderr, "%s\n", plainText(text).c_str());
}

void TerminalPrompts::warning(const std::string& caption, const std::string& text) { information(caption, text); }

void TerminalPrompts::error(const std::string& caption, const std::string& text) { information(caption, text); }

std::optional<std::string> TerminalPrompts::password(const std::string&, const std::string&) {
    int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0) return std::string();  // no one to ask: no password
    const char prompt[] = "Password: ";
    (void)!::write(tty, prompt, sizeof prompt - 1);
    termios saved{};
    bool restore = ::tcgetattr(tty, &saved) == 0;
    if (restore) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    std::string answer;
    char c;
    ssize_t n;
    while ((n = ::read(tty, &c, 1)) == 1 && c != '\n') answer += c;
    if (restore) ::tcsetattr(tty, TCSAFLUSH, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    if (n != 1 && answer.empty()) return std::nullopt;  // end of input: the question was cancelled
    return answer;
}

}  // namespace orvo::archive::cli
