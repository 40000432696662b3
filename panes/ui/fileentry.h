#pragma once
// One row of a file list, as read from the folder.
#include <QString>
#include <QtGlobal>

namespace panes {

struct FileEntry {
    QString name;
    QString sortKey;  // naturalSortKey(name), made once on the reader thread
    qint64 size = 0;
    qint64 mtime = 0;  // seconds since the epoch
    bool isDir = false;
    bool isLink = false;
    bool isExec = false;
    QString target;  // the path, for rows of the Computer folder (the volumes); else empty
};

// The name folded for comparing, with each run of digits preceded by its
// length (leading zeros dropped), so that a plain comparison of keys puts
// "f2" before "f10", as desktop file managers order names.
QString naturalSortKey(const QString& name);

// The list's columns, in order.
enum FileColumn { ColName = 0, ColSize, ColType, ColModified, ColumnCount };

}  // namespace panes
