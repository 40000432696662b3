/*
 * Writes each message and question as one line to the stream it was given. Each question first
 * takes NoPrompts' answer, then shows that answer in brackets after the text.
 */
#include "setup/core/consoleprompts.h"

namespace setup {
namespace {

// These are the labels shown in brackets. The final return covers a value outside the listed
// enumerators, since the switch has no default.
const char* overwriteName(base::OverwriteAnswer a) {
    switch (a) {
    case base::OverwriteAnswer::Yes: return "Yes";
    case base::OverwriteAnswer::No: return "No";
    case base::OverwriteAnswer::All: return "Yes to All";
    case base::OverwriteAnswer::None: return "No to All";
    case base::OverwriteAnswer::Cancel: return "Cancel";
    }
    return "";
}

}  // namespace

// Carriage returns are dropped and newlines become spaces, so each prompt stays on one line. For
// example, caption "Setup", text "A\r\nB" and answer "No" give "Setup: A B [No]". std::endl
// flushes each line.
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

// Plain messages carry no answer, so nothing is bracketed.
void ConsolePrompts::information(const std::string& c, const std::string& t) { show(c, t); }
void ConsolePrompts::warning(const std::string& c, const std::string& t) { show(c, t); }
void ConsolePrompts::error(const std::string& c, const std::string& t) { show(c, t); }

bool ConsolePrompts::yesNo(const std::string& c, const std::string& t) {
    const bool answer = NoPrompts::yesNo(c, t);
    show(c, t, answer ? "Yes" : "No");
    return answer;
}

base::YesNoCancel ConsolePrompts::yesNoCancel(const std::string& c, const std::string& t) {
    const auto answer = NoPrompts::yesNoCancel(c, t);
    // Any answer other than Yes or No is labelled Cancel.
    show(c, t, answer == base::YesNoCancel::Yes ? "Yes" : answer == base::YesNoCancel::No ? "No" : "Cancel");
    return answer;
}

base::OverwriteAnswer ConsolePrompts::overwrite(const std::string& c, const std::string& t) {
    const auto answer = NoPrompts::overwrite(c, t);
    show(c, t, overwriteName(answer));
    return answer;
}

std::optional<std::string> ConsolePrompts::password(const std::string& c, const std::string& t) {
    // The label is fixed at Cancel and written before the base call, whatever NoPrompts::password
    // then returns.
    show(c, t, "Cancel");
    return NoPrompts::password(c, t);
}

base::RetryAnswer ConsolePrompts::retryIgnoreAbort(const std::string& c, const std::string& t) {
    const auto answer = NoPrompts::retryIgnoreAbort(c, t);
    // Any answer other than Abort or Retry is labelled Ignore.
    show(c, t, answer == base::RetryAnswer::Abort ? "Abort" : answer == base::RetryAnswer::Retry ? "Retry" : "Ignore");
    return answer;
}

bool ConsolePrompts::retryCancel(const std::string& c, const std::string& t) {
    const bool answer = NoPrompts::retryCancel(c, t);
    show(c, t, answer ? "Retry" : "Cancel");
    return answer;
}

}  // namespace setup
