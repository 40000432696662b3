#include "setup/core/consoleprompts.h"

namespace setup {

void ConsolePrompts::show(const std::string& caption, const std::string& text, const char* answer) {
    std::string flat;
    for (char c : text) {
        if (c == '\r') continue;
        flat += c == '\n' ? ' ' : c;
    }
    out_ << caption << ": " << flat;
    if (answer) out_ << " [" << answer << "]";
    out_ << std::endl;
}

void ConsolePrompts::information(const std::string& c, const std::string& t) { show(c, t); }
void ConsolePrompts::warning(const std::string& c, const std::string& t) { show(c, t); }
void ConsolePrompts::error(const std::string& c, const std::string& t) { show(c, t); }

bool ConsolePrompts::yesNo(const std::string& c, const std::string& t) {
    show(c, t, "No");
    return false;
}

base::YesNoCancel ConsolePrompts::yesNoCancel(const std::string& c, const std::string& t) {
    show(c, t, "Cancel");
    return base::YesNoCancel::Cancel;
}

base::OverwriteAnswer ConsolePrompts::overwrite(const std::string& c, const std::string& t) {
    show(c, t, "No");
    return base::OverwriteAnswer::No;
}

std::optional<std::string> ConsolePrompts::password(const std::string& c, const std::string& t) {
    show(c, t, "Cancel");
    return std::nullopt;
}

base::RetryAnswer ConsolePrompts::retryIgnoreAbort(const std::string& c, const std::string& t) {
    show(c, t, "Abort");
    return base::RetryAnswer::Abort;
}

}  // namespace setup
