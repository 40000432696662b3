#pragma once
// The prompt service where no one can answer (a silent installation without a
// display): every message and question goes to standard error, and each
// question takes the answer that changes nothing (NoPrompts' answers).
#include "base/prompts.h"

#include <ostream>

namespace setup {

class ConsolePrompts : public base::NoPrompts {
public:
    explicit ConsolePrompts(std::ostream& out) : out_(out) {}

    void information(const std::string& caption, const std::string& text) override;
    void warning(const std::string& caption, const std::string& text) override;
    void error(const std::string& caption, const std::string& text) override;
    bool yesNo(const std::string& caption, const std::string& text) override;
    base::YesNoCancel yesNoCancel(const std::string& caption, const std::string& text) override;
    base::OverwriteAnswer overwrite(const std::string& caption, const std::string& text) override;
    std::optional<std::string> password(const std::string& caption, const std::string& text) override;
    base::RetryAnswer retryIgnoreAbort(const std::string& caption, const std::string& text) override;
    bool retryCancel(const std::string& caption, const std::string& text) override;

private:
    void show(const std::string& caption, const std::string& text, const char* answer = nullptr);
    std::ostream& out_;
};

}  // namespace setup
