/*
 * Checks the desktop entry that starts the program at login, inside the temporary user folders
 * each test sets up first. The first two tests call StartupItems directly and read the file back
 * to check who owns the entry and how the program path is escaped. The last goes through whole
 * application objects, where loading or publishing the preferences brings the entry in line with
 * "AutoStart".
 */
#include "app/application/StartupItems.h"

#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "app/prefs/cPreferences.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

std::filesystem::path entry(const TemporaryUserFolders& folders) {
    return folders.Root() / "config" / "autostart" / "vorlane.desktop";
}

} // namespace

TEST(StartupItems, AddsAndRemovesOnlyItsOwnEntry) {
    TemporaryUserFolders folders;
    const std::filesystem::path program = "/opt/vorlane/bin/vorlane";
    EXPECT_FALSE(StartupItems::HasStartupItem(program));
    EXPECT_FALSE(StartupItems::RemoveStartupItem(program));
    EXPECT_TRUE(StartupItems::AddStartupItem(program));
    EXPECT_TRUE(StartupItems::HasStartupItem(program));
    const std::string text = ReadFile(entry(folders));
    EXPECT_NE(text.find("Exec=\"/opt/vorlane/bin/vorlane\"\n"), std::string::npos) << text;
    // Adding over an entry of our own succeeds; only a foreign file, as further down, makes it
    // fail.
    EXPECT_TRUE(StartupItems::AddStartupItem(program));
    // The entry exists but names another program, so it is neither found nor removed; the removal
    // with the right path below proves it was left in place.
    EXPECT_FALSE(StartupItems::HasStartupItem("/elsewhere/vorlane"));
    EXPECT_FALSE(StartupItems::RemoveStartupItem("/elsewhere/vorlane"));
    EXPECT_TRUE(StartupItems::RemoveStartupItem(program));
    EXPECT_FALSE(std::filesystem::exists(entry(folders)));

    // A file of that name without our mark is someone else's.
    const std::string foreign = "[Desktop Entry]\nType=Application\nExec=other\n";
    WriteFile(entry(folders), foreign);
    EXPECT_FALSE(StartupItems::AddStartupItem(program));
    EXPECT_FALSE(StartupItems::RemoveStartupItem(program));
    EXPECT_EQ(ReadFile(entry(folders)), foreign);
}

TEST(StartupItems, NamesCannotAddLinesOrExpandInTheEntry) {
    TemporaryUserFolders folders;
    // After C++ unescaping the path holds one backslash before the d and a real line break before
    // Hidden.
    const std::filesystem::path program = "/tmp/a \"b\" $HOME `x` 100%\\d\nHidden=true/vorlane";
    ASSERT_TRUE(StartupItems::AddStartupItem(program));
    const std::string text = ReadFile(entry(folders));
    // A desktop entry is unescaped twice, first as a string value and then as a quoted argument.
    // So a quote, dollar or backtick gets two backslashes, one backslash becomes four, and % is
    // doubled because a single one starts a field code. The line break becomes a backslash and an
    // n.
    EXPECT_NE(text.find(R"(Exec="/tmp/a \\"b\\" \\$HOME \\`x\\` 100%%\\\\d\nHidden=true/vorlane")"
                        "\n"),
              std::string::npos)
        << text;
    // A raw line break would make Hidden=true a key of its own, which tells the desktop to ignore
    // the entry.
    EXPECT_EQ(text.find("\nHidden=true"), std::string::npos);
    EXPECT_TRUE(StartupItems::HasStartupItem(program));
}

TEST(StartupItems, FollowTheAutoStartPreferenceAtEveryLoad) {
    TemporaryUserFolders folders;
    RegisterValueFactoriesOnce();
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    {
        InstalledVorlane app;
        app.LoadPreferences();
        EXPECT_FALSE(std::filesystem::exists(entry(folders)));
        app.GetPreferences()->SetPreference("AutoStart", true);
        app.SavePreferences();
    }
    {
        // A second application reads the flag back from the saved store, so the entry must be
        // there after loading alone.
        InstalledVorlane app;
        app.LoadPreferences();
        EXPECT_TRUE(StartupItems::HasStartupItem(program));
        app.GetPreferences()->SetPreference("AutoStart", false);
        app.PublishPreferences();
        EXPECT_FALSE(std::filesystem::exists(entry(folders)));
    }
}
