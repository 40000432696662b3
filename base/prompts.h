#pragma once
// The one way any part of Orvo or Setup asks the user something. Cores and
// jobs talk to this interface only; the window supplies a Qt implementation
// (blocking queued calls when asked from a worker thread) and tests a
// scripted fake. Texts are UTF-8; captions and messages are passed exactly as
// they are shown.
#include <optional>
#include <string>

namespace base {

enum class YesNoCancel { Yes, No, Cancel };
enum class OverwriteAnswer { Yes, No, All, None, Cancel };
enum class RetryAnswer { Retry, Ignore, Abort };

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void information(const std::string& caption, const std::string& text) = 0;
    virtual void warning(const std::string& caption, const std::string& text) = 0;
    virtual void error(const std::string& caption, const std::string& text) = 0;
    virtual bool yesNo(const std::string& caption, const std::string& text) = 0;
    virtual YesNoCancel yesNoCancel(const std::string& caption, const std::string& text) = 0;
    // The overwrite question for one existing target (yes / no / all / none).
    virtual OverwriteAnswer overwrite(const std::string& caption, const std::string& text) = 0;
    // nullopt when the user cancels; an empty string is a real (empty) answer.
    virtual std::optional<std::string> password(const std::string& caption, const std::string& text) = 0;
    virtual RetryAnswer retryIgnoreAbort(const std::string& caption, const std::string& text) = 0;
    // Retry and Cancel; true for Retry.
    virtual bool retryCancel(const std::string& caption, const std::string& text) = 0;
};

// For work without anyone to ask: shows nothing and gives every question the
// answer that changes nothing (No, Cancel, None, no password, Abort).
class NoPrompts : public Prompts {
public:
    void information(const std::string&, const std::string&) override {}
    void warning(const std::string&, const std::string&) override {}
    void error(const std::string&, const std::string&) override {}
    bool yesNo(const std::string&, const std::string&) override { return false; }
    YesNoCancel yesNoCancel(const std::string&, const std::string&) override { return YesNoCancel::Cancel; }
    OverwriteAnswer overwrite(const std::string&, const std::string&) override { return OverwriteAnswer::None; }
    std::optional<std::string> password(const std::string&, const std::string&) override { return std::nullopt; }
    RetryAnswer retryIgnoreAbort(const std::string&, const std::string&) override { return RetryAnswer::Abort; }
    bool retryCancel(const std::string&, const std::string&) override { return false; }
};

}  // namespace base
