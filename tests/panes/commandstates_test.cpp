// The command-state table, case by case: for each situation the exact set of
// commands the routine enables (every other command it decides is disabled).
#include "panes/core/commandstates.h"
#include "tests/support/commandprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using base::Command;
using panes::CommandInput;
using panes::ItemKind;
using C = Command;

namespace {

// A file named DATA.ZIP selected alone in an existing folder, 7-Zip present.
CommandInput oneZipFile() {
    CommandInput in;
    in.folderExists = true;
    in.selectionCount = 1;
    in.firstKind = ItemKind::File;
    // The extension is upper case on purpose: the first table case expects the zip commands
    // despite it, while the folder case below uses lower-case ".zip".
    in.firstExtension = ".ZIP";
    in.firstUnpackable = true;
    in.sevenZipFound = true;
    return in;
}

// The exact set that compute is expected to decide. Any command outside it must answer decides()
// with false.
const std::set<Command> kDecided = {
    C::Cut, C::Copy, C::CopyToFolder, C::Delete, C::Paste, C::NewFolder, C::MultipleFolders, C::NewTextFile,
    C::Zip, C::SetFileDateTime, C::CopyNameAsText, C::CopyPathAsText, C::MakeExe, C::Unzip, C::TextEditor,
    C::WipeFile, C::UnPackWithout, C::UnPackWith, C::SaveSettings, C::AddToZip, C::Back, C::Forward,
    C::UpOneLevel};

// Keeps only commands that are both decided and enabled. A command outside the table never enters
// a comparison, even if enabled() returned true for it.
std::set<Command> enabledOf(const panes::CommandStates& s) {
    std::set<Command> out;
    for (Command c : base::allCommands())
        if (s.decides(c) && s.enabled(c)) out.insert(c);
    return out;
}

// Commands on for any selection in an existing folder, and those for the folder alone.
const std::set<Command> kFolderOnly = {C::NewFolder, C::MultipleFolders, C::NewTextFile, C::CopyPathAsText,
                                       C::SaveSettings};
// Declared ahead of its definition because withFolder and anySelection below already call it.
std::set<Command> plus(std::set<Command> s, std::initializer_list<Command> more);
std::set<Command> withFolder(std::initializer_list<Command> more) { return plus(kFolderOnly, more); }
// Built on withFolder, so every expected selection set also contains the folder-only commands.
std::set<Command> anySelection(std::initializer_list<Command> more) {
    return plus(withFolder({C::Cut, C::Copy, C::CopyToFolder, C::Delete, C::Zip, C::SetFileDateTime,
                            C::CopyNameAsText}),
                more);
}

// Takes the set by value, so the constant sets passed in, such as kFolderOnly, are never changed.
std::set<Command> plus(std::set<Command> s, std::initializer_list<Command> more) {
    s.insert(more.begin(), more.end());
    return s;
}
std::set<Command> minus(std::set<Command> s, std::initializer_list<Command> less) {
    for (Command c : less) s.erase(c);
    return s;
}

}  // namespace

// Only the baseline input is used here. Set equality checks both directions: nothing in kDecided
// may go undecided, and nothing else may be decided.
TEST(CommandStates, DecidesTheCommandsOfTheTableAndNoOthers) {
    const panes::CommandStates s = panes::compute(oneZipFile());
    std::set<Command> decided;
    for (Command c : base::allCommands())
        if (s.decides(c)) decided.insert(c);
    EXPECT_EQ(decided, kDecided);
}

TEST(CommandStates, Table) {
    struct Case {
        const char* name;
        // Applied to a fresh copy of oneZipFile() for each case, so no change carries over to the
        // next case.
        std::function<void(CommandInput&)> change;  // applied to oneZipFile()
        std::set<Command> enabled;
    };
    const std::set<Command> zipFile = anySelection(
        {C::MakeExe, C::Unzip, C::TextEditor, C::WipeFile, C::UnPackWithout, C::UnPackWith});
    const Case cases[] = {
        {"one zip file, any letter case", [](CommandInput&) {}, zipFile},
        {"two files: no Text Editor, no Wipe File, Zip still on",
         [](CommandInput& in) { in.selectionCount = 2; },
         anySelection({C::MakeExe, C::Unzip, C::UnPackWithout, C::UnPackWith})},
        {"a folder named archive.zip: no Make EXE or Unzip, UnPack as its rule says",
         [](CommandInput& in) {
             // With a folder of that extension, Make EXE and Unzip drop out. The UnPack pair stays
             // on because firstUnpackable and sevenZipFound are still true from the baseline.
             in.firstKind = ItemKind::Folder;
             in.firstExtension = ".zip";
         },
         anySelection({C::UnPackWithout, C::UnPackWith})},
        {"a text file",
         [](CommandInput& in) {
             in.firstExtension = ".txt";
             in.firstUnpackable = false;
         },
         anySelection({C::TextEditor, C::WipeFile})},
        {"a file without extension",
         [](CommandInput& in) {
             in.firstExtension = "";
             in.firstUnpackable = false;
         },
         anySelection({C::TextEditor, C::WipeFile})},
        {"an ISO image unpacks but does not unzip", [](CommandInput& in) { in.firstExtension = ".Iso"; },
         anySelection({C::TextEditor, C::WipeFile, C::UnPackWithout, C::UnPackWith})},
        {"a zip name that is not one the unpack takes", [](CommandInput& in) { in.firstUnpackable = false; },
         anySelection({C::MakeExe, C::Unzip, C::TextEditor, C::WipeFile})},
        {"without the 7-Zip library UnPack stays off", [](CommandInput& in) { in.sevenZipFound = false; },
         anySelection({C::MakeExe, C::Unzip, C::TextEditor, C::WipeFile})},
        {"a FIFO is no file for Text Editor or Wipe File", [](CommandInput& in) { in.firstKind = ItemKind::Other; },
         anySelection({C::MakeExe, C::Unzip, C::UnPackWithout, C::UnPackWith})},
        {"a link to a file opens in the editor but is never wiped", [](CommandInput& in) { in.firstIsLink = true; },
         anySelection({C::MakeExe, C::Unzip, C::TextEditor, C::UnPackWithout, C::UnPackWith})},
        {"nothing selected: only what needs the folder alone",
         [](CommandInput& in) {
             // Kind and extension are cleared together with the count, so no trait of the
             // baseline's first item remains for an empty selection.
             in.selectionCount = 0;
             in.firstKind = ItemKind::None;
             in.firstExtension.clear();
         },
         withFolder({})},
        {"files on the clipboard enable Paste", [](CommandInput& in) { in.clipboardHasFiles = true; },
         plus(zipFile, {C::Paste})},
        {"a virtual folder disables everything but Save Settings Now",
         [](CommandInput& in) {
             // The clipboard holds files here, yet Paste stays off: without an existing folder
             // only SaveSettings is expected.
             in.folderExists = false;
             in.clipboardHasFiles = true;
         },
         {C::SaveSettings}},
        {"read-only mode: no Save Settings Now", [](CommandInput& in) { in.readOnlyMode = true; },
         minus(zipFile, {C::SaveSettings})},
        {"a running archive command blocks the others",
         [](CommandInput& in) {
             // The editor is also set to a saved document. AddToZip, which comes on for a saved
             // document in a later case, must therefore stay off while an archive command runs.
             // Zip, Make EXE, Unzip and both UnPack commands are off too.
             in.archiveBusy = true;
             in.editor = {false, false};
         },
         minus(anySelection({C::TextEditor, C::WipeFile}), {C::Zip})},
        {"a saved editor document can be added to a zip file",
         [](CommandInput& in) { in.editor = {false, false}; },
         plus(zipFile, {C::AddToZip})},
        {"a modified document cannot", [](CommandInput& in) { in.editor = {true, false}; }, zipFile},
        {"history", [](CommandInput& in) { in.canGoBack = in.canGoUp = true; },
         plus(zipFile, {C::Back, C::UpOneLevel})},
    };
    for (const Case& c : cases) {
        // Each case starts again from the baseline, and the case name is printed when its expected
        // set differs.
        CommandInput in = oneZipFile();
        c.change(in);
        EXPECT_EQ(enabledOf(panes::compute(in)), c.enabled) << c.name;
    }
}
