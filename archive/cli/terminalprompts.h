#pragma once
// The command-line program's prompts: messages go to stderr, questions get
// the cautious answer, and a password is read from the terminal (without
// echo) when there is one, else it is empty.
#include "base/prompts.h"

namespace orvo::archive::cli {

class TerminalPrompts : public base::Prompts {
public:
    void information(const std::string& caption, const std::string& text) override;
    void warning(const std::string& caption, const std::string& text) override;
    void error(const std::string& caption, const std::string& text) override;
    bool yesNo(const std::string&, const std::string&) override { return false; }
    base::YesNoCancel yesNoCancel(const std::string&, const std::string&) override { return base::YesNoCancel::Cancel; }
    base::OverwriteAnswer overwrite(const std::string&, const std::string&) override {
        return base::OverwriteAnswer::Cancel;
    }
    std::optional<std::string> password(const std::string& caption, const std::string& text) override;
    base::RetryAnswer retryIgnoreAbort(const std::string&, const std::string&) override {
        return base::RetryAnswer::Abort;
    }
};

// A message text without the leading line break the window's boxes use.
std::string plainText(const std::string& text);

}  // namespace orvo::archive::cli
