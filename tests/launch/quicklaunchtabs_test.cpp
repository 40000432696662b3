/*
 * Exercises QuickLaunchTabs on a real links folder: Main stands for the folder itself and each
 * subfolder becomes a further tab on a TabStripModel. The fixture swaps every outside effect for
 * hooks that record what they were asked to do, and FakePrompts keeps each message. This lets the
 * tests check which folders were shown, named and trashed and how often a beep came. Each test
 * drives refresh, selection, newTab, renameTab, removeTab or dropFiles, then checks both the
 * strip's captions and the folders on disk.
 */
#include "launch/core/launcherfile.h"
#include "launch/core/quicklaunchtabs.h"
#include "launch/core/tabstripmodel.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

using namespace launch;
using testsupport::FakePrompts;
using testsupport::TempDir;
using Captions = std::vector<std::string>;

namespace {

// A links folder with two tabs, the strip, the tab commands and what they did.
struct Fixture {
    TempDir dir;
    std::string links = dir.mkdir("links");
    // Caption widths are faked as 7 pixels per character, so no fonts are needed.
    TabStripModel strip{[](std::string_view s) { return int(s.size()) * 7; }};
    FakePrompts prompts;
    std::deque<NameAnswer> names;        // answers of the name prompt, in order
    std::vector<NameRequest> nameAsked;
    std::vector<std::string> shown;      // folders the list was told to show
    std::vector<std::string> trashed;
    bool trashFails = false;
    int beeps = 0;
    // Declared last, so links, strip, prompts and the state the hooks write to already exist when
    // tabs is built; hooks() captures this.
    QuickLaunchTabs tabs{TabFolders(links), strip, prompts, hooks()};

    Fixture() {
        dir.mkdir("links/Tools");
        dir.mkdir("links/Games");
        // A strip 2000 pixels wide fits every tab, so no scrolling enters the tests.
        strip.setSize(2000, 21);
        tabs.refresh();
    }
    QuickLaunchTabs::Hooks hooks() {
        QuickLaunchTabs::Hooks h;
        h.askName = [this](const NameRequest& r) {
            nameAsked.push_back(r);
            NameAnswer a = names.front();
            names.pop_front();
            return a;
        };
        h.showFolder = [this](const std::string& f) { shown.push_back(f); };
        h.trashFolder = [this](const std::string& f) {
            if (trashFails) return false;
            trashed.push_back(f);
            std::filesystem::remove_all(f);
            return true;
        };
        h.beep = [this] { ++beeps; };
        return h;
    }
    Captions captions() const {
        Captions out;
        for (int i = 0; i < strip.count(); ++i) out.push_back(strip.caption(i));
        return out;
    }
    std::string current() const { return strip.caption(strip.tabIndex()); }
    // Selects through the strip's setTabIndex; if no caption matches, nothing changes.
    void select(const std::string& caption) {
        for (int i = 0; i < strip.count(); ++i)
            if (strip.caption(i) == caption) strip.setTabIndex(i);
    }
};

}  // namespace

TEST(QuickLaunchTabs, RefreshListsTheTabsAndSelectingOneShowsItsFolder) {
    Fixture f;
    // Main comes first and the rest are sorted, so Games precedes Tools even though Tools was made
    // first.
    EXPECT_EQ(f.captions(), (Captions{"Main", "Games", "Tools"}));
    EXPECT_EQ(f.current(), "Main");
    EXPECT_EQ(f.tabs.currentFolder(), f.links);
    // Tab commands are off on Main.
    EXPECT_FALSE(f.tabs.tabCommandsEnabled());

    f.select("Tools");
    EXPECT_EQ(f.tabs.currentFolder(), f.links + "/Tools");
    EXPECT_EQ(f.shown.back(), f.links + "/Tools");
    EXPECT_TRUE(f.tabs.tabCommandsEnabled());

    // A tab whose folder went away: the message, and the previous tab stays.
    std::filesystem::remove(f.links + "/Games");
    f.select("Games");
    EXPECT_EQ(f.current(), "Tools");
    // The path follows a "\r" separator in the message.
    EXPECT_EQ(f.prompts.texts(), Captions{"Could not find folder:\r" + f.links + "/Games"});
    f.tabs.refresh();
    EXPECT_EQ(f.captions(), (Captions{"Main", "Tools"}));
    // After the refresh drops the missing tab, the current folder is the links folder again.
    EXPECT_EQ(f.tabs.currentFolder(), f.links);
}

TEST(QuickLaunchTabs, NewTabCreatesTheFolderOrExplainsWhyNot) {
    Fixture f;
    f.names = {{true, "Work"}};
    f.tabs.newTab();
    EXPECT_EQ(f.nameAsked.at(0).caption, "New tab");
    EXPECT_EQ(f.nameAsked.at(0).label, "Enter a name for the new tab.");
    // The name field is pre-filled with "NewTab".
    EXPECT_EQ(f.nameAsked.at(0).name, "NewTab");
    EXPECT_EQ(f.captions(), (Captions{"Main", "Games", "Tools", "Work"}));
    EXPECT_EQ(f.current(), "Work");
    EXPECT_EQ(f.tabs.currentFolder(), f.links + "/Work");

    // A name that is taken: beep, message, and the existing tab is selected.
    f.names = {{true, "Tools"}};
    f.tabs.newTab();
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.prompts.texts().back(),
              "\r\nThere is already a tab named 'Tools'.\rPlease choose a different name.");
    EXPECT_EQ(f.current(), "Tools");

    // "MAIN" and "main" clash with Main regardless of case, and ".hidden", "a/b", ".." and "." are
    // refused with the same "already a tab" message.
    for (const char* refused : {"MAIN", "main", ".hidden", "a/b", "..", "."}) {
        f.names = {{true, refused}};
        f.tabs.newTab();
        EXPECT_EQ(f.prompts.texts().back(), "\r\nThere is already a tab named '" + std::string(refused) +
                                                "'.\rPlease choose a different name.")
            << refused;
    }
    // One beep for "Tools" plus one for each of the six refused names makes 7.
    EXPECT_EQ(f.beeps, 7);
    EXPECT_FALSE(std::filesystem::exists(f.links + "/.hidden"));
    EXPECT_EQ(f.captions(), (Captions{"Main", "Games", "Tools", "Work"}));

    // Cancelled while a tab of the box's name exists: that tab is selected.
    f.dir.mkdir("links/NewTab");
    // Cancelled with the box still reading "NewTab": that existing tab is selected, and no beep or
    // message comes.
    f.names = {{false, "NewTab"}};
    f.tabs.newTab();
    EXPECT_EQ(f.current(), "NewTab");
    EXPECT_EQ(f.beeps, 7);
}

TEST(QuickLaunchTabs, RenameTabRenamesItsFolderAndMainCannotBeRenamed) {
    Fixture f;
    // On Main, renaming does nothing at all.
    f.tabs.renameTab();  // on Main: nothing is asked
    EXPECT_TRUE(f.nameAsked.empty());

    f.dir.write("links/Tools/editor.desktop", "x");
    f.select("Tools");
    f.names = {{true, "Apps"}};
    f.tabs.renameTab();
    EXPECT_EQ(f.nameAsked.at(0).caption, "Rename tab");
    EXPECT_EQ(f.nameAsked.at(0).label, "Enter a new name for the tab.");
    EXPECT_EQ(f.nameAsked.at(0).name, "Rename");
    // The renamed tab re-sorts, so Apps now comes before Games.
    EXPECT_EQ(f.captions(), (Captions{"Main", "Apps", "Games"}));
    EXPECT_EQ(f.current(), "Apps");
    // Renaming moves the folder itself, so its shortcuts come along.
    EXPECT_TRUE(std::filesystem::exists(f.links + "/Apps/editor.desktop"));

    // "Main" is refused with a beep, and the folder keeps its name.
    f.names = {{true, "Main"}};
    f.tabs.renameTab();
    EXPECT_EQ(f.beeps, 1);
    EXPECT_TRUE(std::filesystem::exists(f.links + "/Apps"));
}

TEST(QuickLaunchTabs, RemoveTabTrashesItsFolderOnlyWhenConfirmedAndDone) {
    Fixture f;
    f.tabs.removeTab();  // on Main: nothing asked, nothing removed
    EXPECT_TRUE(f.prompts.asked().empty());

    f.select("Tools");
    // A declined confirmation leaves all three tabs and trashes nothing.
    f.prompts.script(false);
    f.tabs.removeTab();
    EXPECT_EQ(f.captions().size(), 3u);
    EXPECT_TRUE(f.trashed.empty());

    // A failed trash gives an error message and the tab stays.
    f.trashFails = true;
    f.prompts.script(true);
    f.tabs.removeTab();
    EXPECT_EQ(f.current(), "Tools");
    EXPECT_EQ(f.prompts.asked().back().kind, "error");
    EXPECT_EQ(f.prompts.asked().back().text, "Could not move " + f.links + "/Tools to the Trash.");

    f.trashFails = false;
    f.prompts.script(true);
    // After a confirmed, successful removal, Main is selected and its folder is shown.
    f.tabs.removeTab();
    EXPECT_EQ(f.trashed, Captions{f.links + "/Tools"});
    EXPECT_EQ(f.captions(), (Captions{"Main", "Games"}));
    EXPECT_EQ(f.current(), "Main");
    EXPECT_EQ(f.tabs.currentFolder(), f.links);
    EXPECT_EQ(f.shown.back(), f.links);
}

TEST(QuickLaunchTabs, DroppedFilesBecomeShortcutsInTheShownTab) {
    Fixture f;
    const std::string a = f.dir.write("docs/a.txt", "a"), b = f.dir.write("docs/b.txt", "b");
    f.select("Games");
    // A path that does not exist is skipped while the other two still become shortcuts.
    f.tabs.dropFiles({a, f.dir.file("docs/gone.txt"), b});
    EXPECT_TRUE(std::filesystem::exists(f.links + "/Games/a.txt.desktop"));
    EXPECT_TRUE(std::filesystem::exists(f.links + "/Games/b.txt.desktop"));
    EXPECT_EQ(readLauncherFile(f.links + "/Games/b.txt.desktop").name, "b.txt");

    f.tabs.dropFiles({a, f.dir.file("docs")});  // a folder among them refuses the whole drop
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.prompts.texts().back(),
              "You can only drop files in the Quick Launch Area.\rIf you want a new tab then click the New Tab\r"
              "button on the Quick Launch toolbar.");
    // No shortcut was made for a.txt a second time.
    EXPECT_FALSE(std::filesystem::exists(f.links + "/Games/a.txt (2).desktop"));
}
