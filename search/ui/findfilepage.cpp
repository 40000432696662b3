/*
 * Builds the Find File page's widgets and connects them to a threaded TFindFile. btnFindClick
 * copies the controls into the search criteria, empties the pending queue and the model, starts a
 * 50 ms timer and calls Execute. On the search thread the match handler only pushes a FoundItem
 * into pending_ under pendingMutex_. Each timer tick, flushMatches swaps that queue out, counts
 * files and folders, and appends the batch to the model. When the search finishes, the timer
 * stops, one last flush runs, the buttons return to idle, the label shows the counts and
 * searchFinished is emitted.
 */
#include "search/ui/findfilepage.h"

#include "base/qt/qtownerposter.h"

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace search::ui {
namespace {

// While a search runs, queued rows reach the list in batches, at most about 20 flushes per second.
constexpr int kFlushIntervalMs = 50;
// Starting width of every result column until setColumnWidths replaces it.
constexpr int kDefaultColumnWidth = 100;

// Hints have no long part here: tooltip and status text are the same. The
// property is where the interface translation reads a hint back.
void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
    w->setProperty("orvoHint", hint);
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Whole days from a fixed base day. The base day gives 0 and the day after it gives 1;
// btnFindClick adds fractionOf to this.
double dayCountOf(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }
// Part of a day from midnight, so 12:00:00 is 43200000 / 86400000 = 0.5 and 18:00:00 is 0.75.
double fractionOf(const QTime& time) { return double(time.msecsSinceStartOfDay()) / 86400000.0; }

// Drops one trailing "/" for the list, so "/home/x/" shows as "/home/x". A lone "/" has size 1 and
// is kept.
QString folderForDisplay(const std::string& folder) {
    QString f = QString::fromStdString(folder);
    if (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
    return f;
}

}  // namespace

// poster_ is built with this page before FindFile1, because the search object is given the
// poster's pointer.
FindFilePage::FindFilePage(Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)), poster_(std::make_unique<base::qt::QtOwnerPoster>(this)) {
    FindFile1 = std::make_unique<search::TFindFile>(poster_.get());
    FindFile1->setThreaded(true);
    // Files are read on every core; the page shows no current folder, so a
    // match that comes after a later folder change makes no difference.
    FindFile1->setParallelContent(true);
    // These defaults only hold until the first Find, which sets every attribute from the Advanced
    // boxes.
    auto& attributes = FindFile1->Criteria().Attributes();
    attributes.setHidden(fsIgnore);
    attributes.setSystem(fsIgnore);
    attributes.setDirectory(fsIgnore);
    // The match handler runs on the search thread: it only queues the row.
    FindFile1->OnFileMatch = [this](TFindFile&, const TFileDetails& d) { FindFile1FileMatch(d); };
    FindFile1->OnSearchFinish = [this](TFindFile&) { FindFile1SearchFinish(); };
    // Errors go through showError, which shows them only when hooks_.prompts is set.
    FindFile1->OnSearchError = [this](TFindFile&, const std::string& message) { showError(message); };

    buildControls();
    resetPickers();
    // Look In starts at the primary folder only when the hook is given; otherwise it stays empty.
    if (hooks_.currentPrimaryFolder) EditFindLocation->setText(hooks_.currentPrimaryFolder());
    // Find and Clear enabled, Stop disabled.
    setIdle(true);
}

FindFilePage::~FindFilePage() {
    // Stop and join the search thread while the row queue it writes to exists.
    FindFile1.reset();
}

void FindFilePage::buildControls() {
    PageControl = named(new QTabWidget(this), "PageControl");
    // "&&" shows a literal ampersand in the tab caption instead of marking a mnemonic.
    PageControl->addTab(buildNamePage(), QStringLiteral("Name && Location"));
    PageControl->addTab(buildDatePage(), QStringLiteral("Date Modified"));
    PageControl->addTab(buildAdvancedPage(), QStringLiteral("Advanced"));

    // The "&" makes Alt+F, Alt+S and Alt+C press these buttons.
    btnFind = named(new QPushButton(QStringLiteral("&Find"), this), "btnFind");
    setHint(btnFind, QStringLiteral("Start the search."));
    btnStop = named(new QPushButton(QStringLiteral("&Stop"), this), "btnStop");
    setHint(btnStop, QStringLiteral("Cancel the search."));
    btnClear = named(new QPushButton(QStringLiteral("&Clear"), this), "btnClear");
    setHint(btnClear, QStringLiteral("Clear the file list."));
    connect(btnFind, &QPushButton::clicked, this, &FindFilePage::btnFindClick);
    connect(btnStop, &QPushButton::clicked, this, &FindFilePage::btnStopClick);
    connect(btnClear, &QPushButton::clicked, this, &FindFilePage::btnClearClick);
    lblFindCount = named(new QLabel(this), "lblFindCount");
    lblFindCount->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnStop);
    buttons->addWidget(btnClear);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("pnlFindCriteria"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(PageControl);
    leftLayout->addLayout(buttons);
    leftLayout->addWidget(lblFindCount);
    leftLayout->addStretch(1);
    // Wide enough for the three page tabs side by side.
    left->setFixedWidth(std::max(290, PageControl->tabBar()->sizeHint().width() + 12));

    // The model is a child of the page, so the page owns and deletes it.
    model_ = new FoundListModel(this);
    ListViewFindFile = named(new QTableView(this), "ListViewFindFile");
    ListViewFindFile->setModel(model_);
    ListViewFindFile->setShowGrid(false);
    ListViewFindFile->setWordWrap(false);
    ListViewFindFile->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewFindFile->setSelectionBehavior(QAbstractItemView::SelectItems);
    ListViewFindFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewFindFile->setAlternatingRowColors(true);
    ListViewFindFile->verticalHeader()->hide();
    // Rows have a fixed height of font height plus 4; setListAppearance recomputes it when the
    // font changes.
    ListViewFindFile->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListViewFindFile->verticalHeader()->setDefaultSectionSize(ListViewFindFile->fontMetrics().height() + 4);
    ListViewFindFile->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListViewFindFile->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < model_->columnCount(); ++c) ListViewFindFile->setColumnWidth(c, kDefaultColumnWidth);
    // The clicked index is ignored; the handler reads the view's current index instead.
    connect(ListViewFindFile, &QTableView::doubleClicked, this, [this] { ListViewFindFileDblClick(); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(left);
    // The criteria column has a fixed width, so the list takes all extra width through its stretch
    // of 1.
    layout->addWidget(ListViewFindFile, 1);

    // Started by btnFindClick and stopped by FindFile1SearchFinish. Between those two calls it
    // drains pending_ into the model.
    flushTimer_ = new QTimer(this);
    flushTimer_->setInterval(kFlushIntervalMs);
    connect(flushTimer_, &QTimer::timeout, this, &FindFilePage::flushMatches);
}

QWidget* FindFilePage::buildNamePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    EditFindFileName = named(new QLineEdit(page), "EditFindFileName");
    setHint(EditFindFileName, QStringLiteral("Enter the name of the file/folder to search for. (*.txt)"));
    EditFindContaining = named(new QLineEdit(page), "EditFindContaining");
    setHint(EditFindContaining, QStringLiteral("Enter text the file might contain. Leave blank for no text search."));
    cbxIgnoreCase = named(new QCheckBox(QStringLiteral("Case Sensitive"), page), "cbxIgnoreCase");
    setHint(cbxIgnoreCase, QStringLiteral("Toggles case sensitivity for Containing Text."));
    EditFindLocation = named(new QLineEdit(page), "EditFindLocation");
    setHint(EditFindLocation, QStringLiteral("Enter a location for the search."));
    btnFindBrowse = named(new QToolButton(page), "btnFindBrowse");
    btnFindBrowse->setText(QStringLiteral("..."));
    setHint(btnFindBrowse, QStringLiteral("Browse for location."));
    connect(btnFindBrowse, &QToolButton::clicked, this, &FindFilePage::btnFindBrowseClick);

    grid->addWidget(new QLabel(QStringLiteral("Name of File:"), page), 0, 0, 1, 2);
    grid->addWidget(EditFindFileName, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Containing Text:"), page), 2, 0, 1, 2);
    grid->addWidget(EditFindContaining, 3, 0, 1, 2);
    grid->addWidget(cbxIgnoreCase, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Look In:"), page), 5, 0, 1, 2);
    grid->addWidget(EditFindLocation, 6, 0);
    grid->addWidget(btnFindBrowse, 6, 1);
    grid->setRowStretch(7, 1);
    // Through eventFilter, Enter in any of these three boxes starts a search.
    for (QWidget* w : {static_cast<QWidget*>(EditFindFileName), static_cast<QWidget*>(EditFindContaining),
                       static_cast<QWidget*>(EditFindLocation)})
        w->installEventFilter(this);
    return page;
}

QWidget* FindFilePage::buildDatePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Each picker starts disabled and follows its box's check state. It also gets the page's Enter
    // filter, so Enter in a picker starts a search rather than reaching the editor.
    auto pair = [&](int row, QCheckBox*& box, const char* boxName, const QString& caption, QWidget* picker) {
        box = named(new QCheckBox(caption, page), boxName);
        picker->setEnabled(false);
        picker->installEventFilter(this);
        connect(box, &QCheckBox::toggled, picker, &QWidget::setEnabled);
        grid->addWidget(box, row, 0);
        grid->addWidget(picker, row, 1);
    };
    // A date editor whose calendar pops up, named for namedControls.
    auto dateEdit = [&](const char* name) {
        auto* d = named(new QDateEdit(page), name);
        d->setCalendarPopup(true);
        return d;
    };
    BeforeDate = dateEdit("BeforeDate");
    BeforeTime = named(new QTimeEdit(page), "BeforeTime");
    AfterDate = dateEdit("AfterDate");
    AfterTime = named(new QTimeEdit(page), "AfterTime");
    // Seconds are shown because fractionOf counts milliseconds of the day.
    BeforeTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    AfterTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    pair(0, cbxBeforeDate, "cbxBeforeDate", QStringLiteral("Before Date:"), BeforeDate);
    pair(1, cbxBeforeTime, "cbxBeforeTime", QStringLiteral("Before Time:"), BeforeTime);
    pair(2, cbxAfterDate, "cbxAfterDate", QStringLiteral("After Date:"), AfterDate);
    pair(3, cbxAfterTime, "cbxAfterTime", QStringLiteral("After Time:"), AfterTime);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* FindFilePage::buildAdvancedPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* attributes = new QGroupBox(QStringLiteral(" Attributes "), page);
    auto* ag = new QGridLayout(attributes);
    auto box = [&](const char* caption, const char* name, int row, int col) {
        auto* b = named(new QCheckBox(QString::fromLatin1(caption), attributes), name);
        ag->addWidget(b, row, col);
        return b;
    };
    cbxSystem = box("System", "cbxSystem", 0, 0);
    cbxHidden = box("Hidden", "cbxHidden", 1, 0);
    cbxReadonly = box("Readonly", "cbxReadonly", 2, 0);
    cbxArchive = box("Archive", "cbxArchive", 0, 1);
    cbxDirectory = box("Directory", "cbxDirectory", 1, 1);
    cbxNormal = box("Normal", "cbxNormal", 2, 1);
    // Archive is the only box checked at start; at Find each unchecked box becomes fsUnset.
    cbxArchive->setChecked(true);

    auto* size = new QGroupBox(QStringLiteral(" Size "), page);
    auto* sg = new QGridLayout(size);
    // 64-bit byte counts: no spin box limit applies.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,15}")), this);
    auto number = [&](const char* name, const char* caption, int row) {
        // Starts at "0"; an empty box still reads as 0 through toLongLong.
        auto* e = named(new QLineEdit(QStringLiteral("0"), size), name);
        e->setValidator(digits);
        e->setAlignment(Qt::AlignRight);
        sg->addWidget(new QLabel(QString::fromLatin1(caption), size), row, 0);
        sg->addWidget(e, row, 1);
        sg->addWidget(new QLabel(QStringLiteral("KB"), size), row, 2);
        return e;
    };
    SizeMin = number("SizeMin", "At Least:", 0);
    SizeMax = number("SizeMax", "At Most:", 1);

    layout->addWidget(attributes);
    layout->addWidget(size);
    layout->addStretch(1);
    return page;
}

// False while FindFile1 does not exist, for example after the destructor has reset it.
bool FindFilePage::busy() const { return FindFile1 && FindFile1->Busy(); }

void FindFilePage::activateNameAndLocation() {
    PageControl->setCurrentIndex(0);
    EditFindFileName->setFocus();
}

void FindFilePage::setLookIn(const QString& folder) { EditFindLocation->setText(folder); }

void FindFilePage::resetPickers() {
    // The moment is read once, so the date and time pickers all start from the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateEdit* d : {BeforeDate, AfterDate}) d->setDate(now.date());
    for (QTimeEdit* t : {BeforeTime, AfterTime}) t->setTime(now.time());
}

// An invalid colour leaves that palette entry as it was. The font is always applied and the row
// height follows it.
void FindFilePage::setListAppearance(const ListAppearance& look) {
    QPalette p = ListViewFindFile->palette();
    if (look.background.isValid()) p.setColor(QPalette::Base, look.background);
    if (look.text.isValid()) p.setColor(QPalette::Text, look.text);
    if (look.alternateRow.isValid()) p.setColor(QPalette::AlternateBase, look.alternateRow);
    ListViewFindFile->setPalette(p);
    ListViewFindFile->setFont(look.font);
    ListViewFindFile->verticalHeader()->setDefaultSectionSize(QFontMetrics(look.font).height() + 4);
    ListViewFindFile->setShowGrid(look.gridLines);
    ListViewFindFile->setSelectionBehavior(look.rowSelect ? QAbstractItemView::SelectRows
                                                          : QAbstractItemView::SelectItems);
}

// One width per model column, in column order.
std::vector<int> FindFilePage::columnWidths() const {
    std::vector<int> widths;
    for (int c = 0; c < model_->columnCount(); ++c) widths.push_back(ListViewFindFile->columnWidth(c));
    return widths;
}

// Stops at the shorter of the two lists, so a short vector leaves the remaining columns unchanged.
void FindFilePage::setColumnWidths(const std::vector<int>& widths) {
    for (int c = 0; c < model_->columnCount() && c < int(widths.size()); ++c)
        ListViewFindFile->setColumnWidth(c, widths[size_t(c)]);
}

std::vector<QObject*> FindFilePage::namedControls() const {
    return {EditFindFileName, EditFindContaining, cbxIgnoreCase, EditFindLocation, btnFindBrowse,
            cbxBeforeDate,    BeforeDate,         cbxBeforeTime, BeforeTime,       cbxAfterDate,
            AfterDate,        cbxAfterTime,       AfterTime,     cbxSystem,        cbxHidden,
            cbxReadonly,      cbxArchive,         cbxDirectory,  cbxNormal,        SizeMin,
            SizeMax,          btnFind,            btnStop,       btnClear,         lblFindCount};
}

// Clear is disabled during a search so the model is not emptied while batches are still being
// appended.
void FindFilePage::setIdle(bool idle) {
    btnFind->setEnabled(idle);
    btnClear->setEnabled(idle);
    btnStop->setEnabled(!idle);
}

void FindFilePage::btnFindClick() {
    // Re-entry guard: a second Find while busy would reset the counters and the queue of the
    // running search.
    if (busy()) return;
    TFindFile& f = *FindFile1;
    f.setThreaded(true);
    filesFound_ = 0;
    foldersFound_ = 0;
    TSearchCriteria& c = f.Criteria();
    c.Files().setFileName(EditFindFileName->text().toStdString());
    c.Files().setLocation(EditFindLocation->text().toStdString());
    // A relative location is taken from the folder the panes last went to.
    c.Files().setBaseFolder(QDir::currentPath().toStdString());
    c.Content().setPhrase(EditFindContaining->text().toStdString());
    // Checked gives csoCaseSensitive; unchecked gives no options. Whole word and negate are never
    // set from this page.
    c.Content().setOptions(cbxIgnoreCase->isChecked() ? csoCaseSensitive : 0);

    // An unchecked date leaves 0, and a checked time then adds only its fraction. For example, the
    // base day plus 1 with 18:00 checked gives 1.75, and 12:00 alone gives 0.5.
    double before = 0, after = 0;
    if (cbxBeforeDate->isChecked()) before = dayCountOf(BeforeDate->date());
    if (cbxBeforeTime->isChecked()) before += fractionOf(BeforeTime->time());
    if (cbxAfterDate->isChecked()) after = dayCountOf(AfterDate->date());
    if (cbxAfterTime->isChecked()) after += fractionOf(AfterTime->time());
    c.TimeStamp().setModifiedBefore(before);
    c.TimeStamp().setModifiedAfter(after);

    // Here a box maps only to fsSet or fsUnset, never fsIgnore.
    auto status = [](QCheckBox* b) { return b->isChecked() ? fsSet : fsUnset; };
    TAttributesCriteria& a = c.Attributes();
    a.setArchive(status(cbxArchive));
    a.setReadonly(status(cbxReadonly));
    a.setHidden(status(cbxHidden));
    a.setSystem(status(cbxSystem));
    a.setDirectory(status(cbxDirectory));
    a.setNormal(status(cbxNormal));

    // The boxes hold KB, so 10 becomes 10240 bytes.
    c.Size().setMin(SizeMin->text().toLongLong() * 1024);
    c.Size().setMax(SizeMax->text().toLongLong() * 1024);

    setIdle(false);
    lblFindCount->clear();
    {
        std::lock_guard lock(pendingMutex_);
        pending_.clear();
    }
    model_->clear();
    lblFindCount->setText(QStringLiteral("Searching..."));
    // Hidden files and folders are always eligible; the Hidden box has no effect.
    a.setHidden(fsIgnore);
    // Started before Execute so the first batches appear while the search runs.
    flushTimer_->start();
    try {
        f.Execute();
    } catch (const std::exception& e) {
        showError(e.what());
    }
}

void FindFilePage::showError(const std::string& message) {
    if (hooks_.prompts) hooks_.prompts->error(QCoreApplication::applicationName().toStdString(), message);
}

// Asks the running search to stop; the buttons are changed elsewhere.
void FindFilePage::btnStopClick() { FindFile1->Abort(); }

// Only the list and the label are cleared; the counters are reset by the next Find.
void FindFilePage::btnClearClick() {
    model_->clear();
    lblFindCount->clear();
}

void FindFilePage::btnFindBrowseClick() {
    std::optional<QString> chosen;
    // The hook takes priority. Otherwise a Qt folder-only dialog opens at the current Look In
    // text, and an empty result counts as cancel.
    if (hooks_.browseForLocation) {
        chosen = hooks_.browseForLocation(EditFindLocation->text());
    } else {
        const QString dir = QFileDialog::getExistingDirectory(this, QString::fromLatin1(kBrowseHeading),
                                                              EditFindLocation->text(),
                                                              QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (!dir.isEmpty()) chosen = dir;
    }
    // Look In is left unchanged when nothing was chosen.
    if (chosen) EditFindLocation->setText(*chosen);
}

void FindFilePage::FindFile1FileMatch(const TFileDetails& d) {
    // Bit 0x10 of the attributes sets isFolder, which decides the counter flushMatches increments.
    // The item is built before taking the lock so the lock is held only for the push.
    FoundItem item{folderForDisplay(d.Folder), QString::fromStdString(d.Name), (d.Attributes & 0x10) != 0};
    std::lock_guard lock(pendingMutex_);
    pending_.push_back(std::move(item));
}

void FindFilePage::flushMatches() {
    // The swap holds the lock only briefly. Counting and appending happen outside it, so the
    // search thread can keep queueing.
    std::vector<FoundItem> batch;
    {
        std::lock_guard lock(pendingMutex_);
        batch.swap(pending_);
    }
    for (const FoundItem& it : batch) (it.isFolder ? foldersFound_ : filesFound_) += 1;
    model_->append(std::move(batch));
}

void FindFilePage::FindFile1SearchFinish() {
    // The worker has been joined: every match it queued is in pending_.
    flushTimer_->stop();
    // Picks up rows queued after the last timer tick, so the counts cover every match.
    flushMatches();
    setIdle(true);
    // The label shows the counts made in flushMatches, one per row added to the model.
    lblFindCount->setText(QStringLiteral("%1 files and %2 folders were located.").arg(filesFound_).arg(foldersFound_));
    emit searchFinished();
}

void FindFilePage::ListViewFindFileDblClick() {
    const QModelIndex current = ListViewFindFile->currentIndex();
    // Does nothing unless the current cell is valid and selected. With item selection, any cell of
    // a row opens that row.
    if (!current.isValid() || !ListViewFindFile->selectionModel()->isSelected(current)) return;
    const FoundItem& it = model_->item(current.row());
    if (hooks_.showInPrimaryPane) hooks_.showInPrimaryPane(it.folder, it.name);
}

bool FindFilePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Only Return and Enter are consumed, and only for widgets this page installed itself on.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter starts a search; during one it is swallowed rather than
            // resetting the list and the counters of the running search.
            if (!busy()) btnFindClick();
            // True stops the key from reaching the widget, even when no search is started.
            return true;
        }
    }
    // Every other event goes on to the default handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace search::ui
