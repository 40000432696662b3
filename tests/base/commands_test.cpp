// The command list: names are what translation keys and tests find
// components by, so no two rows may share one.
#include "base/commands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using base::CommandRow;
using Kind = CommandRow::Kind;

TEST(CommandList, ObjectNamesAreUniqueAndEveryCommandHasOne) {
    std::map<std::string, int> seen;
    // Key rows are left out; every other row's objectName is tallied.
    for (const CommandRow& r : base::commandRows())
        if (r.kind != Kind::Key) ++seen[r.objectName];
    for (const auto& [name, count] : seen) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(count, 1) << name;
    }
    // allCommands has kCommandCount entries, and commandInfo maps each one back to itself.
    EXPECT_EQ(base::allCommands().size(), base::kCommandCount);
    for (base::Command c : base::allCommands()) EXPECT_EQ(base::commandInfo(c).command, c);
}

TEST(CommandList, MenusAreDeclaredBeforeWhatTheyHold) {
    // These four menus exist before any row; a Menu row needs a known parent and only then makes
    // its own menu known, so rows are checked in list order.
    std::set<base::MenuId> declared{base::MenuId::None, base::MenuId::FileManagerBar, base::MenuId::EditorBar,
                                    base::MenuId::Supplied};
    for (const CommandRow& r : base::commandRows()) {
        if (r.kind == Kind::Menu) {
            EXPECT_TRUE(declared.count(r.parent)) << r.objectName;
            declared.insert(r.menu);
        } else {
            EXPECT_TRUE(declared.count(r.menu)) << r.objectName;
        }
    }
}
