/*
 * Checks three pieces of the environment setup. It maps locale names to Windows language ids,
 * reads the XDG user-dirs file for the user folders, and lays out special folders differently for
 * an ordinary user and for root.
 */
#include "setup/core/environment.h"
#include "setup/core/lcid.h"
#include "setup/core/knownfolders.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using namespace setup;

TEST(LanguageId, LocaleNames) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"en_US", 1033}, {"en_US.UTF-8", 1033}, {"en-GB", 2057},    {"de_DE.UTF-8@euro", 1031},
        {"de_AT", 3079}, {"de", 1031},          {"pt_BR", 1046},    {"pt_PT", 2070},
        {"C", 0},        {"POSIX", 0},          {"xx_YY", 0},       {"", 0},
    };
    // The encoding after "." and the modifier after "@" are ignored, and "-" works like "_". A
    // bare "de" gives the same id as de_DE. C, POSIX, unknown names and the empty string all give
    // 0.
    for (const auto& [name, id] : cases) EXPECT_EQ(languageIdForLocale(name), id) << name;
}

TEST(SetupEnvironmentTest, UserFoldersFromUserDirsFile) {
    testsupport::TempDir home;
    // $HOME is replaced by the home path and a trailing slash is dropped. The relative templates
    // entry is rejected, so the default under home is used instead.
    home.write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
               "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\nXDG_TEMPLATES_DIR=\"relative\"\n");
    auto env = SetupEnvironment::forHome(home.path());
    EXPECT_EQ(env.desktopFolder, home.path() + "/Schreibtisch");
    EXPECT_EQ(env.documentsFolder, "/srv/docs");
    EXPECT_EQ(env.templatesFolder, home.path() + "/Templates") << "a relative entry is ignored";
}

TEST(SpecialFoldersTest, RootAndUser) {
    auto user = SpecialFolders::from(SetupEnvironment::forHome("/home/ann"));
    // The true argument gives the system-wide layout under /opt, /usr/local, /var/lib and
    // /etc/xdg. Root's own programs menu still lies in its home.
    auto root = SpecialFolders::from(SetupEnvironment::forHome("/root", true));
    EXPECT_EQ(user.programFiles, "/home/ann/.local/opt");
    EXPECT_EQ(root.programFiles, "/opt");
    EXPECT_EQ(user.commonProgramsMenu, "/home/ann/.local/share/applications");
    EXPECT_EQ(root.commonProgramsMenu, "/usr/local/share/applications");
    EXPECT_EQ(root.programsMenu, "/root/.local/share/applications");
    EXPECT_EQ(user.fonts, "/home/ann/.local/share/fonts");
    EXPECT_EQ(root.fonts, "/usr/local/share/fonts");
    EXPECT_EQ(root.commonAppData, "/var/lib");
    EXPECT_EQ(user.commonStartUp, "/home/ann/.config/autostart");
    EXPECT_EQ(root.commonStartUp, "/etc/xdg/autostart");
    // Folders with no counterpart here come out empty.
    EXPECT_EQ(user.commonDesktop, "");
    EXPECT_EQ(user.favorites, "");
}

}  // namespace
