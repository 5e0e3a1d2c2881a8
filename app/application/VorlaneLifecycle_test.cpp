#include "AppTestSupport.h"
#include "PreferencesExt.h"
#include "PrefsTestSupport.h"
#include "RuntimeException.h"
#include "Vorlane.h"
#include "cFilterManager.h"
#include "iBasicScriptHost.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// An application with every layer recording into the window layer's list.
struct Shell {
    Shell() : hotTasks(windows.calls) {
        app.SetWindows(&windows);
        app.SetMenuWindows(&windows);
        app.SetHotTaskKit(&hotTasks);
        app.SetGlobalMenuMaker([this] {
            windows.calls.push_back("NewGlobalMenu");
            return std::make_unique<RecordingGlobalMenu>(windows.calls, true);
        });
    }
    TemporaryUserFolders folders;
    Vorlane app;
    RecordingMenuWindows windows;
    RecordingHotTasks hotTasks;
};

// The preferences file as the store wrote it, read back by a new store.
Variant storedPreference(const std::string& key) {
    Vorlane reader;
    reader.LoadPreferences();
    return PreferencesExt::GetPreference(key);
}

} // namespace

TEST(VorlaneLifecycle, FirstStartBringsTheServicesUpInOrder) {
    Shell shell;
    shell.app.Event_Open();
    EXPECT_FALSE(shell.app.IsQuitting());
    EXPECT_EQ(shell.windows.calls, (Calls{
                                       // the preferences' publication starts the status-bar menu
                                       "NewGlobalMenu",
                                       "Open",
                                       "NewHotTaskScanner",
                                       "SetExclusive on",
                                       "AddProvider",
                                       "AddProvider",
                                       "Start",
                                       "CreateGlobalFilterPalette",
                                       "EnableGlobalMenu off",
                                       "RunIntroduction",
                                       "EnableGlobalMenu on",
                                       "UserNewTextEditor",
                                   }));
    ASSERT_EQ(shell.hotTasks.providers.size(), 2u);
    EXPECT_EQ(shell.hotTasks.providers[0], static_cast<iHotTaskProvider*>(&shell.app));
    EXPECT_EQ(shell.hotTasks.providers[1],
              static_cast<iHotTaskProvider*>(&shell.app.GetFilterManager()));
    EXPECT_TRUE(BasicScriptHost::Get());
    EXPECT_EQ(PreferencesExt::GetPreference("FirstRun"), Variant(false));
    EXPECT_EQ(PreferencesExt::GetPreference("Version"), Variant(3.1));

    shell.windows.calls.clear();
    shell.app.Event_Close();
    EXPECT_EQ(shell.windows.calls, (Calls{"Close", "Stop"}));
    EXPECT_FALSE(shell.app.HasFilterManager());
    EXPECT_FALSE(BasicScriptHost::Get());
    EXPECT_TRUE(shell.app.HasGlobalMenu());
    EXPECT_EQ(storedPreference("FirstRun"), Variant(false));
    EXPECT_EQ(storedPreference("Version"), Variant(3.1));
}

TEST(VorlaneLifecycle, QuitInTheIntroductionEndsStartUpWithNothingWritten) {
    Shell shell;
    shell.windows.introductionFinished = false;
    shell.app.Event_Open();
    EXPECT_TRUE(shell.app.IsQuitting());
    EXPECT_EQ(shell.windows.calls.back(), "RunIntroduction");
    EXPECT_EQ(PreferencesExt::GetPreference("FirstRun"), Variant(true));
    EXPECT_FALSE(std::filesystem::exists(shell.folders.PreferencesFile()));
}

TEST(VorlaneLifecycle, WithoutWindowsTheIntroductionShowsAtTheNextStart) {
    TemporaryUserFolders folders;
    {
        Vorlane app;
        app.Event_Open();
        EXPECT_FALSE(app.IsQuitting());
        EXPECT_EQ(PreferencesExt::GetPreference("FirstRun"), Variant(true));
        app.Event_Close();
    }
    EXPECT_EQ(storedPreference("FirstRun"), Variant(true));
}

TEST(VorlaneLifecycle, LaterStartSkipsTheIntroduction) {
    Shell shell;
    shell.app.LoadPreferences();
    PreferencesExt::SetPreference("FirstRun", false);
    shell.app.SavePreferences();
    shell.windows.calls.clear();
    shell.app.Event_Open();
    EXPECT_EQ(std::count(shell.windows.calls.begin(), shell.windows.calls.end(), "RunIntroduction"),
              0);
    EXPECT_EQ(shell.windows.calls.back(), "UserNewTextEditor");
}

TEST(VorlaneLifecycle, StartupActionsOpenWhatThePreferencesAsk) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, bool>> preferences;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {"defaults", {}, {"UserNewTextEditor"}},
        {"nothing", {{"SANewEditor", false}}, {}},
        {"new window, then the open dialog",
         {{"SAOpenDialog", true}},
         {"UserNewTextEditor", "UserOpenFile"}},
        {"everything, in order",
         {{"SAOpenDialog", true},
          {"SANewClip", true},
          {"ShowGlobalFilterPalette", true},
          {"MinimizeWindows", true}},
         {"UserNewTextEditor", "UserOpenFile", "UserOpenClipboard", "OpenGlobalFilterPalette",
          "MinimizeAllDocuments"}},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        Vorlane app;
        RecordingWindows windows;
        app.SetWindows(&windows);
        app.LoadPreferences();
        for (const auto& [key, value] : c.preferences)
            PreferencesExt::SetPreference(key, value);
        app.StartupActions();
        EXPECT_EQ(windows.calls, c.calls) << c.label;
    }
}

TEST(VorlaneLifecycle, VersionCheckShowsNotesOnlyForAnOlderVersion) {
    struct Case {
        const char* label;
        Variant stored;
        bool notes;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"older version", 3.0, true, true},   {"same version", 3.1, false, false},
        {"newer version", 3.2, false, false}, {"missing", Nil{}, false, false},
        {"text", "3.0", false, false},        {"integer", int32_t(3), false, false},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        Vorlane app;
        RecordingWindows windows;
        app.SetWindows(&windows);
        app.LoadPreferences();
        PreferencesExt::SetPreference("Version", c.stored);
        app.NewVersionCheck();
        EXPECT_EQ(windows.calls, c.notes ? Calls{"ShowVersionNotes"} : Calls{}) << c.label;
        const Variant expected =
            c.stored.GetIf<double>() && *c.stored.GetIf<double>() > 3.1 ? c.stored : Variant(3.1);
        EXPECT_EQ(PreferencesExt::GetPreference("Version"), expected) << c.label;
        EXPECT_EQ(std::filesystem::exists(folders.PreferencesFile()), c.saved) << c.label;
    }
}

TEST(VorlaneLifecycle, NewDocumentEventOpensNothingWhileLaunching) {
    Shell shell;
    shell.app.Event_Open();
    shell.windows.calls.clear();
    shell.app.Event_NewDocument();
    EXPECT_TRUE(shell.windows.calls.empty());
    shell.app.Event_NewDocument();
    EXPECT_EQ(shell.windows.calls, Calls{"ShowReadyEditor"});
}

TEST(VorlaneLifecycle, OnlyErrorNumberZeroIsHandled) {
    Vorlane app;
    EXPECT_TRUE(app.Event_UnhandledException(RuntimeException(0, "quiet")));
    EXPECT_FALSE(app.Event_UnhandledException(RuntimeException(7, "loud")));
}
