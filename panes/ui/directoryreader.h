#pragma once
// Reads one folder as a worker job and hands the rows over in batches, so a
// folder of a hundred thousand files never holds up the window. The last
// hand-over carries every row again, sorted, for the list to take in one step.
#include "base/workerjob.h"
#include "panes/ui/fileentry.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace panes {

struct ReadFilter {
    bool showHidden = true;
    bool showFolders = true;
    QStringList masks{"*"};  // files only; folders are never masked
};

struct SortSpec {
    int column = ColName;
    bool descending = false;
};

// Orders rows: folders first, then by the column, then by name.
bool entryLess(const FileEntry& a, const FileEntry& b, const SortSpec& spec);
// The row order for a sort: result[i] is the index of the row that goes i-th.
// Type texts are looked up once per row, not once per comparison.
std::vector<int> sortedOrder(const std::vector<FileEntry>& rows, const SortSpec& spec);
// Type column text ("Folder", else the file type's description), cached by suffix; thread-safe.
QString typeNameOf(const FileEntry& e);

class DirectoryReader {
public:
    using BatchFn = std::function<void(std::vector<FileEntry>&&)>;
    // `sorted` holds every row in order; `order[i]` is the final row of the i-th row handed over.
    using DoneFn = std::function<void(std::vector<FileEntry>&& sorted, std::vector<int>&& order, bool readable)>;

    // The callbacks run on the thread `owner` posts to.
    explicit DirectoryReader(base::IOwnerPoster& owner) : job_(owner) {}

    // Starts reading, after stopping a read under way. With batched off,
    // nothing is handed over before the end (a quiet re-read).
    void start(const QString& folder, const ReadFilter& filter, const SortSpec& sort, bool batched,
               BatchFn onBatch, DoneFn onDone);
    // Stops the read (it checks between entries) and waits for it; nothing of
    // it is handed over afterwards.
    void stop() { job_.stop(); }

private:
    base::WorkerJob job_;
};

}  // namespace panes
