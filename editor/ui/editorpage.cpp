/*
 * Shows a text view with a four-panel status bar, a pop-up menu, a Ctrl+L key, and a progress bar
 * with a Cancel button that appear while FileReader loads a file. File work goes to
 * DocumentSession, which calls back into this page for dialogs, reading, the recent list and
 * stateChanged. Any Hooks field that is set replaces the page's own dialog or lookup.
 * registerCommands binds each TE command to the view, the session or a settings dialog, and must
 * run before updateCommandStates has any effect. After that, caret, selection, clipboard, search
 * and document changes all refresh the enabled states.
 */
#include "editor/ui/editorpage.h"

#include "base/commandregistry.h"
#include "base/prompts.h"
#include "base/recentlist.h"
#include "editor/core/textops.h"
#include "editor/ui/filedialogs.h"
#include "editor/ui/filereader.h"
#include "editor/ui/finddialog.h"
#include "editor/ui/gutter.h"
#include "editor/ui/qtext.h"
#include "editor/ui/textprinter.h"
#include "editor/ui/textview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor::ui {

using C = base::Command;

namespace {

// Fixed widths for the caret, insert/overwrite, modified and file-size panels, in that order.
constexpr int kPanelWidths[4] = {175, 75, 100, 125};

std::string caption() { return QApplication::applicationDisplayName().toStdString(); }

}  // namespace

// session_ is handed Memo1's document, so Memo1 has to be created before session_.
EditorPage::EditorPage(base::Prompts& prompts, base::RecentList& recent, EditorSettings& settings, Hooks hooks,
                       QWidget* parent)
    : QWidget(parent), prompts_(prompts), recent_(recent), settings_(settings), hooks_(std::move(hooks)),
      Memo1(new TextView(this)),
      session_(Memo1->document(), *this, prompts, caption()) {
    setObjectName(QStringLiteral("TextEditorPage"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QString::fromLatin1(DocumentSession::kUntitled));
    Memo1->setAddressHighlighting(true);

    TEStatusBar = new QStatusBar(this);
    TEStatusBar->setObjectName(QStringLiteral("TEStatusBar"));
    TEStatusBar->setSizeGripEnabled(false);
    // The panels show caret position, insert/overwrite mode, modified state and file size. The
    // first and last stay empty until the caret moves or stateChanged runs.
    const char* initial[4] = {"", " Insert", " Unmodified", ""};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(QString::fromLatin1(initial[i]));
        panels_[i]->setObjectName(QStringLiteral("TEStatusPanel%1").arg(i));
        panels_[i]->setFixedWidth(kPanelWidths[i]);
        TEStatusBar->addWidget(panels_[i]);
    }
    progress_ = new QProgressBar;
    // The bar counts in thousandths of the file, so the value always fits an int whatever the file
    // size. The progress handler scales to this range.
    progress_->setRange(0, 1000);
    progress_->setMaximumWidth(200);
    cancel_ = new QToolButton;
    cancel_->setText(QStringLiteral("Cancel"));
    TEStatusBar->addPermanentWidget(progress_);
    TEStatusBar->addPermanentWidget(cancel_);
    // Both stay hidden except between FileReader's started and finished signals.
    progress_->hide();
    cancel_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(TEStatusBar);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("Memo1PopupMenu"));
    // Opening it runs the menu form of the command-state refresh.
    connect(popup_, &QMenu::aboutToShow, this, &EditorPage::updateCommandStates);
    // Ctrl+L runs the registry's line-numbers command, so it uses the same handler as the menu
    // entry. setShortcutsActive switches this key off while the editor is not in use.
    lineNumbersKey_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    lineNumbersKey_->setContext(Qt::WindowShortcut);
    connect(lineNumbersKey_, &QShortcut::activated, this, [this] { run(base::Command::TELineNumbers); });
    finder_ = new FindController(Memo1, prompts_, QStringLiteral("FindDialog1"), this);
    reader_ = new FileReader(this);

    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup_->popup(Memo1->mapToGlobal(p)); });
    // A caret move updates the position panel and the command states, because the move can also
    // change the selection.
    connect(Memo1, &TextView::caretMoved, this, [this] {
        updateCaretPanel();
        updateCommandStates();
    });
    connect(Memo1, &TextView::selectionChanged, this, &EditorPage::updateCommandStates);
    connect(Memo1, &TextView::overwriteModeChanged, this,
            [this](bool on) { panels_[1]->setText(on ? QStringLiteral(" Overwrite") : QStringLiteral(" Insert")); });
    // Keeps the Word Wrap check mark in step with the view, however the wrap was changed. Before
    // registerCommands there is no registry to update.
    connect(Memo1, &TextView::wordWrapChanged, this, [this](bool on) {
        if (commands_) commands_->setChecked(C::TEWordWrap, on);
    });
    connect(Memo1, &TextView::keyReleased, this, &EditorPage::keyReleased);
    connect(Memo1, &TextView::filesDropped, this, &EditorPage::filesDropped);
    Memo1->document().onModifiedChanged.push_back([this] {
        panels_[2]->setText(Memo1->document().modified() ? QStringLiteral(" Modified") : QStringLiteral(" Unmodified"));
        updateCommandStates();
    });
    // Any edit can change whether Undo, Redo and Save apply, so every document change re-runs the
    // refresh.
    Memo1->document().onChange.push_back([this](const TextDocument::Change&) { updateCommandStates(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditorPage::updateCommandStates);
    connect(finder_, &FindController::searched, this, &EditorPage::updateCommandStates);
    connect(reader_, &FileReader::started, this, [this] {
        progress_->setValue(0);
        progress_->show();
        cancel_->show();
    });
    connect(reader_, &FileReader::progress, this, [this](quint64 done, quint64 total) {
        // For example, 250 of 1000 bytes gives 250, a quarter of the bar. A zero total shows 0
        // instead of dividing by zero.
        progress_->setValue(total ? int(done * 1000 / total) : 0);
    });
    connect(reader_, &FileReader::finished, this, [this] {
        progress_->hide();
        cancel_->hide();
    });
    // Cancel only reaches the reader; hiding the bar is left to the reader's finished signal.
    connect(cancel_, &QToolButton::clicked, reader_, &FileReader::cancel);
    // A file changed by another program is noticed when Orvo is used again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) checkDiskChange();
    });

    // Choosing an entry moves it to the top of the list first, then opens it.
    recent_.onChoose = [this](const std::string& path) { openRecent(path); };
}

EditorPage::~EditorPage() = default;

QString EditorPage::panelText(int panel) const { return panels_[panel]->text(); }

// The handlers capture this, the view and, for line numbers, the registry itself, so all of them
// must outlive the registered work. The date and time are read when a command runs, not when it is
// registered.
void EditorPage::registerCommands(base::CommandRegistry& registry) {
    commands_ = &registry;
    TextView* m = Memo1;
    const auto on = [&registry](C id, std::function<void()> work) { registry.handle(id, std::move(work)); };
    on(C::TENew, [this] { session_.newDocument(); });
    on(C::TEOpen, [this] { session_.open(); });
    on(C::TEInsertFile, [this] { session_.insertFile(); });
    on(C::TESave, [this] { session_.save(); });
    on(C::TESaveAs, [this] { session_.saveAs(); });
    on(C::TEPrint, [this] { print(); });
    on(C::TECut, [m] { m->cut(); });
    on(C::TECopy, [m] { m->copy(); });
    on(C::TEPaste, [m] { m->paste(); });
    on(C::TEDelete, [m] { m->deleteSelection(); });
    on(C::TEUpperCase, [m] { m->upperCase(); });
    on(C::TELowerCase, [m] { m->lowerCase(); });
    on(C::TEInsertDate, [m] { m->insertText(dateTimeText(DateTimeKind::Date, dateText(), timeText())); });
    on(C::TEInsertTime, [m] { m->insertText(dateTimeText(DateTimeKind::Time, dateText(), timeText())); });
    on(C::TEInsertDateTime, [m] { m->insertText(dateTimeText(DateTimeKind::DateTime, dateText(), timeText())); });
    // Refreshes at once so that Cut, Copy and Delete reflect the new whole-text selection.
    on(C::TESelectAll, [this, m] {
        m->selectAll();
        updateCommandStates();
    });
    on(C::TEWordWrap, [m] { m->setWordWrap(!m->wordWrap()); });
    on(C::TEUndo, [m] { m->undo(); });
    on(C::TERedo, [m] { m->redo(); });
    on(C::TEFind, [this] { finder_->find(); });
    on(C::TEFindNext, [this] { finder_->findNext(); });
    on(C::TEScratchPad, [this] {
        if (hooks_.showScratchPad) hooks_.showScratchPad();
    });
    // The new state comes from the registry's check mark rather than from flipping
    // settings_.lines. It is both stored in settings and shown in the view.
    on(C::TELineNumbers, [this, &registry] {
        settings_.lines = registry.isChecked(C::TELineNumbers);
        Memo1->setGutterVisible(settings_.lines);
    });
    on(C::TEGutterColor, [this] {
        chooseColor(settings_.gutterColor, [this](const QColor& c) { Memo1->gutter()->setBackgroundColor(c); });
    });
    on(C::TEGutterFontColor, [this] {
        chooseColor(settings_.gutterFontColor, [this](const QColor& c) { Memo1->gutter()->setNumberColor(c); });
    });
    on(C::TEEditorFont, [this] { chooseEditorFont(); });
    // One stored color sets both the background and the highlight background, the same pairing
    // applySettings uses.
    on(C::TEEditorColor, [this] {
        chooseColor(settings_.editorColor, [this](const QColor& c) {
            Memo1->setBackgroundColor(c);
            Memo1->setHighlightBackground(c);
        });
    });
    on(C::TEEditorFontColor, [this] {
        chooseColor(settings_.editorFontColor, [this](const QColor& c) { Memo1->setTextColor(c); });
    });
    // Seeds the check marks from the settings and the view before the first refresh.
    registry.setChecked(C::TELineNumbers, settings_.lines);
    registry.setChecked(C::TEWordWrap, Memo1->wordWrap());
    updateCommandStates();
}

void EditorPage::run(C id) {
    if (commands_) commands_->run(id);
}

// The recent menu is rebuilt now and again each time it opens, so it always shows the list's
// current captions.
void EditorPage::setRecentMenu(QMenu* menu) {
    recentMenu_ = menu;
    if (menu) connect(menu, &QMenu::aboutToShow, this, &EditorPage::refreshRecentMenu);
    refreshRecentMenu();
}

void EditorPage::setShortcutsActive(bool on) { lineNumbersKey_->setEnabled(on); }

// The top widget goes above the view at index 0. The bottom one goes just above the status bar, so
// the status bar stays last. The cast relies on the layout being the QVBoxLayout made in the
// constructor.
void EditorPage::setDocks(QWidget* top, QWidget* bottom) {
    auto* box = static_cast<QVBoxLayout*>(layout());
    if (top) box->insertWidget(0, top);
    if (bottom) box->insertWidget(box->indexOf(TEStatusBar), bottom);
}

// Editing commands need the session to be idle. Paste also needs text on the clipboard. Copy needs
// only a selection because it leaves the document unchanged, and Find Next needs an earlier
// search.
void EditorPage::updateCommandStates() {
    if (!commands_) return;
    const TextDocument& doc = Memo1->document();
    const bool editable = !session_.busy();
    const bool selected = Memo1->hasSelection();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    base::CommandRegistry& r = *commands_;
    r.setEnabled(C::TEPaste, editable && clip && clip->hasText());
    for (C c : {C::TECut, C::TEDelete, C::TEUpperCase, C::TELowerCase}) r.setEnabled(c, editable && selected);
    r.setEnabled(C::TECopy, selected);
    r.setEnabled(C::TEUndo, editable && doc.canUndo());
    r.setEnabled(C::TERedo, editable && doc.canRedo());
    r.setEnabled(C::TESave, editable && doc.modified());
    r.setEnabled(C::TEFindNext, finder_->hasSearched());
    for (C c : {C::TENew, C::TEOpen, C::TEInsertFile, C::TESaveAs, C::TEInsertDate, C::TEInsertTime,
                C::TEInsertDateTime})
        r.setEnabled(c, editable);
}

void EditorPage::updateCaretPanel() {
    panels_[0]->setText(QStringLiteral(" Line: %1 Column: %2")
                            .arg(qulonglong(Memo1->caretLine() + 1))
                            .arg(qulonglong(Memo1->caretColumn() + 1)));
}

// Keys act on release. F3 matches with any modifiers, but the Ctrl keys need Ctrl alone, so
// Ctrl+Shift+F does nothing here. Ctrl+A and Ctrl+W go through the registry like the menus, while
// Ctrl+N, O, R and S call the session directly.
void EditorPage::keyReleased(int key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_F3) return finder_->findNext();
    // Ctrl+Alt+M refreshes the states and then opens the pop-up at the view's top-left corner.
    if (mods == (Qt::ControlModifier | Qt::AltModifier) && key == Qt::Key_M) {
        updateCommandStates();
        popup_->popup(Memo1->mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (mods != Qt::ControlModifier) return;
    switch (key) {
    case Qt::Key_F: return finder_->find();
    case Qt::Key_A: return run(C::TESelectAll);
    case Qt::Key_W: return run(C::TEWordWrap);
    case Qt::Key_N: return session_.newDocument();
    case Qt::Key_O: return session_.open();
    case Qt::Key_R: return session_.insertFile();
    case Qt::Key_S: session_.save(); return;
    default: return;
    }
}

// The page comes to the front and takes focus only when the session accepts the drop. It is given
// the host's primary folder when there is one, otherwise an empty folder. A refused drop leaves
// the current page shown.
void EditorPage::filesDropped(const QStringList& dropped) {
    std::vector<std::string> paths;
    for (const QString& p : dropped) paths.push_back(toUtf8(p));
    const QString folder = hooks_.primaryFolder ? hooks_.primaryFolder() : QString();
    if (!session_.openChosen(paths, toUtf8(folder))) return;
    if (hooks_.showPage) hooks_.showPage();
    Memo1->setFocus();
}

bool EditorPage::closeQuery() { return session_.closeQuery(); }

// Returns false without switching pages when the session cannot open the path.
bool EditorPage::openPath(const std::string& path) {
    if (!session_.openPath(path)) return false;
    if (hooks_.showPage) hooks_.showPage();
    return true;
}

void EditorPage::openFromPane(const std::vector<std::string>& paths) {
    const QString folder = hooks_.primaryFolder ? hooks_.primaryFolder() : QString();
    if (!session_.openChosen(paths, toUtf8(folder))) return;
    if (hooks_.showPage) hooks_.showPage();
}

void EditorPage::openRecent(const std::string& path) { session_.openRecent(path); }

// clear() removes the old entries. Each new entry captures its index and asks the recent list to
// choose it. The menu is disabled when the list is empty.
void EditorPage::refreshRecentMenu() {
    QMenu* menu = recentMenu_;
    if (!menu) return;
    menu->clear();
    const std::vector<std::string> captions = recent_.menuCaptions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QAction* a = menu->addAction(toQString(captions[i]));
        connect(a, &QAction::triggered, this, [this, i] { recent_.choose(i); });
    }
    menu->setEnabled(!captions.empty());
}

void EditorPage::checkDiskChange() { session_.checkDiskChange(); }

void EditorPage::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer the dialog offers a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString base = session_.untitled() ? QStringLiteral("Untitled")
                                                 : QFileInfo(toQString(session_.name())).completeBaseName();
        printer.setOutputFileName(QDir::home().filePath(base + QStringLiteral(".pdf")));
    }
    // A choosePrinter hook replaces the dialog. Printing happens only when the hook or the dialog
    // accepts.
    const bool go = hooks_.choosePrinter ? hooks_.choosePrinter(printer)
                                         : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    if (go) printText(Memo1->document(), Memo1->font(), Memo1->wordWrap(), printer);
}

// Returns 12 only for 9-point Terminal and 0 for every other font. Both font paths apply it after
// setting the font.
int EditorPage::lineHeightFor(const QFont& font) {
    return font.family() == QLatin1String("Terminal") && font.pointSize() == 9 ? 12 : 0;
}

std::string EditorPage::dateText() {
    return toUtf8(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

std::string EditorPage::timeText() {
    // The long format without the time zone, as the desktop shows a time.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Every 't' is removed from the format and the result is trimmed, so "h:mm:ss AP t" becomes
    // "h:mm:ss AP".
    format.remove(QLatin1Char('t'));
    return toUtf8(QLocale::system().toString(QTime::currentTime(), format.trimmed()));
}

QColor EditorPage::colorOf(base::StoredColor stored) const {
    if (hooks_.colorOf) return hooks_.colorOf(stored);
    // Without a hook, red is read from the low byte, then green, then blue: 0x00FF8000 gives red
    // 0, green 128, blue 255.
    const auto v = std::uint32_t(stored);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QFont EditorPage::editorFont() const {
    QFont font(QString::fromStdString(settings_.editorFontName));
    // A size of zero or less keeps the font's default size. Bold and italic are set independently,
    // and BoldItalic sets both.
    if (settings_.editorFontSize > 0) font.setPointSize(settings_.editorFontSize);
    font.setBold(settings_.editorFontStyle == base::FontStyle::Bold ||
                 settings_.editorFontStyle == base::FontStyle::BoldItalic);
    font.setItalic(settings_.editorFontStyle == base::FontStyle::Italic ||
                   settings_.editorFontStyle == base::FontStyle::BoldItalic);
    return font;
}

// Reapplies every stored appearance setting to the view and to the line-number check mark. It
// builds the font the same way as chooseEditorFont, so both paths give the same result.
void EditorPage::applySettings() {
    if (commands_) commands_->setChecked(C::TELineNumbers, settings_.lines);
    Memo1->setGutterVisible(settings_.lines);
    Memo1->gutter()->setBackgroundColor(colorOf(settings_.gutterColor));
    Memo1->gutter()->setNumberColor(colorOf(settings_.gutterFontColor));
    Memo1->setBackgroundColor(colorOf(settings_.editorColor));
    Memo1->setHighlightBackground(colorOf(settings_.editorColor));
    Memo1->setTextColor(colorOf(settings_.editorFontColor));
    const QFont font = editorFont();
    Memo1->setFont(font);
    Memo1->setLineHeight(lineHeightFor(font));
}

// A hook, when set, replaces the color dialog, and an invalid color from the dialog counts as
// cancel. Only an accepted color is written into the referenced setting and shown; cancelling
// leaves both unchanged.
void EditorPage::chooseColor(base::StoredColor& stored, const std::function<void(const QColor&)>& show) {
    std::optional<QColor> chosen;
    if (hooks_.chooseColor) {
        chosen = hooks_.chooseColor(colorOf(stored));
    } else {
        const QColor c = QColorDialog::getColor(colorOf(stored), this, QString(), QColorDialog::DontUseNativeDialog);
        if (c.isValid()) chosen = c;
    }
    if (!chosen) return;
    stored = base::plainColor(chosen->red(), chosen->green(), chosen->blue());
    show(*chosen);
}

void EditorPage::chooseEditorFont() {
    std::optional<QFont> chosen;
    if (hooks_.chooseFont) {
        chosen = hooks_.chooseFont(Memo1->font());
    } else {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, Memo1->font(), this, QString(), QFontDialog::DontUseNativeDialog);
        if (ok) chosen = f;
    }
    if (!chosen) return;
    // Only the name, size and bold/italic are kept: the settings have no effects.
    settings_.editorFontName = chosen->family().toStdString();
    settings_.editorFontSize = chosen->pointSize();
    settings_.editorFontStyle = base::fontStyleOf(chosen->bold(), chosen->italic());
    // The font is rebuilt from the saved settings rather than used as chosen, so the view shows
    // exactly what will load next time.
    const QFont font = editorFont();
    Memo1->setFont(font);
    Memo1->setLineHeight(lineHeightFor(font));
}

std::optional<std::string> EditorPage::chooseFileToOpen(const FileDialog& d) {
    if (hooks_.chooseOpen) return hooks_.chooseOpen(d);
    // The dialog starts in the host's primary folder when there is one, otherwise in the process's
    // current directory.
    return chooseOpenFile(this, d, hooks_.primaryFolder ? hooks_.primaryFolder() : QDir::currentPath());
}

std::optional<DocumentHost::SaveChoice> EditorPage::chooseFileToSave(const FileDialog& d) {
    if (hooks_.chooseSave) return hooks_.chooseSave(d);
    return chooseSaveFile(this, d, hooks_.primaryFolder ? hooks_.primaryFolder() : QDir::currentPath());
}

void EditorPage::beep() { QApplication::beep(); }

void EditorPage::readFile(const std::string& path, std::function<void(ReadOutcome)> done) {
    // Wraps the session's callback so readFinished is emitted only after the session has handled
    // the outcome.
    reader_->read(path, [this, done = std::move(done)](ReadOutcome r) {
        done(std::move(r));
        emit readFinished();
    });
}

void EditorPage::addRecent(const std::string& path) {
    recent_.add(path);
    refreshRecentMenu();
}

void EditorPage::removeRecent(const std::string& path) {
    recent_.remove(path);
    refreshRecentMenu();
}

void EditorPage::clearBookmarks() { Memo1->clearBookmarks(); }

void EditorPage::insertAtCaret(const std::string& text) { Memo1->insertText(text); }

void EditorPage::stateChanged() {
    const QString name = toQString(session_.name());
    Memo1->setToolTip(name);
    // The view is read-only while the session is busy, matching the greyed editing commands.
    Memo1->setReadOnly(session_.busy());
    panels_[2]->setText(Memo1->document().modified() ? QStringLiteral(" Modified") : QStringLiteral(" Unmodified"));
    QLocale locale = QLocale::system();
    // Group separators are forced on, so 1234567 shows as " 1,234,567 bytes" in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    panels_[3]->setText(QLatin1Char(' ') + locale.toString(qlonglong(session_.fileSize())) + QStringLiteral(" bytes"));
    updateCaretPanel();
    updateCommandStates();
}

}  // namespace editor::ui
