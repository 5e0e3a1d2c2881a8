/*
 * Checks what the filter library gets from its host, with and without library windows, and how
 * listeners move from the application's queue to an opened library. Recording windows answer with
 * fixed values that differ from the starting ones, and one string gathers the answers, so that a
 * wrong or unforwarded answer shows in a single comparison. Each case builds its own folders and
 * application, so no preference or listener carries over.
 */
#include "app/application/AppLibraryHost.h"
#include "app/application/AppTestSupport.h"

#include "app/application/Globals.h"
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iLibraryWindows.h"
#include "app/prefs/PrefsTestSupport.h"
#include "core/interfaces/iFiltersUpdate.h"
#include "library/cFilterManager.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Library windows that record each call and answer as a user who chose something would.
struct RecordingLibraryWindows : iLibraryWindows {
    void OpenFilterLibrary() override { calls.push_back("OpenFilterLibrary"); }
    bool AskToProceed(const std::string& text) override {
        calls.push_back("AskToProceed " + text);
        return true;
    }
    void ShowNotice(const std::string& text) override { calls.push_back("ShowNotice " + text); }
    void CloseNotice() override { calls.push_back("CloseNotice"); }
    void RevealFolder(const std::filesystem::path& folder) override {
        calls.push_back("RevealFolder " + folder.string());
    }
    int32_t SelectFilterType() override { return 3; }
    std::vector<std::string> SelectFilters(std::string& category, const std::string&,
                                           int32_t) override {
        // Differs from the caller's "Shown First", which proves that the category written here
        // travels back through the reference.
        category = "Shown Last";
        return {"Chosen"};
    }
    bool ConfirmFilterList(const std::string&, const std::vector<std::string>&) override {
        return true;
    }
    bool AskFilterCategory(std::string& category) override {
        category = "Entered";
        return true;
    }
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                        int32_t& response) override {
        // The list goes back whole, so the single entry passed by answers() is counted as 1, and
        // this response prints as 2.
        response = iLibraryHost::kImportReplace;
        return filters;
    }
    std::optional<std::filesystem::path> AskSaveFiltersFile(const std::string& name) override {
        return "/chosen/" + name;
    }
    std::optional<std::filesystem::path> AskOpenFiltersFile() override { return "/chosen/open"; }

    Calls calls;
};

// Counts its notices, so that a case can tell being told once from being told twice.
struct Listener : iFiltersUpdate {
    void FiltersUpdate() override { ++heard; }
    int heard = 0;
};

// The answers of every window question, written out so that a case compares them whole.
std::string answers(iLibraryHost& host) {
    // The calls that write through a reference are made before the string is put together: the
    // operands of + may be evaluated in any order, and category could otherwise be read before it
    // is set.
    std::string category = "Shown First";
    const std::vector<std::string> chosen = host.SelectFilters(category, "", 0);
    std::string entered = "Typed";
    const bool categoryOk = host.AskFilterCategory(entered);
    // Starts at a value neither case expects, so a host that leaves the response alone is caught:
    // 0 is expected without windows, 2 with them.
    int32_t response = -1;
    const size_t imported = host.ChooseImportFilters({nullptr}, response).size();
    return std::to_string(host.AskToProceed("Go?")) + " " +
           std::to_string(host.SelectFilterType()) + " " + std::to_string(chosen.size()) + " " +
           category + " " + std::to_string(host.ConfirmFilterList("Delete?", {"A"})) + " " +
           std::to_string(categoryOk) + " " + entered + " " + std::to_string(imported) + " " +
           std::to_string(response) + " " +
           host.AskSaveFiltersFile("Exported Filters.xml").value_or("none").string() + " " +
           host.AskOpenFiltersFile().value_or("none").string();
}

} // namespace

// Runs the same questions against both set-ups. Without windows a cancelled question must also
// leave the caller's text as it was, hence "Shown First" and "Typed" in the first row.
TEST(AppLibraryHost, WindowQuestionsAnswerCancelUntilTheWindowLayerIsInstalled) {
    struct Case {
        const char* label;
        bool installed;
        std::string answers;
        Calls calls;
    };
    // The answers read in the order answers() joins them, with true as 1 and false as 0. In the
    // second row "1 3 1 Shown Last" means proceed, filter type 3, one filter chosen, and the
    // category that was written back.
    const std::vector<Case> cases = {
        {"no window layer", false, "0 -1 0 Shown First 0 0 Typed 0 0 none none", {}},
        {"window layer",
         true,
         "1 3 1 Shown Last 1 1 Entered 1 2 /chosen/Exported Filters.xml /chosen/open",
         {"AskToProceed Go?", "ShowNotice Loading", "CloseNotice", "RevealFolder "}},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        Vorlane app;
        app.UseServices({.Reporter = &TestReporter()});
        app.LoadPreferences();
        RecordingLibraryWindows windows;
        // The reporter is named again because a field left out of the braces takes its default
        // value.
        if (c.installed)
            app.UseServices({.Reporter = &TestReporter(), .LibraryWindows = &windows});
        AppLibraryHost host(app);
        EXPECT_EQ(answers(host), c.answers) << c.label;
        host.ShowNotice("Loading");
        host.CloseNotice();
        host.RevealPreferencesFolder();
        Globals::OpenFilterLibrary();
        // The product folder is temporary and known only now, so its path completes the last
        // entry, "RevealFolder ". This has to come before the push, after which back() would be
        // another entry.
        Calls expected = c.calls;
        if (c.installed) {
            expected.back() += folders.ProductFolder().string();
            expected.push_back("OpenFilterLibrary");
        }
        EXPECT_EQ(windows.calls, expected) << c.label;
    }
}

// Covers the answers that need no window: preferences, the listener queue and messages.
TEST(AppLibraryHost, AnswersFromTheApplicationAndItsPreferences) {
    TemporaryUserFolders folders;
    Vorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    app.LoadPreferences();
    AppLibraryHost host(app);
    EXPECT_EQ(host.GetPreference("FirstRun"), Variant(true));
    EXPECT_EQ(host.GetPreference("No Such Key"), Variant());
    host.SetPreference("RecentlyUsedFilters", std::string("A"));
    // Read back by another route, which shows that the host writes to the application's own store
    // and not to a copy.
    EXPECT_EQ(PreferencesExt::GetPreference("RecentlyUsedFilters"), Variant(std::string("A")));
    EXPECT_EQ(host.LocatePreferencesFolder(), folders.ProductFolder());

    Listener listener;
    app.RegisterFiltersUpdate(&listener);
    // No library has been opened here, so the listener is still waiting in the queue.
    EXPECT_EQ(host.GetFiltersUpdateQueue(), std::vector<iFiltersUpdate*>{&listener});
    host.ClearFiltersUpdateQueue();
    EXPECT_TRUE(app.GetFiltersUpdateQueue().empty());

    const ScriptedDialogs dialogs;
    host.ShowMessage("Plain");
    host.ReportError("Context", 7, "Detail");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "Plain");
    EXPECT_EQ(dialogs.shown[1].message, "Context\n7\nDetail");
}

// Follows one listener that registers before there is a library to listen to.
TEST(AppLibraryHost, TheOpeningLibraryTakesTheWaitingListeners) {
    TemporaryUserFolders folders;
    Vorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    Listener listener;
    app.RegisterFiltersUpdate(&listener);
    app.OpenFilterServices();
    // Opening the library tells the waiting listener once, and the queue is then empty, so it is
    // not told again from there.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(app.GetFiltersUpdateQueue().empty());
    // Even an empty addition notifies. The count going from 1 to 2 shows that the library now
    // knows the listener itself.
    app.GetFilterManager().AddFilters({});
    EXPECT_EQ(listener.heard, 2);
    // The listener is declared after the application and so destroyed before it; it is taken off
    // first, so that no pointer to it is left behind.
    app.UnregisterFiltersUpdate(&listener);
}
