/*
 * Hosts a HexView with a status line and runs Go to Offset and Find against it. Find collects a
 * FindSpec in a dialog, turns it into a FindRequest, and runs findForward as a WorkerJob on a twin
 * of the shown file, so the search never shares a read window with painting. Progress drives the
 * bar, and findEnded selects the match or reports that there was none. lastFind_ keeps the last
 * spec for Find Next and is dropped whenever the shown file changes, which also stops a running
 * search.
 */
#include "editor/hex/ui/hexviewerpage.h"

#include "base/errors.h"
#include "base/prompts.h"
#include "base/qt/qtownerposter.h"
#include "editor/hex/core/hexfind.h"
#include "editor/hex/core/hexrows.h"
#include "editor/hex/core/hextexts.h"
#include "editor/hex/ui/hexview.h"
#include "tools/ui/hints.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hex::ui {
namespace {

// Returns nullopt on Cancel or empty text; the widgets are children of the dialog on the stack and
// go away with it.
std::optional<FindSpec> askFindSpec(QWidget* parent, const FindSpec& last) {
    QDialog dialog(parent);
    dialog.setObjectName("HexFindDialog");
    dialog.setWindowTitle("Find");
    auto* form = new QFormLayout(&dialog);
    auto* text = new QLineEdit(last.text, &dialog);
    text->selectAll();
    form->addRow("Find &what:", text);
    auto* asText = new QRadioButton("&Text", &dialog);
    auto* asHex = new QRadioButton("&Hex bytes (48 65 6C)", &dialog);
    (last.hexBytes ? asHex : asText)->setChecked(true);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(asText);
    kinds->addWidget(asHex);
    form->addRow(kinds);
    auto* matchCase = new QCheckBox("Match &case", &dialog);
    matchCase->setChecked(last.matchCase);
    // Hex bytes are compared exactly, so match case means nothing for them and is greyed out while
    // Hex is chosen.
    QObject::connect(asHex, &QRadioButton::toggled, matchCase, &QWidget::setDisabled);
    matchCase->setDisabled(last.hexBytes);
    form->addRow(matchCase);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("&Find");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted || text->text().isEmpty()) return std::nullopt;
    return FindSpec{text->text(), asHex->isChecked(), matchCase->isChecked()};
}

}  // namespace

HexViewerPage::HexViewerPage(base::Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts), poster_(std::make_unique<base::qt::QtOwnerPoster>(this)), job_(*poster_) {
    setObjectName("HexViewerPage");
    view_ = new HexView(this);
    tools::ui::setHint(view_, "|Drop a file to load and double click to clear.");
    info_ = new QLabel(this);
    info_->setObjectName("lblHexInfo");
    progress_ = new QProgressBar(this);
    progress_->setObjectName("HexFindProgress");
    // The bar counts in thousandths of the search's total.
    progress_->setRange(0, 1000);
    progress_->setMaximumWidth(200);
    progress_->hide();
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("btnHexFindCancel");
    cancel_->hide();

    auto* status = new QHBoxLayout;
    status->setContentsMargins(4, 2, 4, 2);
    status->addWidget(info_, 1);
    status->addWidget(progress_);
    status->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addLayout(status);

    auto make = [this](const char* name, const char* caption, QKeySequence key) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setShortcut(key);
        // The shortcuts apply to the page and its children, so Ctrl+F works while the view has
        // focus. Adding the actions to the view as well, with ActionsContextMenu, makes them its
        // right-click menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        view_->addAction(a);
        return a;
    };
    goTo_ = make("actHexGoTo", "&Go to Offset...", QKeySequence(Qt::CTRL | Qt::Key_G));
    find_ = make("actHexFind", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F));
    findNext_ = make("actHexFindNext", "Find &Next", QKeySequence(Qt::Key_F3));
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(goTo_, &QAction::triggered, this, &HexViewerPage::askGoTo);
    connect(find_, &QAction::triggered, this, &HexViewerPage::askFind);
    connect(findNext_, &QAction::triggered, this, &HexViewerPage::findNext);
    connect(cancel_, &QPushButton::clicked, this, &HexViewerPage::cancelFind);

    connect(view_, &HexView::filesDropped, this, &HexViewerPage::loadFirst);
    connect(view_, &HexView::fileChanged, this, [this] {
        // A find in the file that went away ends unheard.
        if (job_.running()) job_.stop();
        progress_->hide();
        cancel_->hide();
        // Find Next after a new file opens the dialog again rather than reusing the old spec.
        lastFind_.reset();
    });
    connect(view_, &HexView::selectionChanged, this, &HexViewerPage::showInfo);
    showInfo();
}

// Stops the job before the members its callbacks use go away.
HexViewerPage::~HexViewerPage() { job_.stop(); }

void HexViewerPage::loadFirst(const QStringList& paths) {
    if (paths.isEmpty()) return;
    try {
        // Only the first dropped path is loaded; a false return for an empty file shows no
        // message.
        view_->load(paths.first());
    } catch (const base::IoError& e) {
        prompts_.error(texts::kCaption, e.what());
    }
}

void HexViewerPage::showInfo() {
    if (view_->isEmpty()) {
        info_->setText(QString());
        return;
    }
    const QLocale locale;
    info_->setText(QStringLiteral("%1  —  %2 bytes  —  offset %3")
                       .arg(view_->path(), locale.toString(qulonglong(view_->fileSize())),
                            QString::fromStdString(offsetText(view_->selectionStart(),
                                                              offsetDigits(view_->fileSize())))));
}

bool HexViewerPage::goToOffset(const QString& text) {
    if (view_->isEmpty()) return false;
    const auto offset = parseOffset(text.toStdString());
    if (!offset) {
        prompts_.information(texts::kCaption, texts::notAnOffset(text.toStdString()));
        return false;
    }
    if (*offset >= view_->fileSize()) {
        // parseOffset ignores surrounding blanks, so the message quotes the trimmed text.
        prompts_.information(texts::kCaption, texts::beyondEnd(text.trimmed().toStdString(), view_->fileSize()));
        return false;
    }
    view_->select(*offset, 0);
    return true;
}

void HexViewerPage::askGoTo() {
    if (view_->isEmpty()) return;
    bool ok = false;
    const QString text = QInputDialog::getText(this, "Go to Offset", "Offset (decimal, or hexadecimal as 0x1F0):",
                                               QLineEdit::Normal, QString(), &ok);
    if (ok) goToOffset(text);
}

void HexViewerPage::askFind() {
    if (view_->isEmpty()) return;
    if (const auto spec = askFindSpec(this, lastFind_.value_or(FindSpec{}))) find(*spec);
}

void HexViewerPage::findNext() {
    if (lastFind_) find(*lastFind_);
    else askFind();
}

void HexViewerPage::cancelFind() { job_.cancel(); }

void HexViewerPage::find(const FindSpec& spec) {
    // One search runs at a time: F3 during a search does nothing.
    if (view_->isEmpty() || job_.running()) return;
    FindRequest request;
    try {
        if (spec.hexBytes) {
            request.pattern = parseHexBytes(spec.text.toStdString());
        } else {
            const QByteArray utf8 = spec.text.toUtf8();
            request.pattern.assign(utf8.begin(), utf8.end());
            // Case folding applies to text only; hex patterns keep ignoreCase false.
            request.ignoreCase = !spec.matchCase;
        }
    } catch (const PatternError& e) {
        prompts_.information(texts::kCaption, std::string("\r\n") + e.what());
        return;
    }
    if (request.pattern.empty()) return;
    lastFind_ = spec;
    // From the byte after the caret, so Find Next moves past the last match.
    const bool marked = view_->selectionLength() > 0;
    // Example: after a 3-byte match at 100 is selected, the next search starts at 101. With only a
    // caret at 100 it starts at 100, so the caret byte itself can match.
    request.from = marked ? view_->selectionStart() + 1 : view_->selectionStart();
    found_.reset();
    // Kept for findEnded, which selects the match with this length.
    foundLength_ = request.pattern.size();

    // The job gets a twin with its own window. The shared_ptr is copied into the lambda and keeps
    // the twin alive while the worker uses it.
    std::shared_ptr<HexFile> file = view_->twinFile();
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    base::WorkerJob::Handlers handlers;
    handlers.onProgress = [this](uint64_t done, uint64_t total) {
        // Example: 512 KiB done of 2 MiB sets the bar to 250 of 1000.
        progress_->setValue(total ? int(done * 1000 / total) : 0);
    };
    handlers.onEnd = [this](const base::JobEnd& end) { findEnded(end); };
    job_.start(
        [this, file, request](base::JobContext& context) {
            const auto at = findForward(*file, request, context);
            // The result is handed back through post rather than written from the worker's thread;
            // findEnded reads found_.
            context.post([this, at] { found_ = at; });
        },
        handlers);
}

void HexViewerPage::findEnded(const base::JobEnd& end) {
    progress_->hide();
    cancel_->hide();
    // A cancelled job matches neither branch and ends quietly.
    if (end.kind == base::JobEnd::Kind::Failed) {
        prompts_.error(texts::kCaption, end.error);
    } else if (end.kind == base::JobEnd::Kind::Completed) {
        if (found_) view_->select(*found_, foundLength_);
        else if (lastFind_) prompts_.information(texts::kCaption, texts::notFound(lastFind_->text.toStdString()));
    }
    emit findFinished();
}

}  // namespace hex::ui
