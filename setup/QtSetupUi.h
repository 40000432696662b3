#pragma once
// Setup's prompt service on Qt: message boxes owned by the wizard window. It
// may be asked from the installation's worker thread; the box then opens on
// the window's thread and the worker waits for the answer.
#include "base/prompts.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QtSetupUi : public QObject, public base::Prompts {
    Q_OBJECT
public:
    explicit QtSetupUi(QWidget* owner = nullptr);

    void information(const std::string& caption, const std::string& text) override;
    void warning(const std::string& caption, const std::string& text) override;
    void error(const std::string& caption, const std::string& text) override;
    // Question icon, Yes and No, No as the default.
    bool yesNo(const std::string& caption, const std::string& text) override;
    base::YesNoCancel yesNoCancel(const std::string& caption, const std::string& text) override;
    // Warning icon; Yes, No, No to All, Yes to All; closed without a button: Cancel.
    base::OverwriteAnswer overwrite(const std::string& caption, const std::string& text) override;
    std::optional<std::string> password(const std::string& caption, const std::string& text) override;
    // Error icon; Abort, Retry, Ignore with Retry as the default. Escape retries.
    base::RetryAnswer retryIgnoreAbort(const std::string& caption, const std::string& text) override;
    // Warning icon; Retry and Cancel, Retry as the default.
    bool retryCancel(const std::string& caption, const std::string& text) override;

private:
    template <class Result, class Ask>
    Result onOwnerThread(Ask&& ask);

    QPointer<QWidget> owner_;
};
