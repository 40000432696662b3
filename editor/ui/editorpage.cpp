#include "editor/ui/editorpage.h"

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
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor::ui {

using C = EditorCommand;

namespace {

constexpr int kPanelWidths[4] = {175, 75, 100, 125};

std::string caption() { return QApplication::applicationDisplayName().toStdString(); }

}  // namespace

EditorPage::EditorPage(base::Prompts& prompts, base::RecentList& recent, Hooks hooks, QWidget* parent)
    : QWidget(parent), prompts_(prompts), recent_(recent), hooks_(std::move(hooks)), Memo1(new TextView(this)),
      session_(Memo1->document(), *this, prompts, caption()) {
    setObjectName(QStringLiteral("TextEditorPage"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QString::fromLatin1(DocumentSession::kUntitled));
    Memo1->setAddressHighlighting(true);

    TEStatusBar = new QStatusBar(this);
    TEStatusBar->setObjectName(QStringLiteral("TEStatusBar"));
    TEStatusBar->setSizeGripEnabled(false);
    const char* initial[4] = {"", " Insert", " Unmodified", ""};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(QString::fromLatin1(initial[i]));
        panels_[i]->setObjectName(QStringLiteral("TEStatusPanel%1").arg(i));
        panels_[i]->setFixedWidth(kPanelWidths[i]);
        TEStatusBar->addWidget(panels_[i]);
    }
    progress_ = new QProgressBar;
    progress_->setRange(0, 1000);
    progress_->setMaximumWidth(200);
    cancel_ = new QToolButton;
    cancel_->setText(QStringLiteral("Cancel"));
    TEStatusBar->addPermanentWidget(progress_);
    TEStatusBar->addPermanentWidget(cancel_);
    progress_->hide();
    cancel_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(TEStatusBar);

    actions_ = new EditorActions(this);
    popup_ = new QMenu(this);
    actions_->fillPopup(popup_);
    finder_ = new FindController(Memo1, prompts_, QStringLiteral("FindDialog1"), this);
    reader_ = new FileReader(this);

    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup_->popup(Memo1->mapToGlobal(p)); });
    connect(Memo1, &TextView::caretMoved, this, [this] {
        updateCaretPanel();
        updateCommandStates();
    });
    connect(Memo1, &TextView::selectionChanged, this, &EditorPage::updateCommandStates);
    connect(Memo1, &TextView::overwriteModeChanged, this,
            [this](bool on) { panels_[1]->setText(on ? QStringLiteral(" Overwrite") : QStringLiteral(" Insert")); });
    connect(Memo1, &TextView::wordWrapChanged, this, [this](bool on) { actions_->setChecked(C::WordWrap, on); });
    connect(Memo1, &TextView::keyReleased, this, &EditorPage::keyReleased);
    connect(Memo1, &TextView::filesDropped, this, &EditorPage::filesDropped);
    Memo1->document().onModifiedChanged.push_back([this] {
        panels_[2]->setText(Memo1->document().modified() ? QStringLiteral(" Modified") : QStringLiteral(" Unmodified"));
        updateCommandStates();
    });
    Memo1->document().onChange.push_back([this](const TextDocument::Change&) { updateCommandStates(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditorPage::updateCommandStates);
    connect(actions_, &EditorActions::menuAboutToShow, this, [this] {
        refreshRecentMenu();
        updateCommandStates();
    });
    connect(finder_, &FindController::searched, this, &EditorPage::updateCommandStates);
    connect(reader_, &FileReader::started, this, [this] {
        progress_->setValue(0);
        progress_->show();
        cancel_->show();
    });
    connect(reader_, &FileReader::progress, this, [this](quint64 done, quint64 total) {
        progress_->setValue(total ? int(done * 1000 / total) : 0);
    });
    connect(reader_, &FileReader::finished, this, [this] {
        progress_->hide();
        cancel_->hide();
    });
    connect(cancel_, &QToolButton::clicked, reader_, &FileReader::cancel);
    // A file changed by another program is noticed when Orvo is used again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) checkDiskChange();
    });

    // Choosing an entry moves it to the top of the list first, then opens it.
    recent_.onChoose = [this](const std::string& path) { openRecent(path); };
    registerCommands();
    updateCommandStates();
}

EditorPage::~EditorPage() = default;

QString EditorPage::panelText(int panel) const { return panels_[panel]->text(); }

void EditorPage::fillBars(QToolBar* menuBar, QToolBar* buttons) {
    auto* bar = new QMenuBar(menuBar);
    bar->setNativeMenuBar(false);
    actions_->buildMenus(bar);
    menuBar->addWidget(bar);
    actions_->fillToolbar(buttons);
    connect(actions_->recentMenu(), &QMenu::aboutToShow, this, &EditorPage::refreshRecentMenu);
    refreshRecentMenu();
    updateCommandStates();
}

void EditorPage::registerCommands() {
    TextView* m = Memo1;
    actions_->handle(C::New, [this] { session_.newDocument(); });
    actions_->handle(C::Open, [this] { session_.open(); });
    actions_->handle(C::InsertFile, [this] { session_.insertFile(); });
    actions_->handle(C::Save, [this] { session_.save(); });
    actions_->handle(C::SaveAs, [this] { session_.saveAs(); });
    actions_->handle(C::AddToZip, [this] {
        if (hooks_.addToZip) hooks_.addToZip();
    });
    actions_->handle(C::Print, [this] { print(); });
    actions_->handle(C::Cut, [m] { m->cut(); });
    actions_->handle(C::Copy, [m] { m->copy(); });
    actions_->handle(C::Paste, [m] { m->paste(); });
    actions_->handle(C::Delete, [m] { m->deleteSelection(); });
    actions_->handle(C::UpperCase, [m] { m->upperCase(); });
    actions_->handle(C::LowerCase, [m] { m->lowerCase(); });
    actions_->handle(C::InsertDate, [m] { m->insertText(dateTimeText(DateTimeKind::Date, dateText(), timeText())); });
    actions_->handle(C::InsertTime, [m] { m->insertText(dateTimeText(DateTimeKind::Time, dateText(), timeText())); });
    actions_->handle(C::InsertDateTime,
                     [m] { m->insertText(dateTimeText(DateTimeKind::DateTime, dateText(), timeText())); });
    actions_->handle(C::SelectAll, [this, m] {
        m->selectAll();
        updateCommandStates();
    });
    actions_->handle(C::WordWrap, [m] { m->setWordWrap(!m->wordWrap()); });
    actions_->handle(C::Undo, [m] { m->undo(); });
    actions_->handle(C::Redo, [m] { m->redo(); });
    actions_->handle(C::Find, [this] { finder_->find(); });
    actions_->handle(C::FindNext, [this] { finder_->findNext(); });
    actions_->handle(C::ScratchPad, [this] {
        if (hooks_.showScratchPad) hooks_.showScratchPad();
    });
    actions_->handle(C::LineNumbers, [this, m] { m->setGutterVisible(actions_->isChecked(C::LineNumbers)); });
    actions_->handle(C::GutterColor, [this, m] {
        chooseColor(m->gutter()->backgroundColor(), [m](const QColor& c) { m->gutter()->setBackgroundColor(c); });
    });
    actions_->handle(C::GutterFontColor, [this, m] {
        chooseColor(m->gutter()->numberColor(), [m](const QColor& c) { m->gutter()->setNumberColor(c); });
    });
    actions_->handle(C::EditorFont, [this] { chooseEditorFont(); });
    actions_->handle(C::EditorColor, [this, m] {
        chooseColor(m->backgroundColor(), [m](const QColor& c) {
            m->setBackgroundColor(c);
            m->setHighlightBackground(c);
        });
    });
    actions_->handle(C::EditorFontColor, [this, m] {
        chooseColor(m->textColor(), [m](const QColor& c) { m->setTextColor(c); });
    });
}

void EditorPage::updateCommandStates() {
    const TextDocument& doc = Memo1->document();
    const bool busy = session_.busy();
    const bool selected = Memo1->hasSelection();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool editable = !busy;
    actions_->setEnabled(C::Paste, editable && clip && clip->hasText());
    for (C c : {C::Cut, C::Delete, C::UpperCase, C::LowerCase}) actions_->setEnabled(c, editable && selected);
    actions_->setEnabled(C::Copy, selected);
    actions_->setEnabled(C::Undo, editable && doc.canUndo());
    actions_->setEnabled(C::Redo, editable && doc.canRedo());
    actions_->setEnabled(C::Save, editable && doc.modified());
    actions_->setEnabled(C::AddToZip, !doc.modified() && !session_.untitled() && !busy && hooks_.addToZip);
    actions_->setEnabled(C::FindNext, finder_->hasSearched());
    for (C c : {C::New, C::Open, C::InsertFile, C::SaveAs, C::InsertDate, C::InsertTime, C::InsertDateTime})
        actions_->setEnabled(c, editable);
}

void EditorPage::updateCaretPanel() {
    panels_[0]->setText(QStringLiteral(" Line: %1 Column: %2")
                            .arg(qulonglong(Memo1->caretLine() + 1))
                            .arg(qulonglong(Memo1->caretColumn() + 1)));
}

void EditorPage::keyReleased(int key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_F3) return finder_->findNext();
    if (mods == (Qt::ControlModifier | Qt::AltModifier) && key == Qt::Key_M) {
        updateCommandStates();
        popup_->popup(Memo1->mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (mods != Qt::ControlModifier) return;
    switch (key) {
    case Qt::Key_F: return finder_->find();
    case Qt::Key_A: return actions_->action(C::SelectAll)->trigger();
    case Qt::Key_W: return actions_->action(C::WordWrap)->trigger();
    case Qt::Key_N: return session_.newDocument();
    case Qt::Key_O: return session_.open();
    case Qt::Key_R: return session_.insertFile();
    case Qt::Key_S: session_.save(); return;
    default: return;
    }
}

void EditorPage::filesDropped(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& u : urls)
        if (u.isLocalFile()) paths.push_back(toUtf8(u.toLocalFile()));
    const QString folder = hooks_.primaryFolder ? hooks_.primaryFolder() : QString();
    if (!session_.openChosen(paths, toUtf8(folder))) return;
    if (hooks_.showPage) hooks_.showPage();
    Memo1->setFocus();
}

bool EditorPage::closeQuery() { return session_.closeQuery(); }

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

void EditorPage::refreshRecentMenu() {
    QMenu* menu = actions_->recentMenu();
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
    const bool go = hooks_.choosePrinter ? hooks_.choosePrinter(printer)
                                         : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    if (go) printText(Memo1->document(), Memo1->font(), Memo1->wordWrap(), printer);
}

int EditorPage::lineHeightFor(const QFont& font) {
    return font.family() == QLatin1String("Terminal") && font.pointSize() == 9 ? 12 : 0;
}

std::string EditorPage::dateText() {
    return toUtf8(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

std::string EditorPage::timeText() {
    // The long format without the time zone, as the desktop shows a time.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return toUtf8(QLocale::system().toString(QTime::currentTime(), format.trimmed()));
}

void EditorPage::chooseColor(QColor current, const std::function<void(const QColor&)>& apply) {
    std::optional<QColor> chosen;
    if (hooks_.chooseColor) {
        chosen = hooks_.chooseColor(current);
    } else {
        const QColor c = QColorDialog::getColor(current, this, QString(), QColorDialog::DontUseNativeDialog);
        if (c.isValid()) chosen = c;
    }
    if (chosen) apply(*chosen);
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
    if (chosen) setEditorFont(*chosen);
}

void EditorPage::setEditorFont(const QFont& chosen) {
    // Only the name, size and bold/italic are kept: the settings have no effects.
    QFont font(chosen.family(), chosen.pointSize());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    Memo1->setFont(font);
    Memo1->setLineHeight(lineHeightFor(font));
}

void EditorPage::applyLook(const EditorLook& look) {
    actions_->setChecked(C::LineNumbers, look.lines);
    Memo1->setGutterVisible(look.lines);
    Memo1->gutter()->setBackgroundColor(look.gutterColor);
    Memo1->gutter()->setNumberColor(look.gutterFontColor);
    Memo1->setBackgroundColor(look.editorColor);
    Memo1->setHighlightBackground(look.editorColor);
    Memo1->setTextColor(look.editorFontColor);
    setEditorFont(look.font);
}

EditorLook EditorPage::look() const {
    EditorLook l;
    l.lines = actions_->isChecked(C::LineNumbers);
    l.gutterColor = Memo1->gutter()->backgroundColor();
    l.gutterFontColor = Memo1->gutter()->numberColor();
    l.editorColor = Memo1->backgroundColor();
    l.editorFontColor = Memo1->textColor();
    l.font = Memo1->font();
    return l;
}

std::optional<std::string> EditorPage::chooseFileToOpen(const FileDialog& d) {
    if (hooks_.chooseOpen) return hooks_.chooseOpen(d);
    return chooseOpenFile(this, d, hooks_.primaryFolder ? hooks_.primaryFolder() : QDir::currentPath());
}

std::optional<DocumentHost::SaveChoice> EditorPage::chooseFileToSave(const FileDialog& d) {
    if (hooks_.chooseSave) return hooks_.chooseSave(d);
    return chooseSaveFile(this, d, hooks_.primaryFolder ? hooks_.primaryFolder() : QDir::currentPath());
}

void EditorPage::beep() { QApplication::beep(); }

void EditorPage::readFile(const std::string& path, std::function<void(ReadOutcome)> done) {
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
    Memo1->setReadOnly(session_.busy());
    panels_[2]->setText(Memo1->document().modified() ? QStringLiteral(" Modified") : QStringLiteral(" Unmodified"));
    QLocale locale = QLocale::system();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    panels_[3]->setText(QLatin1Char(' ') + locale.toString(qlonglong(session_.fileSize())) + QStringLiteral(" bytes"));
    updateCaretPanel();
    updateCommandStates();
}

}  // namespace editor::ui
