/*
 * Shows every prompt of base::Prompts as a modal message box over the parent window, or through
 * the archive module's own dialogs for overwrite and password questions. Each public method wraps
 * its box in a lambda and hands it to onWindowThread, which runs it directly on the window's
 * thread or, from any other thread, queues it there and blocks the caller until the answer is
 * back. Text passes through shown() so stored line breaks display correctly, and ask() builds the
 * box and maps the clicked button back to a Qt standard button.
 */
#include "app/ui/qtprompts.h"

#include "archive/core/archivetexts.h"
#include "archive/ui/archivedialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace app::ui {
namespace {

// Texts break lines with "\r\n" (or a lone "\r"); a message box breaks on "\n" only.
QString shown(const std::string& text) {
    QString s = QString::fromStdString(text);
    // "\r\n" must be replaced before a lone "\r", or each pair would become two line breaks;
    // "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const std::string& caption,
                                const std::string& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault) {
    QMessageBox box(icon, QString::fromStdString(caption), shown(text), buttons, parent);
    box.setDefaultButton(byDefault);
    // exec returns the clicked standard button as an int, so it is cast back to the button type.
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace

template <class T, class Show>
T QtPrompts::onWindowThread(Show show) {
    // When the parent window has been destroyed the QPointer is null and the application object
    // becomes the context, so questions still reach the GUI thread.
    QObject* context = parent_ ? static_cast<QObject*>(parent_.data()) : qApp;
    // A blocking queued call to the caller's own thread would wait forever, so on that thread the
    // box is shown directly.
    if (!context || QThread::currentThread() == context->thread()) return show();
    T answer{};
    // The caller waits until the lambda has finished, which is why answer can be captured by
    // reference; T must be default-constructible.
    QMetaObject::invokeMethod(context, [&] { answer = show(); }, Qt::BlockingQueuedConnection);
    return answer;
}

void QtPrompts::information(const std::string& caption, const std::string& text) {
    onWindowThread<bool>([&] {
        // The comma expression yields true because onWindowThread needs a returned value even for
        // boxes with nothing to answer.
        return ask(parent_, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok), true;
    });
}

void QtPrompts::warning(const std::string& caption, const std::string& text) {
    onWindowThread<bool>([&] {
        return ask(parent_, QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok), true;
    });
}

void QtPrompts::error(const std::string& caption, const std::string& text) {
    onWindowThread<bool>([&] {
        return ask(parent_, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok), true;
    });
}

bool QtPrompts::yesNo(const std::string& caption, const std::string& text) {
    return onWindowThread<bool>([&] {
        // Only a click on Yes counts; No gives false.
        return ask(parent_, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
    });
}

base::YesNoCancel QtPrompts::yesNoCancel(const std::string& caption, const std::string& text) {
    return onWindowThread<base::YesNoCancel>([&] {
        switch (ask(parent_, QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes: return base::YesNoCancel::Yes;
        case QMessageBox::No: return base::YesNoCancel::No;
        // Every button other than Yes and No, Cancel included, is treated as Cancel.
        default: return base::YesNoCancel::Cancel;
        }
    });
}

base::OverwriteAnswer QtPrompts::overwrite(const std::string& caption, const std::string& text) {
    return onWindowThread<base::OverwriteAnswer>([&] {
        // The archive commands' question names the file and has a dialog of its own.
        if (caption == orvo::archive::texts::kOverwriteCaption)
            return orvo::archive::ui::askOverwrite(parent_, caption, text);
        switch (ask(parent_, QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll |
                        QMessageBox::Cancel,
                    QMessageBox::Yes)) {
        case QMessageBox::Yes: return base::OverwriteAnswer::Yes;
        case QMessageBox::No: return base::OverwriteAnswer::No;
        // YesToAll and NoToAll map to All and None, so the caller can apply the answer to the
        // remaining files.
        case QMessageBox::YesToAll: return base::OverwriteAnswer::All;
        case QMessageBox::NoToAll: return base::OverwriteAnswer::None;
        default: return base::OverwriteAnswer::Cancel;
        }
    });
}

std::optional<std::string> QtPrompts::password(const std::string& caption, const std::string& text) {
    return onWindowThread<std::optional<std::string>>(
        [&] { return orvo::archive::ui::askPassword(parent_, caption, text); });
}

base::RetryAnswer QtPrompts::retryIgnoreAbort(const std::string& caption, const std::string& text) {
    return onWindowThread<base::RetryAnswer>([&] {
        switch (ask(parent_, QMessageBox::Warning, caption, text,
                    QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Abort, QMessageBox::Retry)) {
        case QMessageBox::Retry: return base::RetryAnswer::Retry;
        case QMessageBox::Ignore: return base::RetryAnswer::Ignore;
        // Any result other than Retry or Ignore ends as Abort.
        default: return base::RetryAnswer::Abort;
        }
    });
}

bool QtPrompts::retryCancel(const std::string& caption, const std::string& text) {
    return onWindowThread<bool>([&] {
        // True only for Retry; Cancel gives false.
        return ask(parent_, QMessageBox::Warning, caption, text, QMessageBox::Retry | QMessageBox::Cancel,
                   QMessageBox::Retry) == QMessageBox::Retry;
    });
}

}  // namespace app::ui
