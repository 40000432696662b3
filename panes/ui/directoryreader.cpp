/*
 * Turns a folder into sorted list rows on a worker thread. naturalSortKey and typeNameOf derive
 * the name and type keys, entryLess compares two rows, and sortedOrder computes a whole order from
 * keys made once per row. DirectoryReader::start reads the folder with readdir and fstatat,
 * filters each entry, posts rows in growing batches to the owner's thread, and ends with one
 * hand-over of every row sorted plus a map from hand-over position to final position. Starting a
 * read first stops the one before it, so only one runs at a time.
 */
#include "panes/ui/directoryreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMimeDatabase>
#include "base/wildcard.h"

#include <QHash>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace panes {

// Case-folds the name and replaces each run of ASCII digits by a length mark followed by the
// digits without leading zeros, so a plain string comparison orders numbers by value. Example:
// "file9" becomes "file" + '1' + "9" and "file10" becomes "file" + '2' + "10"; the mark '1' sorts
// before '2', so file9 comes first. Non-ASCII digits are kept as plain characters.
QString naturalSortKey(const QString& name) {
    const QString folded = name.toCaseFolded();
    QString key;
    key.reserve(folded.size() + 4);
    for (qsizetype i = 0; i < folded.size();) {
        const QChar c = folded[i];
        if (!c.isDigit() || c.unicode() > 0x7f) {
            key.append(c);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < folded.size() && folded[end].unicode() >= u'0' && folded[end].unicode() <= u'9') ++end;
        // Leading zeros are skipped but the last digit is kept, so "007" becomes '1' + "7" and "0"
        // becomes '1' + "0"; the mark counts at most 48 digits.
        qsizetype start = i;
        while (start + 1 < end && folded[start] == u'0') ++start;
        // The length mark sorts between the punctuation and the letters, as digits do.
        key.append(QChar(char16_t(u'0' + std::min<qsizetype>(end - start, 48))));
        key.append(QStringView(folded).mid(start, end - start));
        i = end;
    }
    return key;
}

QString typeNameOf(const FileEntry& e) {
    if (e.isDir) return QStringLiteral("Folder");
    const qsizetype dot = e.name.lastIndexOf(u'.');
    // dot > 0, so a name that only starts with a dot has no suffix and reads "File".
    const QString suffix = dot > 0 ? e.name.mid(dot + 1).toLower() : QString();
    static std::mutex mutex;
    static QHash<QString, QString> cache;
    // One lock covers both the cache and the shared QMimeDatabase, so calls from several threads
    // are serialised.
    std::lock_guard lock(mutex);
    auto it = cache.constFind(suffix);
    if (it != cache.constEnd()) return *it;
    QString text;
    if (!suffix.isEmpty()) {
        static QMimeDatabase db;
        // The made-up name with MatchExtension asks for the type by suffix alone, never by file
        // contents; an unknown suffix gives its upper-case form plus " File".
        const QMimeType mime = db.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
        text = mime.isDefault() ? suffix.toUpper() + QStringLiteral(" File") : mime.comment();
    } else {
        text = QStringLiteral("File");
    }
    cache.insert(suffix, text);
    return text;
}

bool entryLess(const FileEntry& a, const FileEntry& b, const SortSpec& spec) {
    // Folders come before files in both directions, because this returns before the direction is
    // applied.
    if (a.isDir != b.isDir) return a.isDir;
    int c = 0;
    switch (spec.column) {
    case ColSize: c = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0); break;
    case ColType: c = typeNameOf(a).compare(typeNameOf(b), Qt::CaseInsensitive); break;
    case ColModified: c = a.mtime < b.mtime ? -1 : (a.mtime > b.mtime ? 1 : 0); break;
    default: break;
    }
    // The name column leaves c at 0, so the natural key decides; the raw name then breaks ties
    // between equal keys, such as those of "a01" and "a1".
    if (c == 0) c = a.sortKey.compare(b.sortKey);
    if (c == 0) c = a.name.compare(b.name);
    return spec.descending ? c > 0 : c < 0;
}

namespace {

// One row's sort keys, made once before sorting: comparisons then touch this
// small record only, not the row's strings spread over the heap.
struct SortRow {
    bool isDir;
    qint64 primary;  // size, time or type rank; 0 for the name column
    // Points into the rows passed to sortedOrder, which must stay alive while the sort runs.
    const QString* key;
    const QString* name;
    int index;
};

// The rank of each row's type text in case-insensitive order.
std::vector<qint64> typeRanks(const std::vector<FileEntry>& rows) {
    // Each suffix's text is fetched once through typeNameOf and lowercased, so the sort below,
    // being case-sensitive, still orders the texts without regard to case.
    QHash<QString, QString> typeOfSuffix;  // this sort's own cache: no lock per row
    std::vector<QString> texts;
    texts.reserve(rows.size());
    for (const FileEntry& e : rows) {
        if (e.isDir) {
            // Folders keep an empty text and rank 0; the folder test in the comparison keeps them
            // apart from files anyway.
            texts.emplace_back();
            continue;
        }
        const qsizetype dot = e.name.lastIndexOf(u'.');
        const QString suffix = dot > 0 ? e.name.mid(dot + 1).toLower() : QString();
        auto it = typeOfSuffix.constFind(suffix);
        if (it == typeOfSuffix.constEnd()) it = typeOfSuffix.insert(suffix, typeNameOf(e).toLower());
        texts.push_back(*it);
    }
    QStringList kinds(typeOfSuffix.cbegin(), typeOfSuffix.cend());
    kinds.sort();
    QHash<QString, qint64> rankOf;
    // A rank is the text's position among the sorted texts; suffixes that share one text share one
    // rank.
    for (qsizetype i = 0; i < kinds.size(); ++i) rankOf.insert(kinds[i], i);
    std::vector<qint64> ranks(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].isDir) ranks[i] = rankOf.value(texts[i]);
    return ranks;
}

}  // namespace

std::vector<int> sortedOrder(const std::vector<FileEntry>& rows, const SortSpec& spec) {
    // Type ranks are worked out only for the type column; any other column leaves types empty and
    // never indexes it.
    const std::vector<qint64> types = spec.column == ColType ? typeRanks(rows) : std::vector<qint64>();
    std::vector<SortRow> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const FileEntry& e = rows[i];
        qint64 primary = 0;
        switch (spec.column) {
        case ColSize: primary = e.size; break;
        case ColType: primary = types[i]; break;
        case ColModified: primary = e.mtime; break;
        default: break;
        }
        keys.push_back({e.isDir, primary, &e.sortKey, &e.name, int(i)});
    }
    // The same order as entryLess: folders first whatever the direction.
    std::sort(keys.begin(), keys.end(), [&spec](const SortRow& a, const SortRow& b) {
        if (a.isDir != b.isDir) return a.isDir;
        int c = a.primary < b.primary ? -1 : (a.primary > b.primary ? 1 : 0);
        if (c == 0) c = a.key->compare(*b.key);
        if (c == 0) c = a.name->compare(*b.name);
        // The index makes every pair of rows differ, so std::sort, which is not stable, still
        // gives one fixed order, and equal rows keep their order in both directions.
        if (c == 0) return a.index < b.index;  // equal rows keep their order
        return spec.descending ? c > 0 : c < 0;
    });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const SortRow& k : keys) order.push_back(k.index);
    return order;
}

namespace {

std::vector<std::string> maskPatterns(const QStringList& masks) {
    std::vector<std::string> out;
    for (const QString& m : masks) out.push_back(m.toStdString());
    return out;
}

}  // namespace

void DirectoryReader::start(const QString& folder, const ReadFilter& filter, const SortSpec& sort, bool batched,
                            BatchFn onBatch, DoneFn onDone) {
    // Stopping first waits for the earlier read, so none of its batches reach the new read's
    // callbacks.
    job_.stop();
    struct Handlers {
        BatchFn onBatch;
        DoneFn onDone;
    };
    // The callbacks sit behind one shared pointer that every posted hand-over copies, so they stay
    // alive until the last posted call has run.
    auto handlers = std::make_shared<const Handlers>(Handlers{std::move(onBatch), std::move(onDone)});
    job_.start([folder, filter, sort, batched, handlers](base::JobContext& job) {
        auto handOver = [&](std::vector<FileEntry>&& rows) {
            job.post([handlers, b = std::move(rows)]() mutable { handlers->onBatch(std::move(b)); });
        };
        // Any of these masks means every file, and pattern matching is skipped.
        const bool allFiles = filter.masks.isEmpty() || filter.masks.contains(QStringLiteral("*")) ||
                              filter.masks.contains(QStringLiteral("*.*"));
        const auto masks = maskPatterns(filter.masks);
        std::vector<FileEntry> all;
        std::vector<FileEntry> batch;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        size_t want = 200;
        const QByteArray path = QFile::encodeName(folder);
        DIR* dir = ::opendir(path.constData());
        const bool readable = dir != nullptr;
        if (dir) {
            const int fd = ::dirfd(dir);
            while (dirent* d = ::readdir(dir)) {
                if (job.cancelled()) break;
                const char* n = d->d_name;
                if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
                // With showHidden off, every name that starts with a dot is left out.
                if (n[0] == '.' && !filter.showHidden) continue;
                struct stat st {};
                // An entry that can't be stat'ed, for example one removed meanwhile, is left out.
                if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                FileEntry e;
                e.isLink = S_ISLNK(st.st_mode);
                if (e.isLink) {
                    // A link shows what it points to, as a shortcut's target would.
                    struct stat target {};
                    // A broken link keeps its own stat, so it is listed as a file, not as a
                    // folder.
                    if (::fstatat(fd, n, &target, 0) == 0) st = target;
                }
                e.isDir = S_ISDIR(st.st_mode);
                if (e.isDir ? !filter.showFolders : false) continue;
                // Masks are matched against file names only; folders, links to folders included,
                // are never masked.
                if (!e.isDir && !allFiles && !base::wildcard::matchAny(masks, n)) continue;
                e.name = QString::fromUtf8(n);
                e.sortKey = naturalSortKey(e.name);
                e.size = e.isDir ? 0 : qint64(st.st_size);
                e.mtime = qint64(st.st_mtim.tv_sec);
                e.isExec = !e.isDir && (st.st_mode & 0111) != 0;
                // all keeps a copy of every row for the sorted hand-over at the end, while batch
                // takes the row itself.
                all.push_back(e);
                if (batched) {
                    batch.push_back(std::move(e));
                    // A small first batch shows rows at once; later ones grow, because the
                    // view lays out all its rows again after each batch.
                    if (batch.size() >= want || sinceBatch.elapsed() >= 100) {
                        handOver(std::move(batch));
                        batch = {};
                        // Batch sizes go 200, 800, 3200, 12800, then stay at 50000; a batch is
                        // also sent once 100 ms have passed, however small it is.
                        want = std::min<size_t>(want * 4, 50000);
                        sinceBatch.restart();
                    }
                }
            }
            ::closedir(dir);
        }
        // A cancelled read posts nothing more, not even onDone.
        if (job.cancelled()) return;
        if (!batch.empty()) handOver(std::move(batch));
        const std::vector<int> idx = sortedOrder(all, sort);
        if (job.cancelled()) return;
        std::vector<FileEntry> sorted;
        sorted.reserve(all.size());
        std::vector<int> order(all.size());
        // order is the inverse of idx: idx {2, 0, 1} gives order {1, 2, 0}, so the row handed over
        // first ends up second. Batches were handed over in the same order as all.
        for (size_t row = 0; row < idx.size(); ++row) {
            order[size_t(idx[row])] = int(row);
            sorted.push_back(std::move(all[size_t(idx[row])]));
        }
        // A folder that can't be opened still reaches onDone, with no rows and readable false.
        job.post([handlers, s = std::move(sorted), o = std::move(order), readable]() mutable {
            handlers->onDone(std::move(s), std::move(o), readable);
        });
    });
}

}  // namespace panes
