/*
 * Derives the enabled states from the input. Each command the routine decides is set once to on or
 * off; commands it never sets stay undecided, and the caller leaves those alone.
 */
#include "panes/core/commandstates.h"

#include "base/utf8.h"

namespace panes {

CommandStates compute(const CommandInput& in) {
    using C = base::Command;
    CommandStates s;
    // Every rule below but "Save Settings Now" needs a real folder.
    const bool folder = in.folderExists;
    const int n = in.selectionCount;
    // With no folder nothing counts as selected: folderExists false with 3 items selected gives
    // false.
    const bool any = folder && n > 0;
    // Only the first item is checked, case-insensitively: a file "A.ZIP" qualifies, but a folder
    // named "x.zip" does not.
    const bool zipFile = any && base::utf8::toLower(in.firstExtension) == ".zip" && in.firstKind != ItemKind::Folder;
    const bool idle = !in.archiveBusy;

    for (C c : {C::Cut, C::Copy, C::CopyToFolder, C::Delete, C::SetFileDateTime, C::CopyNameAsText}) s.set(c, any);
    s.set(C::Paste, folder && in.clipboardHasFiles);
    for (C c : {C::NewFolder, C::MultipleFolders, C::NewTextFile, C::CopyPathAsText}) s.set(c, folder);
    s.set(C::Zip, any && idle);
    s.set(C::MakeExe, zipFile && idle);
    s.set(C::Unzip, zipFile && idle);
    // Allowed only when at most one item is selected and the first is a regular file.
    s.set(C::TextEditor, folder && n <= 1 && in.firstKind == ItemKind::File);
    // Wipe needs exactly one regular file that is not a symbolic link.
    s.set(C::WipeFile, folder && n == 1 && in.firstKind == ItemKind::File && !in.firstIsLink);
    const bool unpack = folder && n > 0 && in.sevenZipFound && in.firstUnpackable && idle;
    s.set(C::UnPackWithout, unpack);
    s.set(C::UnPackWith, unpack);
    // Save Settings does not depend on the folder, only on read-only mode.
    s.set(C::SaveSettings, !in.readOnlyMode);
    // The editor's "Add to Zip File...": a saved document with a name.
    s.set(C::AddToZip, !in.editor.modified && !in.editor.untitled && idle);

    // The history commands are not gated on the folder either.
    s.set(C::Back, in.canGoBack);
    s.set(C::Forward, in.canGoForward);
    s.set(C::UpOneLevel, in.canGoUp);
    return s;
}

}  // namespace panes
