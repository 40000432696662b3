#pragma once
// The command-line program's prompts: messages go to stderr, questions get
// the answer that changes nothing, and a password is read from the terminal
// (without echo) when there is one, else it is empty.
#include "base/prompts.h"

namespace orvo::archive::cli {

class TerminalPrompts : public base::NoPrompts {
public:
    void information(const std::string& caption, const std::string& text) override;
    void warning(const std::string& caption, const std::string& text) override;
    void error(const std::string& caption, const std::string& text) override;
    std::optional<std::string> password(const std::string& caption, const std::string& text) override;
};

// A message text without the leading line break the window's boxes use.
std::string plainText(const std::string& text);

}  // namespace orvo::archive::cli
