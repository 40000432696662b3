#pragma once
// A scripted stand-in for the prompt service: records every question in
// order and answers from a script. A question whose next scripted answer is
// of another kind, or that has none left, fails the test and gets the
// answer that changes nothing.
#include "base/prompts.h"

#include <deque>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace testsupport {

class FakePrompts : public base::Prompts {
public:
    struct Asked {
        std::string kind;  // "information", "warning", "error", "yesNo", ...
        std::string caption;
        std::string text;
        bool operator==(const Asked&) const = default;
    };
    using Answer = std::variant<bool, base::YesNoCancel, base::OverwriteAnswer, std::optional<std::string>,
                                base::RetryAnswer>;

    void script(Answer answer);
    std::vector<Asked> asked() const;
    // The texts of every question and message, in order.
    std::vector<std::string> texts() const;
    size_t unanswered() const;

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
    template <class T>
    T answer(const char* kind, const std::string& caption, const std::string& text, T fallback);
    void record(const char* kind, const std::string& caption, const std::string& text);

    mutable std::mutex mutex_;
    std::vector<Asked> asked_;
    std::deque<Answer> script_;
};

}  // namespace testsupport
