/*
 * Builds the information tip for a path and shows it over a pane's list views. A folder gets its
 * total size, capped when the walk stops early. A file gets its name, type, size, dates and
 * attributes, plus a listing when it is a zip archive. ToolTip events on both views' viewports are
 * intercepted, and the hovered row's path is handed to one background job at a time. A new request
 * cancels the previous one through its shared atomic flag. When a job completes, tipReady is
 * emitted, and the tip is shown only if the pointer is still on the same item.
 */
#include "panes/ui/fileinfotips.h"

#include "base/fileattr.h"
#include "panes/core/foldersize.h"
#include "panes/ui/fileentry.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"
#include "zip/OrvoUnZip.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QHelpEvent>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QTimeZone>
#include <QToolTip>
#include <QTreeView>
#include <sys/stat.h>

namespace panes {

namespace {

// File stamps as the tips show them: UTC moved by the time zone's standard
// offset only, daylight saving not applied.
std::string tipTime(const QDateTime& stamp) {
    const QDateTime now = QDateTime::currentDateTime();
    // The offset is the standard one for the current moment, not for the stamp's date. With a +1
    // hour standard offset, a summer stamp at 12:00 UTC shows 13:00.
    const QDateTime shifted = stamp.toUTC().addSecs(QTimeZone::systemTimeZone().standardTimeOffset(now));
    const QLocale locale = QLocale::system();
    return (locale.toString(shifted.date(), QLocale::ShortFormat) + u' ' +
            locale.toString(shifted.time(), QLocale::LongFormat))
        .toStdString();
}

// The system locale's thousands separator, used for the byte counts.
std::string groupSeparator() { return QLocale::system().groupSeparator().toStdString(); }

// The zip listing, or nothing when the archive cannot be read.
std::string zipListing(const std::string& path) {
    try {
        orvo::zip::TOrvoUnZip zip;
        zip.SetZipName(path);
        zip.LoadDirectory(true);  // no end record: no listing, rather than "0 of 0"
        const long total = zip.EntryCount();
        std::vector<std::string> names;
        // At most kTipZipEntries names are read, but the full total is passed, so the text can
        // reflect entries left out.
        for (long i = 0; i < total && names.size() < kTipZipEntries; ++i) names.push_back(zip.EntryPath(i));
        return zipListingText(names, total);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::string fileInfoTip(const std::string& path, TipPane pane, const std::atomic<bool>* cancel, uint64_t walkEntries) {
    struct stat st {};
    // A missing or unstatable path gives empty text, which show() does not display.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    const QFileInfo info(QString::fromStdString(path));
    if (S_ISDIR(st.st_mode)) {
        // The walk is bounded by walkEntries and the cancel flag. A capped result gets the capped
        // wording.
        const FolderSizeResult size = folderSize(path, {walkEntries, cancel});
        // A path with no file name, such as "/", shows the path itself.
        const std::string name = info.fileName().isEmpty() ? path : info.fileName().toStdString();
        return size.capped ? cappedFolderTipText(name, size.bytes, groupSeparator())
                           : folderTipText(name, size.bytes, groupSeparator());
    }
    FileTipFacts facts;
    facts.name = info.fileName().toStdString();
    facts.typeName = QMimeDatabase().mimeTypeForFile(info).comment().toStdString();
    facts.size = uint64_t(st.st_size);
    const QDateTime born = info.birthTime();
    // When the file system gives no birth time, the modification time stands in as the creation
    // time.
    facts.created = tipTime(born.isValid() ? born : info.lastModified());
    facts.modified = tipTime(info.lastModified());
    // Attributes that cannot be read count as none.
    facts.attributes = base::fileattr::attributesOf(path).value_or(0);
    std::string text = fileTipText(facts, pane, groupSeparator());
    // Only regular files with a "zip" suffix, in any case, are listed.
    if (info.suffix().toLower() == QLatin1String("zip") && S_ISREG(st.st_mode)) text += zipListing(path);
    return text;
}

FileInfoTips::FileInfoTips(FilePane& pane, TipPane which) : QObject(&pane), pane_(pane), which_(which) {
    // Both views are watched, so tips work whichever view the pane shows.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(pane.list()->detailsView()),
                                    static_cast<QAbstractItemView*>(pane.list()->iconView())})
        view->viewport()->installEventFilter(this);
}

FileInfoTips::~FileInfoTips() {
    // The flag is set before stop, so a folder walk in progress can end early.
    if (cancel_) cancel_->store(true);
    job_.stop();
}

bool FileInfoTips::eventFilter(QObject* watched, QEvent* event) {
    // Other events, and all events while file info is off, pass on untouched.
    if (event->type() != QEvent::ToolTip || !pane_.showFileInfo()) return false;
    auto* viewport = static_cast<QWidget*>(watched);
    auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    if (!view) return false;
    const QModelIndex index = view->indexAt(static_cast<QHelpEvent*>(event)->pos());
    // The event is consumed and any tip hidden, so an empty spot shows no stale text.
    if (!index.isValid() || pane_.currentFolder().isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The path is built from the caption the list shows, as the tip describes what is listed.
    const QString caption = index.siblingAtColumn(ColName).data(Qt::DisplayRole).toString();
    QString folder = pane_.currentFolder();
    if (!folder.endsWith(u'/')) folder += u'/';
    request(folder + caption, view, index);
    return true;
}

void FileInfoTips::request(const QString& path, QAbstractItemView* view, const QModelIndex& index) {
    view_ = view;
    index_ = index;
    // Hovering again over the item whose tip is being built does not restart the job. The view and
    // index are still updated.
    if (path == pending_ && job_.running()) return;  // already on its way
    if (cancel_) cancel_->store(true);
    job_.stop();
    pending_ = path;
    // Each request gets its own flag, and the old job keeps its own, already set.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto text = std::make_shared<std::string>();
    const std::string p = path.toStdString();
    const TipPane which = which_;
    const auto cancel = cancel_;
    // The worker writes the shared string, and the end handler reads it. walkEntries keeps its
    // default.
    job_.start([p, which, cancel, text](base::JobContext&) { *text = fileInfoTip(p, which, cancel.get()); },
               {nullptr, [this, path, text](const base::JobEnd& end) {
                    // Cleared on every end, so a later hover over the same item starts a new job.
                    pending_.clear();
                    if (end.kind == base::JobEnd::Kind::Completed) show(path, QString::fromStdString(*text));
                }});
}

void FileInfoTips::show(const QString& path, const QString& text) {
    emit tipReady(path, text);
    // Empty text is still emitted but never shown.
    if (text.isEmpty() || !view_ || !index_.isValid()) return;
    // Only while the pointer is still on the item the tip is for.
    const QPoint at = view_->viewport()->mapFromGlobal(QCursor::pos());
    if (view_->indexAt(at) != QModelIndex(index_)) return;
    QString shown = text;
    // The tip texts use CR for line breaks, which are turned into newlines for the tooltip.
    shown.replace(u'\r', u'\n');
    QToolTip::showText(QCursor::pos(), shown, view_->viewport());
}

}  // namespace panes
