#pragma once
// File lists on the clipboard in the forms Linux file managers exchange:
// text/uri-list, GNOME's x-special/gnome-copied-files ("copy" or "cut", then
// one file:// address a line; also read by Xfce and others), KDE's
// application/x-kde-cutselection ("1" for cut) and the paths as plain text.
#include <QStringList>
#include <optional>

class QMimeData;

namespace panes {

struct ClipboardFiles {
    QStringList paths;  // local paths, in order
    bool cut = false;   // the source program means a move
};

// New clipboard contents for `paths` (the caller hands it to the clipboard).
QMimeData* fileListMimeData(const QStringList& paths, bool cut);

// The local files the clipboard holds, with their cut mark; nullopt when it
// holds no local file.
std::optional<ClipboardFiles> filesOnClipboard(const QMimeData* data);

}  // namespace panes
