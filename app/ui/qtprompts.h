#pragma once
// The prompt service as message boxes over a window. A question asked from
// another thread is carried to the window's thread and waits there for the
// answer (a blocking queued call).
#include "base/prompts.h"

#include <QPointer>
#include <QWidget>

namespace app::ui {

class QtPrompts : public base::Prompts {
public:
    // Boxes are centred on `parent`; its thread is the one that shows them.
    explicit QtPrompts(QWidget* parent) : parent_(parent) {}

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
    // Runs `show` on the parent's thread and returns its result.
    template <class T, class Show>
    T onWindowThread(Show show);

    QPointer<QWidget> parent_;
};

}  // namespace app::ui
