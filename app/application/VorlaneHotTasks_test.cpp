/*
 * Checks the part of the application that supplies hot tasks, using a kit that records calls
 * instead of watching real keys. The tests set preferences, then either call GetHotTasks directly
 * and inspect the collected tasks, or drive StartupHotTasks, HotTaskRefresh and ShutdownHotTasks
 * and compare the log. The kit is installed through UseServices before the preferences are loaded,
 * and the log it writes to is declared ahead of it. One test leaves the kit out to show that each
 * entry point then does nothing.
 */
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;
using Kinds = std::vector<BuiltInHotTask>;

std::shared_ptr<cHotTrigger> triggerOnKey(int32_t key) {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(std::vector<int32_t>{key});
    return trigger;
}

} // namespace

// The expected order is that of the built-in table, not the order in which the switches are set:
// the "all on" case sets the palette first and still expects Activation first.
TEST(VorlaneHotTasks, EachSwitchThatIsOnSuppliesItsTaskInOrder) {
    struct Case {
        const char* label;
        std::vector<const char*> on;
        // Triggers set to Nil for the case; a switch that is on then fails the trigger lookup and
        // its row is skipped.
        std::vector<const char*> noTrigger;
        Kinds kinds;
    };
    const std::vector<Case> cases = {
        {"all off", {}, {}, {}},
        {"activation alone", {"HotActivation"}, {}, {BuiltInHotTask::Activation}},
        {"all on",
         {"HotGlobalPalette", "HotFilter", "HotEdit", "HotActivation"},
         {},
         {BuiltInHotTask::Activation, BuiltInHotTask::Edit, BuiltInHotTask::Filter,
          BuiltInHotTask::GlobalPalette}},
        {"a switch without trigger adds nothing",
         {"HotEdit", "HotFilter"},
         {"HotEditTrigger"},
         {BuiltInHotTask::Filter}},
        {"the last alone", {"HotGlobalPalette"}, {}, {BuiltInHotTask::GlobalPalette}},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        InstalledVorlane app;
        Calls log;
        RecordingHotTasks kit(log);
        app.UseServices({.HotTaskKit = &kit});
        app.LoadPreferences();
        for (const char* key : c.on)
            PreferencesExt::SetPreference(key, true);
        for (const char* key : c.noTrigger)
            PreferencesExt::SetPreference(key, Nil{});
        std::vector<std::shared_ptr<iHotTask>> tasks;
        // A null entry placed first shows that GetHotTasks appends and leaves what other providers
        // put in the list. With two tasks expected the size must be 3.
        tasks.push_back(nullptr);
        app.GetHotTasks(tasks);
        ASSERT_EQ(tasks.size(), c.kinds.size() + 1) << c.label;
        EXPECT_EQ(tasks[0], nullptr) << c.label;
        Kinds kinds;
        // Starts at 1 to step over the null entry, which must not be dereferenced.
        for (size_t i = 1; i < tasks.size(); ++i)
            kinds.push_back(static_cast<RecordingHotTasks::Task&>(*tasks[i]).kind);
        EXPECT_EQ(kinds, c.kinds) << c.label;
    }
}

TEST(VorlaneHotTasks, TaskHoldsACopyOfTheTrigger) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    Calls log;
    RecordingHotTasks kit(log);
    app.UseServices({.HotTaskKit = &kit});
    app.LoadPreferences();
    const auto stored = triggerOnKey(17);
    PreferencesExt::SetPreference("HotEdit", true);
    PreferencesExt::SetPreference("HotEditTrigger", stored);
    std::vector<std::shared_ptr<iHotTask>> tasks;
    app.GetHotTasks(tasks);
    ASSERT_EQ(tasks.size(), 1u);
    const auto& task = static_cast<RecordingHotTasks::Task&>(*tasks[0]);
    // Different pointers prove the clone; the key checks below prove that the clone does not share
    // its keys with the stored trigger.
    EXPECT_NE(task.trigger, stored);
    EXPECT_TRUE(tasks[0]->HotTaskTest(0, {17}));
    // An edit of the preference reaches the task only at the next refresh.
    stored->SetHotKeys(std::vector<int32_t>{18});
    EXPECT_TRUE(tasks[0]->HotTaskTest(0, {17}));
    EXPECT_FALSE(tasks[0]->HotTaskTest(0, {18}));
}

TEST(VorlaneHotTasks, WithoutHotTaskLayerThereIsNoScannerAndNoTask) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    PreferencesExt::SetPreference("HotActivation", true);
    std::vector<std::shared_ptr<iHotTask>> tasks;
    app.GetHotTasks(tasks);
    EXPECT_TRUE(tasks.empty());
    // The three calls must return quietly with no kit installed; reaching the end of the test is
    // the check.
    app.StartupHotTasks();
    app.HotTaskRefresh();
    app.ShutdownHotTasks();
}

TEST(VorlaneHotTasks, PublicationAndLibraryChangesCollectTheTasksAgain) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    Calls log;
    RecordingHotTasks kit(log);
    app.UseServices({.HotTaskKit = &kit});
    app.LoadPreferences();
    app.PublishPreferences();
    app.FiltersUpdate();
    // No scanner exists before StartupHotTasks, so a refresh has nothing to reach.
    EXPECT_TRUE(log.empty());

    app.StartupHotTasks();
    // One provider here, the application itself: no library was opened, so there is no filter
    // manager to add.
    EXPECT_EQ(log, (Calls{"NewHotTaskScanner", "SetExclusive on", "AddProvider", "Start"}));
    log.clear();
    app.PublishPreferences();
    app.FiltersUpdate();
    EXPECT_EQ(log, (Calls{"Refresh", "Refresh"}));
    log.clear();
    app.ShutdownHotTasks();
    app.HotTaskRefresh();
    // The refresh after shutdown leaves no entry, because the scanner was dropped.
    EXPECT_EQ(log, (Calls{"Stop"}));
}

TEST(VorlaneHotTasks, TheReasonHotTasksCannotWorkIsKept) {
    struct Case {
        const char* label;
        std::string reason;
    };
    const Case cases[] = {{"a desktop that can be read", ""},
                          {"no desktop", "Hot keys need an X11 desktop."}};
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        InstalledVorlane app;
        Calls log;
        RecordingHotTasks kit(log);
        kit.unavailableReason = c.reason;
        app.UseServices({.HotTaskKit = &kit});
        app.LoadPreferences();
        EXPECT_EQ(app.GetHotTasksUnavailable(), "") << c.label;
        app.StartupHotTasks();
        app.ShutdownHotTasks();
        // The reason is copied at start-up and shutdown does not clear it, so it can still be read
        // once the scanner is gone.
        EXPECT_EQ(app.GetHotTasksUnavailable(), c.reason) << c.label;
    }
}
