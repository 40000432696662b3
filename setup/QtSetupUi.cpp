/*
 * Shows each prompt of the setup's prompt service as a Qt message or input box parented to owner_,
 * with the texts converted and the clicked button mapped back to the service's answer type. Every
 * prompt goes through onOwnerThread. On this object's thread it opens the box directly. From any
 * other thread it queues the box there and blocks the caller until the box is answered. So a
 * worker thread can ask and wait while the box opens on the window's thread.
 */
#include "setup/QtSetupUi.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

// Texts carry Windows line breaks; a message box shows a bare line feed.
QString shown(const std::string& s) { return QString::fromStdString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

QtSetupUi::QtSetupUi(QWidget* owner) : owner_(owner) {}

template <class Result, class Ask>
Result QtSetupUi::onOwnerThread(Ask&& ask) {
    // A caller already on this object's thread must run the box at once, because a blocking queued
    // call to its own thread would wait on itself forever.
    if (QThread::currentThread() == thread()) return ask();
    // Result must be default-constructible; the lambda writes it by reference, which holds only
    // because the blocking call keeps this frame alive until the box returns.
    Result result{};
    QMetaObject::invokeMethod(this, [&] { result = ask(); }, Qt::BlockingQueuedConnection);
    return result;
}

void QtSetupUi::information(const std::string& caption, const std::string& text) {
    // The button pressed is discarded; the int result only gives onOwnerThread a type to return.
    onOwnerThread<int>([&] { return int(QMessageBox::information(owner_, shown(caption), shown(text))); });
}

void QtSetupUi::warning(const std::string& caption, const std::string& text) {
    onOwnerThread<int>([&] { return int(QMessageBox::warning(owner_, shown(caption), shown(text))); });
}

void QtSetupUi::error(const std::string& caption, const std::string& text) {
    onOwnerThread<int>([&] { return int(QMessageBox::critical(owner_, shown(caption), shown(text))); });
}

bool QtSetupUi::yesNo(const std::string& caption, const std::string& text) {
    return onOwnerThread<bool>([&] {
        return QMessageBox::question(owner_, shown(caption), shown(text), QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    });
}

base::YesNoCancel QtSetupUi::yesNoCancel(const std::string& caption, const std::string& text) {
    return onOwnerThread<base::YesNoCancel>([&] {
        switch (QMessageBox::question(owner_, shown(caption), shown(text),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes: return base::YesNoCancel::Yes;
        case QMessageBox::No: return base::YesNoCancel::No;
        // Cancel, and any other result the box gives, answers Cancel.
        default: return base::YesNoCancel::Cancel;
        }
    });
}

base::OverwriteAnswer QtSetupUi::overwrite(const std::string& caption, const std::string& text) {
    return onOwnerThread<base::OverwriteAnswer>([&] {
        QMessageBox box(QMessageBox::Warning, shown(caption), shown(text),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll, owner_);
        box.exec();
        // Two buttons say "no": none is taken for Escape, so a box closed any other way answers Cancel.
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes: return base::OverwriteAnswer::Yes;
        case QMessageBox::No: return base::OverwriteAnswer::No;
        case QMessageBox::NoToAll: return base::OverwriteAnswer::None;
        case QMessageBox::YesToAll: return base::OverwriteAnswer::All;
        default: return base::OverwriteAnswer::Cancel;
        }
    });
}

std::optional<std::string> QtSetupUi::password(const std::string& caption, const std::string& text) {
    return onOwnerThread<std::optional<std::string>>([&]() -> std::optional<std::string> {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(owner_, shown(caption), shown(text), QLineEdit::Password, QString(), &ok);
        // A cancelled dialog gives nullopt, so an accepted empty password stays distinct from no
        // answer.
        if (!ok) return std::nullopt;
        return answer.toStdString();
    });
}

base::RetryAnswer QtSetupUi::retryIgnoreAbort(const std::string& caption, const std::string& text) {
    return onOwnerThread<base::RetryAnswer>([&] {
        QMessageBox box(QMessageBox::Critical, shown(caption), shown(text),
                        QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, owner_);
        box.setDefaultButton(QMessageBox::Retry);
        // Abort ends the whole setup: a stray Escape must not choose it.
        box.setEscapeButton(QMessageBox::Retry);
        box.exec();
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Abort: return base::RetryAnswer::Abort;
        case QMessageBox::Ignore: return base::RetryAnswer::Ignore;
        // Retry, and any result other than Abort or Ignore, answers Retry.
        default: return base::RetryAnswer::Retry;
        }
    });
}

bool QtSetupUi::retryCancel(const std::string& caption, const std::string& text) {
    return onOwnerThread<bool>([&] {
        QMessageBox box(QMessageBox::Warning, shown(caption), shown(text), QMessageBox::Retry | QMessageBox::Cancel,
                        owner_);
        box.setDefaultButton(QMessageBox::Retry);
        box.exec();
        // Any button other than Retry gives false.
        return box.standardButton(box.clickedButton()) == QMessageBox::Retry;
    });
}
