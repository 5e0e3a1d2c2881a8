/*
 * Checks the application's services for BASIC scripts in two ways: through the global slot, which
 * is filled when the filter services open and emptied when the application closes, and on an
 * object built directly over a library. The second test uses one host before and after dialogs are
 * installed, to show that it follows the application's services as they change.
 */
#include "app/application/AppScriptServices.h"
#include "app/application/AppTestSupport.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/iScriptDialogs.h"
#include "app/prefs/PrefsTestSupport.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Writes the title before the message, unlike the argument order, so the recorded texts read
// "ShowMessage Filter: hello".
struct Dialogs : iScriptDialogs {
    void ShowMessage(const std::string& message, const std::string& title) override {
        calls.push_back("ShowMessage " + title + ": " + message);
    }
    std::string AskInput(const std::string& prompt, const std::string& title) override {
        calls.push_back("AskInput " + title + ": " + prompt);
        return "typed";
    }
    bool AskOpenUrl(const std::string& message, const std::string& url) override {
        calls.push_back("AskOpenUrl " + message + " " + url);
        return true;
    }
    void OpenUrl(const std::string& url) override { calls.push_back("OpenUrl " + url); }
    std::vector<std::string> calls;
};

} // namespace

TEST(AppScriptServices, InstalledWithTheFilterServicesAndRemovedAtClose) {
    // The test's folders hold no original filters, and their absence is reported.
    const ScriptedDialogs reported;
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    EXPECT_FALSE(BasicScriptServices::Slot.Get());
    app.OpenFilterServices();
    iBasicScriptServices* host = BasicScriptServices::Slot.Get();
    // The pointer is used right below, so a missing host must end the test here.
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetPreference("ShiftText"), Variant("\t"));
    EXPECT_TRUE(host->GetPreference("No Such Key").IsNil());
    host->FilterUsed("Some Filter");
    // The name is listed although no filter called that was added to the library.
    EXPECT_EQ(app.GetFilterManager().GetNamesRecentlyUsed(),
              std::vector<std::string>{"Some Filter"});
    app.Event_Close();
    // Closing empties the slot while the application object still exists; it does not wait for the
    // destructor.
    EXPECT_FALSE(BasicScriptServices::Slot.Get());
}

TEST(AppScriptServices, WithoutDialogsNothingIsShownAndQuestionsAreCancelled) {
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    // A library of the test's own is enough here, so the filter services are never opened and no
    // preferences are loaded.
    cFilterManager library;
    AppScriptServices host(library, app.Services());
    host.ShowMessage("hello", "Filter");
    EXPECT_EQ(host.AskInput("name?", "Filter"), "");
    EXPECT_FALSE(host.AskOpenUrl("Open it?", "https://example.org/"));
    host.OpenUrl("https://example.org/");
    host.FilterUsed("Some Filter");
    // With no preferences loaded, a read throws. That differs from an unknown key in an open
    // application, which gives nil.
    EXPECT_THROW(host.GetPreference("ShiftText"), RuntimeException);

    Dialogs dialogs;
    // The same host now reaches the dialogs, because it holds a reference to the services and not
    // their earlier content.
    app.UseServices({.Reporter = &TestReporter(), .ScriptDialogs = &dialogs});
    host.ShowMessage("hello", "Filter");
    EXPECT_EQ(host.AskInput("name?", "Filter"), "typed");
    EXPECT_TRUE(host.AskOpenUrl("Open it?", "https://example.org/"));
    host.OpenUrl("https://example.org/");
    EXPECT_EQ(dialogs.calls,
              (std::vector<std::string>{"ShowMessage Filter: hello", "AskInput Filter: name?",
                                        "AskOpenUrl Open it? https://example.org/",
                                        "OpenUrl https://example.org/"}));
}
