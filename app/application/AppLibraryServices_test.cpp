/*
 * Checks how the application serves the filter library. Questions that need a window go to the
 * installed library window services, or to NoLibraryDialogs when there are none, while
 * preferences, waiting listeners and messages are answered by the application itself. The first
 * test runs the same questions with and without a window layer and compares the joined answers and
 * the recorded calls. The others follow values and listeners through the host, or through the
 * opening library, into the application's own state.
 */
#include "app/application/AppLibraryServices.h"
#include "app/application/AppTestSupport.h"

#include "app/application/Globals.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/application/iLibraryWindowServices.h"
#include "app/prefs/PrefsTestSupport.h"
#include "core/interfaces/iFiltersUpdate.h"
#include "library/cFilterManager.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Counts notifications, so a test can tell one update from two as well as from none.
struct Listener : iFiltersUpdate {
    void FiltersUpdate() override { ++heard; }
    int heard = 0;
};

// The answers of every window question, written out so that a case compares them whole.
std::string answers(iLibraryDialogs& host) {
    // The starting texts differ from those the recording services write ("Shown Last", "Entered"),
    // so the result shows whether an argument was changed or left alone.
    std::string category = "Shown First";
    const std::vector<std::string> chosen = host.SelectFilters(category, "", 0);
    std::string entered = "Typed";
    const bool categoryOk = host.AskFilterCategory(entered);
    // Both implementations overwrite this: the expected strings hold 0 without windows and 2 with
    // them, never -1.
    int32_t response = -1;
    const size_t imported = host.ChooseImportFilters({nullptr}, response).size();
    // The three calls that write category, entered and response are made above because the
    // operands of + have no fixed order of evaluation, and those variables must be written before
    // they are read here.
    return std::to_string(host.AskToProceed("Go?")) + " " +
           std::to_string(host.SelectFilterType()) + " " + std::to_string(chosen.size()) + " " +
           category + " " + std::to_string(host.ConfirmFilterList("Delete?", {"A"})) + " " +
           std::to_string(categoryOk) + " " + entered + " " + std::to_string(imported) + " " +
           std::to_string(response) + " " +
           host.AskSaveFiltersFile("Exported Filters.xml").value_or("none").string() + " " +
           host.AskOpenFiltersFile().value_or("none").string();
}

} // namespace

TEST(AppLibraryServices, WindowQuestionsAnswerCancelUntilTheWindowLayerIsInstalled) {
    struct Case {
        const char* label;
        bool installed;
        std::string answers;
        Calls calls;
    };
    // Read in the order answers() joins them, "1 3 1 Shown Last 1 1 Entered 1 2" means: proceed,
    // filter type 3, one filter chosen, category rewritten, list confirmed, category accepted, its
    // text rewritten, one filter to import, response 2. The two paths follow.
    const std::vector<Case> cases = {
        {"no window layer", false, "0 -1 0 Shown First 0 0 Typed 0 0 none none", {}},
        {"window layer",
         true,
         "1 3 1 Shown Last 1 1 Entered 1 2 /chosen/Exported Filters.xml /chosen/open",
         {"AskToProceed Go?", "ShowNotice Loading", "CloseNotice", "RevealFolder "}},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        InstalledVorlane app;
        app.UseServices({.Reporter = &TestReporter()});
        app.LoadPreferences();
        RecordingLibraryWindowServices windows;
        if (c.installed)
            app.UseServices({.Reporter = &TestReporter(), .LibraryWindows = &windows});
        AppLibraryServices host(*app.GetPreferences(), app.GetFiltersUpdateQueue(), app.Services());
        EXPECT_EQ(host.GetDialogs(), c.installed ? &windows : nullptr) << c.label;
        // What the library asks in a run without windows.
        NoLibraryDialogs none;
        iLibraryDialogs& dialogs = host.GetDialogs() ? *host.GetDialogs() : none;
        EXPECT_EQ(answers(dialogs), c.answers) << c.label;
        dialogs.ShowNotice("Loading");
        dialogs.CloseNotice();
        host.RevealPreferencesFolder();
        // Goes through the installed application instead of the host, yet must arrive at the same
        // window services.
        Globals::OpenFilterLibrary();
        Calls expected = c.calls;
        // The folder is known only at run time, so its path is appended to "RevealFolder ", which
        // must stay the last call listed in the case. Without a window layer the list is empty and
        // back() would be undefined.
        if (c.installed) {
            expected.back() += folders.ProductFolder().string();
            expected.push_back("OpenFilterLibrary");
        }
        EXPECT_EQ(windows.calls, expected) << c.label;
    }
}

TEST(AppLibraryServices, AnswersFromTheApplicationAndItsPreferences) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    app.LoadPreferences();
    AppLibraryServices host(*app.GetPreferences(), app.GetFiltersUpdateQueue(), app.Services());
    EXPECT_EQ(host.GetPreference("FirstRun"), Variant(true));
    // An unknown key yields an empty Variant, not an error.
    EXPECT_EQ(host.GetPreference("No Such Key"), Variant());
    host.SetPreference("RecentlyUsedFilters", std::string("A"));
    // Reading through PreferencesExt proves that the host wrote to the application's store and not
    // to a copy.
    EXPECT_EQ(PreferencesExt::GetPreference("RecentlyUsedFilters"), Variant(std::string("A")));
    EXPECT_EQ(host.LocatePreferencesFolder(), folders.ProductFolder());

    Listener listener;
    app.RegisterFiltersUpdate(&listener);
    EXPECT_EQ(host.GetFiltersUpdateQueue(), std::vector<iFiltersUpdate*>{&listener});
    host.ClearFiltersUpdateQueue();
    // The host empties the application's own queue, so the listener is gone for both.
    EXPECT_TRUE(app.GetFiltersUpdateQueue().empty());

    const ScriptedDialogs dialogs;
    host.ShowMessage("Plain");
    host.ReportError("Context", 7, "Detail");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "Plain");
    // The code 7 does not appear in the text; only context and detail are joined, by a line break.
    EXPECT_EQ(dialogs.shown[1].message, "Context\nDetail");
}

TEST(AppLibraryServices, TheOpeningLibraryTakesTheWaitingListeners) {
    // The test's folders hold no original filters, and their absence is reported.
    const ScriptedDialogs reported;
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    Listener listener;
    app.RegisterFiltersUpdate(&listener);
    app.OpenFilterServices();
    // Opening the services notifies the waiting listener once and empties the queue.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(app.GetFiltersUpdateQueue().empty());
    // Even an empty addition notifies. The second count shows that the listener now belongs to the
    // library, since the queue it came from is already empty.
    app.GetFilterManager().AddFilters({});
    EXPECT_EQ(listener.heard, 2);
    // The listener is declared after app and so destroyed before it; unregistering here keeps a
    // pointer to it from outliving it.
    app.UnregisterFiltersUpdate(&listener);
}
