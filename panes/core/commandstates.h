#pragma once
// The command-state routine: which commands the primary pane's folder and
// selection (and a few facts of the program) allow. A pure function of a
// small input, so the whole table is tested without a window; the window
// fills the input and applies the result.
#include "base/commands.h"

#include <array>
#include <cstdint>
#include <string>

namespace panes {

// What the first selected item is, links followed. "File" means a regular
// file: FIFOs, devices and sockets are Other, no files for Text Editor and Wipe File.
enum class ItemKind { None, File, Folder, Other };

struct CommandInput {
    bool folderExists = false;  // the primary pane shows an existing folder (not the Computer node)
    int selectionCount = 0;
    ItemKind firstKind = ItemKind::None;
    bool firstIsLink = false;  // a symbolic link (Wipe File never follows one)
    std::string firstExtension;  // with its dot, as found in the name ("" for none)
    bool firstUnpackable = false;  // its extension is one the UnPack commands take
    bool clipboardHasFiles = false;
    bool sevenZipFound = false;  // the 7-Zip library was found
    bool readOnlyMode = false;
    bool archiveBusy = false;  // a zip, unzip, Make EXE or unpack is running
    struct Editor {
        bool modified = false;
        bool untitled = true;  // the document has no file name yet
    } editor;
    // The primary pane's history.
    bool canGoBack = false, canGoForward = false, canGoUp = false;
};

// The enabled state of every command the routine decides; the others keep theirs.
class CommandStates {
public:
    bool decides(base::Command c) const { return states_[base::indexOf(c)] != kUndecided; }
    bool enabled(base::Command c) const { return states_[base::indexOf(c)] == kOn; }
    void set(base::Command c, bool on) { states_[base::indexOf(c)] = on ? kOn : kOff; }

private:
    static constexpr std::int8_t kUndecided = -1, kOff = 0, kOn = 1;
    std::array<std::int8_t, base::kCommandCount> states_ = [] {
        std::array<std::int8_t, base::kCommandCount> a{};
        a.fill(kUndecided);
        return a;
    }();
};

CommandStates compute(const CommandInput& in);

}  // namespace panes
