#include "base/ttypassword.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace base {

std::optional<std::string> readPasswordFromTerminal(const std::string& prompt) {
    int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0) return std::string();
    // Echo off (and earlier typing discarded) before the prompt shows, so an
    // answer typed as soon as the prompt appears is neither echoed nor lost.
    termios saved{};
    bool restore = ::tcgetattr(tty, &saved) == 0;
    if (restore) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    (void)!::write(tty, prompt.data(), prompt.size());
    std::string answer;
    char c;
    ssize_t n;
    while ((n = ::read(tty, &c, 1)) == 1 && c != '\n') answer += c;
    if (restore) ::tcsetattr(tty, TCSAFLUSH, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    if (n != 1 && answer.empty()) return std::nullopt;
    return answer;
}

}  // namespace base
