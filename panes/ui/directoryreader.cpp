#include "panes/ui/directoryreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMimeDatabase>
#include "base/wildcard.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace panes {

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
    const QString suffix = dot > 0 ? e.name.mid(dot + 1).toLower() : QString();
    static std::mutex mutex;
    static QHash<QString, QString> cache;
    std::lock_guard lock(mutex);
    auto it = cache.constFind(suffix);
    if (it != cache.constEnd()) return *it;
    QString text;
    if (!suffix.isEmpty()) {
        static QMimeDatabase db;
        const QMimeType mime = db.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
        text = mime.isDefault() ? suffix.toUpper() + QStringLiteral(" File") : mime.comment();
    } else {
        text = QStringLiteral("File");
    }
    cache.insert(suffix, text);
    return text;
}

bool entryLess(const FileEntry& a, const FileEntry& b, const SortSpec& spec) {
    if (a.isDir != b.isDir) return a.isDir;
    int c = 0;
    switch (spec.column) {
    case ColSize: c = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0); break;
    case ColType: c = typeNameOf(a).compare(typeNameOf(b), Qt::CaseInsensitive); break;
    case ColModified: c = a.mtime < b.mtime ? -1 : (a.mtime > b.mtime ? 1 : 0); break;
    default: break;
    }
    if (c == 0) c = a.sortKey.compare(b.sortKey);
    if (c == 0) c = a.name.compare(b.name);
    return spec.descending ? c > 0 : c < 0;
}

std::vector<int> sortedOrder(const std::vector<FileEntry>& rows, const SortSpec& spec) {
    std::vector<int> idx(rows.size());
    std::iota(idx.begin(), idx.end(), 0);
    if (spec.column != ColType) {
        std::stable_sort(idx.begin(), idx.end(),
                         [&](int a, int b) { return entryLess(rows[size_t(a)], rows[size_t(b)], spec); });
        return idx;
    }
    // A folder holds few kinds of file: rank the kinds once, then compare numbers.
    QMap<QString, int> kinds;  // type text (folded) -> rank, in order
    std::vector<QString> typeOfRow;
    typeOfRow.reserve(rows.size());
    for (const FileEntry& e : rows) {
        const QString t = typeNameOf(e).toLower();
        typeOfRow.push_back(t);
        kinds.insert(t, 0);
    }
    int next = 0;
    for (auto it = kinds.begin(); it != kinds.end(); ++it) it.value() = next++;
    std::vector<int> types(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) types[i] = kinds.value(typeOfRow[i]);
    const SortSpec byName{ColName, spec.descending};
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
        const FileEntry& x = rows[size_t(a)];
        const FileEntry& y = rows[size_t(b)];
        if (x.isDir != y.isDir) return x.isDir;
        const int c = types[size_t(a)] - types[size_t(b)];
        if (c != 0) return spec.descending ? c > 0 : c < 0;
        return entryLess(x, y, byName);
    });
    return idx;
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
    job_.stop();
    struct Handlers {
        BatchFn onBatch;
        DoneFn onDone;
    };
    auto handlers = std::make_shared<const Handlers>(Handlers{std::move(onBatch), std::move(onDone)});
    job_.start([folder, filter, sort, batched, handlers](base::JobContext& job) {
        auto handOver = [&](std::vector<FileEntry>&& rows) {
            job.post([handlers, b = std::move(rows)]() mutable { handlers->onBatch(std::move(b)); });
        };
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
                if (n[0] == '.' && !filter.showHidden) continue;
                struct stat st {};
                if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                FileEntry e;
                e.isLink = S_ISLNK(st.st_mode);
                if (e.isLink) {
                    // A link shows what it points to, as a shortcut's target would.
                    struct stat target {};
                    if (::fstatat(fd, n, &target, 0) == 0) st = target;
                }
                e.isDir = S_ISDIR(st.st_mode);
                if (e.isDir ? !filter.showFolders : false) continue;
                if (!e.isDir && !allFiles && !base::wildcard::matchAny(masks, n)) continue;
                e.name = QString::fromUtf8(n);
                e.sortKey = naturalSortKey(e.name);
                e.size = e.isDir ? 0 : qint64(st.st_size);
                e.mtime = qint64(st.st_mtim.tv_sec);
                e.isExec = !e.isDir && (st.st_mode & 0111) != 0;
                all.push_back(e);
                if (batched) {
                    batch.push_back(std::move(e));
                    // A small first batch shows rows at once; later ones grow, because the
                    // view lays out all its rows again after each batch.
                    if (batch.size() >= want || sinceBatch.elapsed() >= 100) {
                        handOver(std::move(batch));
                        batch = {};
                        want = std::min<size_t>(want * 4, 50000);
                        sinceBatch.restart();
                    }
                }
            }
            ::closedir(dir);
        }
        if (job.cancelled()) return;
        if (!batch.empty()) handOver(std::move(batch));
        const std::vector<int> idx = sortedOrder(all, sort);
        if (job.cancelled()) return;
        std::vector<FileEntry> sorted;
        sorted.reserve(all.size());
        std::vector<int> order(all.size());
        for (size_t row = 0; row < idx.size(); ++row) {
            order[size_t(idx[row])] = int(row);
            sorted.push_back(std::move(all[size_t(idx[row])]));
        }
        job.post([handlers, s = std::move(sorted), o = std::move(order), readable]() mutable {
            handlers->onDone(std::move(s), std::move(o), readable);
        });
    });
}

}  // namespace panes
