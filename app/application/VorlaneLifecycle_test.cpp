/*
 * Runs the application through its Open and Close events in temporary folders and checks what was
 * started, in which order, and what reached the disk. The window layer, the menu and the hot task
 * kit write into one shared list of calls, so a single comparison covers the order across layers.
 * Preferences and library files are prepared before Event_Open, which loads both itself. What
 * Event_Close stored is read back by a second application object. Further tests call single steps,
 * such as StartupActions or NewVersionCheck, without a full start.
 */
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/ClipboardFunctions.h"
#include "common/ClipboardTestSupport.h"
#include "filters/model/cQNFilter.h"
#include "filters/script/iBasicScriptServices.h"
#include "library/LibraryDocument.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/QuitState.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using Calls = std::vector<std::string>;

// An application with every layer recording into the window layer's list.
struct Shell {
    // The hot task kit writes into the list owned by the windows member, so windows has to be
    // declared before hotTasks. The menu maker captures this, which ties a Shell to the place
    // where it was built: it must not be copied or moved.
    Shell() : hotTasks(windows.calls) {
        app.UseServices({.Reporter = &TestReporter(),
                         .Windows = &windows,
                         .MenuWindows = &windows,
                         .ShellWindows = &windows,
                         .HotTaskKit = &hotTasks,
                         .GlobalMenuMaker = [this] {
                             // Logged when the maker runs, not when it is installed, so the entry
                             // shows the moment the application asks for its menu.
                             windows.calls.push_back("NewGlobalMenu");
                             return std::make_unique<RecordingGlobalMenu>(windows.calls, true);
                         }});
    }
    // The test's folders hold no original filters, and their absence is reported.
    ScriptedDialogs reported;
    // Declared before the application, so the folders are set up first and outlive it.
    TemporaryUserFolders folders;
    InstalledVorlane app;
    RecordingMenuCommandServices windows;
    RecordingHotTasks hotTasks;
};

// The preferences file as the store wrote it, read back by a new store.
Variant storedPreference(const std::string& key) {
    // A separate application object loads the file, so the result comes from disk and not from the
    // values the tested application held. The value is returned by copy and outlives the reader.
    InstalledVorlane reader;
    reader.LoadPreferences();
    return PreferencesExt::GetPreference(key);
}

// A library file holding one replacement filter of each name.
std::string libraryOf(const std::vector<std::string>& names) {
    // Elements are numbered from zero: the names Mine and Shipped give item0 and item1. Names go
    // into the XML unescaped, so they must not contain characters such as < or &.
    std::string items;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string item = "item" + std::to_string(i);
        items += "<" + item + R"( type="replace text filter" version="1">)" +
                 R"(<category type="string" version="1">Tests</category>)" +
                 R"(<name type="string" version="1">)" + names[i] + "</name>" +
                 R"(<findstring type="string" version="1">a</findstring>)" + "</" + item + ">";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<root type="Vorlane Filters" version="1" application="Vorlane" )"
           R"(applicationversion="3"><filters type="list" version="1">)" +
           items + "</filters></root>";
}

// Keeps the order of the filters, so comparisons also check where an upgrade put the added ones.
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
    std::vector<std::string> names;
    for (const auto& filter : filters)
        names.push_back(filter->GetName());
    return names;
}

// Parses the file rather than comparing its text, so a test depends on the stored names and not on
// how the XML is laid out.
std::vector<std::string> namesIn(const std::filesystem::path& file) {
    return namesOf(LibraryDocument::Read(ReadFile(file)).Filters);
}

// The preferences a later start finds, stored by the store itself.
void storePreferences(Vorlane& app, const std::vector<std::pair<const char*, Variant>>& values) {
    // With an empty list the preferences are still saved, but FirstRun is not set, and start-up
    // then treats the run as the first.
    app.LoadPreferences();
    for (const auto& [key, value] : values)
        PreferencesExt::SetPreference(key, value);
    app.SavePreferences();
}

// Breaks off inside a tag, so it is not well-formed XML and the library has to fall back.
constexpr const char* kCorrupt = "<root><filters type=\"list\"><item0";

} // namespace

// Each case starts and closes the application once. Three things are compared: the filters in
// memory after start-up, the library file before and after shutdown, and whether the loading
// problem was reported. A first run writes the library when the shell's windows exist, an upgrade
// writes it with or without them, and neither writes over a file that could not be read.
TEST(VorlaneLifecycle, StartUpOpensTheLibraryAndWritesItOnlyForAFirstRunOrAnUpgrade) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, Variant>> preferences;
        // Empty means that no library file exists before the start, which differs from a file that
        // is there but corrupt.
        std::optional<std::string> libraryFile;
        std::optional<std::string> backup;
        bool windows;
        std::vector<std::string> loaded;
        // The names written to the library file; none when it must stay as it was.
        std::optional<std::vector<std::string>> written;
    };
    const std::vector<std::pair<const char*, Variant>> later = {{"FirstRun", false}};
    // 3.0 is below the program's 3.1, so NewVersionCheck takes its upgrade branch; FirstRun is off
    // to keep the first-run store out of the result.
    const std::vector<std::pair<const char*, Variant>> older = {{"FirstRun", false},
                                                                {"Version", 3.0}};
    const std::string mine = libraryOf({"Mine"});
    const std::string backup = libraryOf({"Backup"});
    // Original filters are present in every case, so the corrupt cases also show the order of the
    // fallbacks: with a backup the backup is loaded, without one the shipped filters are. An
    // upgrade adds Shipped behind Mine, but after a fallback it is skipped and Backup stays alone.
    const std::vector<Case> cases = {
        {"first run", {}, {}, {}, true, {"Shipped"}, {{"Shipped"}}},
        {"first run without windows", {}, {}, {}, false, {"Shipped"}, {}},
        {"first run with a library file", {}, mine, {}, true, {"Mine"}, {{"Mine"}}},
        {"first run over a corrupt library file", {}, kCorrupt, {}, true, {"Shipped"}, {}},
        {"later run", later, mine, {}, true, {"Mine"}, {}},
        {"later run over a corrupt library file", later, kCorrupt, backup, true, {"Backup"}, {}},
        {"upgrade", older, mine, {}, true, {"Mine", "Shipped"}, {{"Mine", "Shipped"}}},
        {"upgrade without windows",
         older,
         mine,
         {},
         false,
         {"Mine", "Shipped"},
         {{"Mine", "Shipped"}}},
        {"upgrade over a corrupt library file", older, kCorrupt, backup, true, {"Backup"}, {}},
    };
    for (const Case& c : cases) {
        Shell shell;
        const ScriptedDialogs dialogs;
        if (!c.windows) {
            // Both pointers are cleared because different steps ask for them: StartupActions looks
            // at Windows, while StoreFirstLibrary and the FirstRun preference depend on
            // ShellWindows.
            AppServices withoutWindows = shell.app.Services();
            withoutWindows.Windows = nullptr;
            withoutWindows.ShellWindows = nullptr;
            shell.app.UseServices(std::move(withoutWindows));
        }
        const std::filesystem::path file = shell.folders.ProductFolder() / "Vorlane Filters.xml";
        WriteFile(shell.folders.Root() / "Libraries" / "Original Filters.xml",
                  libraryOf({"Shipped"}));
        if (c.libraryFile)
            WriteFile(file, *c.libraryFile);
        if (c.backup)
            WriteFile(shell.folders.ProductFolder() / "Vorlane Filters.bak", *c.backup);
        // Has to reach the disk before Event_Open, which loads the preferences again from the
        // file.
        storePreferences(shell.app, c.preferences);
        shell.app.Event_Open();
        // Read before Event_Close, which drops the filter manager; GetFilterManager throws after
        // that.
        EXPECT_EQ(namesOf(shell.app.GetFilterManager().GetFilters()), c.loaded) << c.label;
        const std::string startedWith = ReadFile(file);
        shell.app.Event_Close();
        EXPECT_EQ(ReadFile(file), startedWith) << c.label << ": written at shutdown";
        // Three outcomes: a written file is compared by its names, an existing file that must stay
        // is compared byte for byte, and where there was no file none may have appeared.
        if (c.written)
            EXPECT_EQ(namesIn(file), *c.written) << c.label;
        else if (c.libraryFile)
            EXPECT_EQ(startedWith, *c.libraryFile) << c.label;
        else
            EXPECT_FALSE(std::filesystem::exists(file)) << c.label;
        // The fallback is the library's own: the user hears that the file could not be read.
        const bool corrupt = c.libraryFile == std::string(kCorrupt);
        // Looks for one message among all the boxes, so a case may show others. Without a library
        // file the optional compares unequal to the corrupt text, and no such message is expected.
        EXPECT_EQ(std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                              [](const ScriptedDialogs::Shown& box) {
                                  return box.message.starts_with("There was a problem loading");
                              }),
                  corrupt)
            << c.label;
    }
}

// Two starts share the same folders. The first application is closed and destroyed in its own
// block before the file is read and the second one starts.
TEST(VorlaneLifecycle, ShutdownKeepsTheRecentlyUsedNamesForTheNextStart) {
    // The test's folders hold no original filters, and their absence is reported.
    const ScriptedDialogs reported;
    TemporaryUserFolders folders;
    {
        InstalledVorlane app;
        app.UseServices({.Reporter = &TestReporter()});
        app.Event_Open();
        app.GetFilterManager().AddRecentlyUsed(std::vector<std::string>{"One", "Two"});
        app.Event_Close();
    }
    // The names are stored latest first, separated by a zero byte: "Two", the separator and "One"
    // make 3 + 1 + 3 = 7 bytes. The length is passed because a string built from the literal alone
    // would end after "Two".
    EXPECT_EQ(storedPreference("RecentlyUsedFilters"), Variant(std::string("Two\0One", 7)));
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    app.Event_Open();
    EXPECT_EQ(app.GetFilterManager().GetNamesRecentlyUsed(),
              (std::vector<std::string>{"Two", "One"}));
}

// The list pins the fixed order of Event_Open. The library opens before the scanner, otherwise the
// filter manager could not be added as the second provider. The menu is disabled around the
// introduction, and the start-up windows come after it.
TEST(VorlaneLifecycle, FirstStartBringsTheServicesUpInOrder) {
    Shell shell;
    shell.app.Event_Open();
    EXPECT_FALSE(shell.app.IsQuitting());
    EXPECT_EQ(shell.windows.calls, (Calls{
                                       // the preferences' publication starts the status-bar menu
                                       "NewGlobalMenu",
                                       "Open",
                                       // the opened library tells its waiting listeners
                                       "FiltersUpdate",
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
    // The application is asked first and the filter manager second, so built-in tasks come ahead
    // of those of the filters.
    ASSERT_EQ(shell.hotTasks.providers.size(), 2u);
    EXPECT_EQ(shell.hotTasks.providers[0], static_cast<iHotTaskProvider*>(&shell.app));
    EXPECT_EQ(shell.hotTasks.providers[1],
              static_cast<iHotTaskProvider*>(&shell.app.GetFilterManager()));
    // The script services are filled in while the library is open; the check after Event_Close
    // expects the slot empty again.
    EXPECT_TRUE(BasicScriptServices::Slot.Get());
    EXPECT_EQ(PreferencesExt::GetPreference("FirstRun"), Variant(false));
    EXPECT_EQ(PreferencesExt::GetPreference("Version"), Variant(3.1));

    shell.windows.calls.clear();
    shell.app.Event_Close();
    // The menu closes before the scanner stops, following the order of the calls in Event_Close.
    // The menu object itself is kept, as HasGlobalMenu shows below.
    EXPECT_EQ(shell.windows.calls, (Calls{"Close", "Stop"}));
    EXPECT_FALSE(shell.app.HasFilterManager());
    EXPECT_FALSE(BasicScriptServices::Slot.Get());
    EXPECT_TRUE(shell.app.HasGlobalMenu());
    EXPECT_EQ(storedPreference("FirstRun"), Variant(false));
    EXPECT_EQ(storedPreference("Version"), Variant(3.1));
}

// A false result from RunIntroduction makes Event_Open quit and return before the library is
// stored, the start-up windows open or the version is checked.
TEST(VorlaneLifecycle, QuitInTheIntroductionEndsStartUpWithNothingWritten) {
    Shell shell;
    shell.windows.introductionFinished = false;
    // Gives the library something to store, so the missing file at the end shows that the store
    // was skipped.
    WriteFile(shell.folders.Root() / "Libraries" / "Original Filters.xml", libraryOf({"Shipped"}));
    shell.app.Event_Open();
    EXPECT_TRUE(shell.app.IsQuitting());
    // Being last in the list also proves that the menu was not enabled again and no editor was
    // opened.
    EXPECT_EQ(shell.windows.calls.back(), "RunIntroduction");
    EXPECT_EQ(PreferencesExt::GetPreference("FirstRun"), Variant(true));
    EXPECT_FALSE(std::filesystem::exists(shell.folders.PreferencesFile()));
    EXPECT_FALSE(std::filesystem::exists(shell.folders.ProductFolder() / "Vorlane Filters.xml"));
    endQuitState();
}

// Without the shell's windows FirstRun still succeeds and start-up runs to its end, but the
// preference stays on because nobody saw the introduction. It must also survive Event_Close, which
// saves the preferences.
TEST(VorlaneLifecycle, WithoutWindowsTheIntroductionShowsAtTheNextStart) {
    // The test's folders hold no original filters, and their absence is reported.
    const ScriptedDialogs reported;
    TemporaryUserFolders folders;
    {
        InstalledVorlane app;
        app.UseServices({.Reporter = &TestReporter()});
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
    // Loading the preferences already left entries in the list; they are dropped so that the
    // checks see the start alone.
    shell.windows.calls.clear();
    shell.app.Event_Open();
    EXPECT_EQ(std::count(shell.windows.calls.begin(), shell.windows.calls.end(), "RunIntroduction"),
              0);
    EXPECT_EQ(shell.windows.calls.back(), "UserNewTextEditor");
}

// Calls StartupActions directly, so the list holds its windows and nothing from the rest of
// start-up. The preferences are given out of order or in part, while the expected calls follow the
// order in the code.
TEST(VorlaneLifecycle, StartupActionsOpenWhatThePreferencesAsk) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, bool>> preferences;
        Calls calls;
    };
    // SANewEditor is on by default and the others are off, so an empty list opens one editor and
    // "nothing" has to switch it off.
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
        InstalledVorlane app;
        RecordingWindowServices windows;
        app.UseServices({.Reporter = &TestReporter(), .Windows = &windows});
        app.LoadPreferences();
        for (const auto& [key, value] : c.preferences)
            PreferencesExt::SetPreference(key, value);
        app.StartupActions();
        EXPECT_EQ(windows.calls, c.calls) << c.label;
    }
}

// A stored value counts as a version when it is a double. The text "3.0" and the integer 3 are
// handled like a missing value: 3.1 is set, with no notes and no save.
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
        InstalledVorlane app;
        RecordingMenuCommandServices windows;
        // No library is opened here, so the upgrade of the filters is skipped and the older
        // version shows just the notes and the save.
        app.UseServices({.Reporter = &TestReporter(), .ShellWindows = &windows});
        app.LoadPreferences();
        PreferencesExt::SetPreference("Version", c.stored);
        app.NewVersionCheck();
        EXPECT_EQ(windows.calls, c.notes ? Calls{"ShowVersionNotes"} : Calls{}) << c.label;
        // A newer version such as 3.2 is left alone; the other cases end at 3.1.
        const Variant expected =
            c.stored.GetIf<double>() && *c.stored.GetIf<double>() > 3.1 ? c.stored : Variant(3.1);
        EXPECT_EQ(PreferencesExt::GetPreference("Version"), expected) << c.label;
        // The older branch alone saves, so the file's existence tells whether it was taken.
        EXPECT_EQ(std::filesystem::exists(folders.PreferencesFile()), c.saved) << c.label;
    }
}

// Event_Open sets the launching flag and the first new-document event uses it up. That event opens
// nothing, since start-up has chosen its own windows; the second one opens an editor.
TEST(VorlaneLifecycle, NewDocumentEventOpensNothingWhileLaunching) {
    Shell shell;
    shell.app.Event_Open();
    shell.windows.calls.clear();
    shell.app.Event_NewDocument();
    EXPECT_TRUE(shell.windows.calls.empty());
    shell.app.Event_NewDocument();
    EXPECT_EQ(shell.windows.calls, Calls{"ShowReadyEditor"});
}

// Another program's Quit with windows open is the user's Quit, which a changed document can
// cancel; the services stay up until the event loop has ended.
TEST(VorlaneLifecycle, AQuitRequestWithWindowsGoesThroughTheirQuestions) {
    Shell shell;
    shell.app.Event_Open();
    shell.windows.calls.clear();
    shell.app.QuitRequest();
    EXPECT_EQ(shell.windows.calls, Calls{"QuitProgram"});
    // QuitRequest returns right after handing over to the windows, so neither Event_Close nor Quit
    // has run and the library is still open.
    EXPECT_FALSE(shell.app.IsQuitting());
    EXPECT_TRUE(shell.app.HasFilterManager());
}

// The result says whether the error was dealt with: number 0 is taken as handled, while 7 is
// passed on.
TEST(VorlaneLifecycle, OnlyErrorNumberZeroIsHandled) {
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    EXPECT_TRUE(app.Event_UnhandledException(RuntimeException(0, "quiet")));
    EXPECT_FALSE(app.Event_UnhandledException(RuntimeException(7, "loud")));
}

// First half: the program imports "mine", another application replaces it, and leaving the program
// must not put "mine" back. Second half: the text is changed inside the program, so leaving it
// does export.
TEST(VorlaneLifecycle, DeactivationExportsOnlyACopyTheProgramChanged) {
    Shell shell;
    shell.app.LoadPreferences();
    FakeSystemClipboard clipboard;
    clipboard.text = "mine";
    shell.app.Event_Activate();
    clipboard.text = "newer, from another application";
    shell.app.Event_Deactivate();
    EXPECT_EQ(clipboard.text, "newer, from another application");
    // Imports the newer text first, so the change that follows is the one difference between the
    // two copies.
    shell.app.Event_Activate();
    ClipboardFunctions::SetClipboardText("changed", false);
    shell.app.Event_Deactivate();
    EXPECT_EQ(clipboard.text, "changed");
}
