/*
 * Checks how the status-bar menu follows "ShowGlobalMenu", using recording menus that write each
 * call into a log. MenuApp wires such a menu into an application, and its Show stores the
 * preference and publishes it as the program would. The tests clear the log, take a step and
 * compare the calls, which also shows whether a menu was reused or made anew.
 */
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "library/cFilterManager.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// An application whose status-bar menus record into log and open as opens says.
struct MenuApp {
    MenuApp() {
        // The services must be handed over before LoadPreferences, because loading publishes the
        // preferences and the menu is made and opened then. The maker captures this, so a MenuApp
        // has to stay where it was built.
        app.UseServices({.Reporter = &TestReporter(), .GlobalMenuMaker = [this] {
                             log.push_back("NewGlobalMenu");
                             auto menu = std::make_unique<RecordingGlobalMenu>(log, opens);
                             // The application owns the menu; made only borrows it and is not
                             // cleared when the application drops the menu.
                             made = menu.get();
                             return menu;
                         }});
        app.LoadPreferences();
    }
    void Show(bool show) {
        PreferencesExt::SetPreference("ShowGlobalMenu", show);
        app.PublishPreferences();
    }
    bool Listening() const {
        // This looks in the waiting queue, so it tells the truth only until the filter manager
        // opens and takes the listeners over.
        const auto& queue = const_cast<InstalledVorlane&>(app).GetFiltersUpdateQueue();
        return std::find(queue.begin(), queue.end(), made) != queue.end();
    }
    // The test's folders hold no original filters, and their absence is reported.
    ScriptedDialogs reported;
    // Declared before app, so the folders are set up before the application and outlive it.
    TemporaryUserFolders folders;
    InstalledVorlane app;
    Calls log;
    bool opens = true;
    RecordingGlobalMenu* made = nullptr;
};

} // namespace

TEST(VorlaneGlobalMenu, FollowsThePreferenceAndKeepsTheClosedMenu) {
    MenuApp shell;
    EXPECT_EQ(shell.log, (Calls{"NewGlobalMenu", "Open"}));
    EXPECT_TRUE(shell.Listening());
    RecordingGlobalMenu* first = shell.made;

    struct Step {
        bool show;
        Calls calls;
        bool listening;
    };
    // Each step starts from the state the one before it left: the open menu is rebuilt, closed,
    // left closed, then opened again.
    const std::vector<Step> steps = {
        {true, {"Reset"}, true},
        {false, {"Close"}, false},
        {false, {}, false},
        {true, {"Open"}, true},
    };
    for (const Step& step : steps) {
        shell.log.clear();
        shell.Show(step.show);
        EXPECT_EQ(shell.log, step.calls) << step.show;
        EXPECT_EQ(shell.Listening(), step.listening) << step.show;
        EXPECT_TRUE(shell.app.HasGlobalMenu());
        // The same address each time shows that the closed menu was kept and not replaced.
        EXPECT_EQ(shell.made, first);
    }
}

TEST(VorlaneGlobalMenu, MenuThatCannotOpenIsDroppedAndTriedAgain) {
    MenuApp shell;
    shell.app.ShutdownGlobalMenu();
    // This flag is read when a menu is made, so it affects later ones; the menu that already
    // exists needs its own flag changed too.
    shell.opens = false;
    shell.made->opens = false;
    shell.log.clear();
    // A new menu is made only when there is none: the closed one is opened again.
    shell.Show(true);
    EXPECT_EQ(shell.log, (Calls{"Open"}));
    EXPECT_FALSE(shell.app.HasGlobalMenu());
    shell.log.clear();
    // The failed menu was dropped, so this publication has to make a new one before it can try
    // Open.
    shell.Show(true);
    EXPECT_EQ(shell.log, (Calls{"NewGlobalMenu", "Open"}));
    EXPECT_FALSE(shell.app.HasGlobalMenu());
    EXPECT_FALSE(shell.Listening());
}

TEST(VorlaneGlobalMenu, HiddenFromTheStartTheMenuIsMadeButNotOpened) {
    MenuApp shell;
    // The menu opened during construction, so it is closed by hand here; publishing a hidden menu
    // then finds nothing to do.
    shell.app.ShutdownGlobalMenu();
    shell.log.clear();
    shell.Show(false);
    EXPECT_TRUE(shell.log.empty());
    shell.app.EnableGlobalMenu(false);
    EXPECT_EQ(shell.log, (Calls{"EnableGlobalMenu off"}));
    EXPECT_TRUE(shell.app.IsGlobalMenuEnabled());
}

TEST(VorlaneGlobalMenu, WithoutMenuNothingHappens) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    // With no GlobalMenuMaker the menu pointer stays null, and each of the calls below has to
    // accept that.
    app.UseServices({.Reporter = &TestReporter()});
    app.LoadPreferences();
    app.ShutdownGlobalMenu();
    app.EnableGlobalMenu(true);
    app.RefreshGlobalMenu();
    app.StartupGlobalMenu();
    EXPECT_FALSE(app.HasGlobalMenu());
}

TEST(VorlaneGlobalMenu, OpenMenuHearsOfLibraryChanges) {
    MenuApp shell;
    // This opens the filter manager, so closing and reopening the menu below unregisters and
    // registers it with the manager itself, not with the queue.
    shell.app.OpenFilterServices();
    shell.log.clear();
    shell.Show(false);
    shell.Show(true);
    EXPECT_EQ(shell.log, (Calls{"Close", "Open"}));
    shell.log.clear();
    // Even an empty addition notifies the listeners, and the single record shows that the reopened
    // menu hears of it once.
    shell.app.GetFilterManager().AddFilters({});
    EXPECT_EQ(shell.log, (Calls{"FiltersUpdate"}));
}
