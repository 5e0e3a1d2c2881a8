/*
 * Drives the scanner by hand on a fake desktop: a test sets the held keys and the corner, calls
 * Event_Action for one scan and compares the log of task runs. Bench ties the scanner to scripted
 * dialogs, a recorder for the front application and a provider that makes tasks from recipes.
 * Recipes count only when the scanner collects, so they are set before Start or followed by a
 * Refresh. Hooks on a made task let a test act or look around in the middle of a run.
 */
#include "ui/hottasks/cHotTaskScanner.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "common/KeyNames.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/hottasks/HotTaskTestSupport.h"
#include "ui/hottasks/cReleaseKeys.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// The scanner with its state in view.
struct Scanner : cHotTaskScanner {
    using cHotTaskScanner::cHotTaskScanner;
    using cHotTaskScanner::TaskList;
    // The timer is private to the scanner, but it is also its QObject child, so findChild reaches
    // it.
    bool TimerActive() { return findChild<QTimer*>() ? findChild<QTimer*>()->isActive() : false; }
};

// A scanner on a fake desktop under an application object, with one provider of tasks.
struct Bench {
    // Declaration order matters: front is built before the scanner that refers to it and log
    // before the provider that is given it. The desktop outlives the scanner, whose destructor may
    // still give keys back.
    Bench() : scanner(front), provider(log) {
        // An X11 session, as the desktop pretends: nothing to tell about Wayland.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XDG_SESSION_TYPE");
        // The scanner is not started yet, so this only remembers the provider and asks it for
        // nothing.
        scanner.AddProvider(&provider);
        app.UseServices({.Reporter = &TestReporter()});
    }
    InstalledVorlane app;
    ScriptedDialogs dialogs;
    FakeDesktop desktop;
    RecordingFront front;
    Scanner scanner;
    Log log;
    CountingProvider provider;
};

} // namespace

TEST(cHotTaskScanner, FiresOncePerGesture) {
    struct Reading {
        Keys keys;
        int32_t corner;
        Log runs; // every run so far
    };
    struct Case {
        const char* label;
        std::shared_ptr<cHotTrigger> trigger;
        std::vector<Reading> readings;
    };
    const Log one{"task"};
    const Log two{"task", "task"};
    // In the first case {17, 55} runs at the second scan, is spent while held, and runs again
    // after a scan that read {17} alone. Keys must match exactly, so a further 56 ends the gesture
    // as a release would. A corner trigger ignores keys: 17 pressed in corner 1 changes nothing,
    // while a visit to corner 2 lets it fire again.
    const std::vector<Case> cases = {
        {"keys held fire once, again only after a release",
         keyTrigger({17, 55}),
         {{{17}, 0, {}},
          {{17, 55}, 0, one},
          {{17, 55}, 0, one},
          {{17, 55}, 0, one},
          {{17}, 0, one},
          {{17, 55}, 0, two}}},
        {"a further key is a release",
         keyTrigger({17, 55}),
         {{{17, 55}, 0, one}, {{17, 55, 56}, 0, one}, {{17, 55}, 0, two}}},
        {"a resting corner fires once",
         topLeftTrigger(),
         {{{}, 1, one}, {{}, 1, one}, {{17}, 1, one}, {{}, 2, one}, {{}, 1, two}}},
        {"nothing held fires nothing", keyTrigger({17}), {{{}, 0, {}}, {{}, 1, {}}}},
    };
    for (const Case& c : cases) {
        // A new bench for each case, so that no satisfied trigger carries over to the next.
        Bench bench;
        bench.provider.recipes = {{"task", c.trigger}};
        bench.scanner.Start();
        for (const Reading& reading : c.readings) {
            bench.desktop.keys = reading.keys;
            bench.desktop.PointTo(reading.corner);
            bench.scanner.Event_Action();
            EXPECT_EQ(bench.log, reading.runs) << c.label;
        }
    }
}

TEST(cHotTaskScanner, OneReadingPerScanAndNoneWithoutTasks) {
    Bench bench;
    bench.provider.recipes = {{"a", keyTrigger({1})}, {"b", keyTrigger({2})}};
    bench.scanner.Start();
    EXPECT_TRUE(bench.scanner.TimerActive());
    bench.scanner.Event_Action();
    // Two tasks were tested, yet the keys and the pointer were read once each, because the scan
    // reads before it goes through the list.
    EXPECT_EQ(bench.desktop.keyReadings, 1);
    EXPECT_EQ(bench.desktop.pointerReadings, 1);

    bench.provider.recipes.clear();
    // The refresh itself stops the timer, as an empty list leaves nothing to watch. The scan
    // called by hand below returns before reading, so both counts stay at 1.
    bench.scanner.Refresh();
    EXPECT_FALSE(bench.scanner.TimerActive());
    EXPECT_FALSE(bench.scanner.IsWatching());
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.desktop.keyReadings, 1);
    EXPECT_EQ(bench.desktop.pointerReadings, 1);
}

TEST(cHotTaskScanner, WatchesOnlyWhileStartedWithATask) {
    Bench bench;
    bench.provider.recipes = {{"a", keyTrigger({1})}};
    EXPECT_FALSE(bench.scanner.TimerActive());
    EXPECT_EQ(bench.provider.calls, 0) << "no refresh before Start";
    bench.scanner.Start();
    EXPECT_TRUE(bench.scanner.IsWatching());
    EXPECT_TRUE(bench.scanner.UnavailableReason().empty());
    bench.scanner.Stop();
    EXPECT_FALSE(bench.scanner.TimerActive());
    bench.scanner.Refresh();
    // One call comes from Start and one from this refresh; Stop asks no provider.
    EXPECT_EQ(bench.provider.calls, 2);
    EXPECT_EQ(bench.scanner.TaskList.size(), 1u);
    EXPECT_FALSE(bench.scanner.TimerActive()) << "a refresh after Stop does not watch";
}

TEST(cHotTaskScanner, ProvidersInOrderEachOnce) {
    Bench bench;
    CountingProvider second(bench.log);
    second.recipes = {{"second", keyTrigger({9})}};
    bench.provider.recipes = {{"first a", keyTrigger({9})}, {"first b", keyTrigger({9})}};
    bench.scanner.Start();
    // Added after the start, so the provider is asked at once. The count is taken only after that,
    // and the second add must leave it as it is.
    bench.scanner.AddProvider(&second);
    const int calls = second.calls;
    bench.scanner.AddProvider(&second);
    EXPECT_EQ(second.calls, calls) << "a provider added twice is asked once";
    // Equal triggers are not merged: two tasks of the first provider and one of the second make
    // three entries.
    ASSERT_EQ(bench.scanner.TaskList.size(), 3u);

    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    // One scan runs all three, by provider first and then in the order in which each provider gave
    // its tasks.
    EXPECT_EQ(bench.log, (Log{"first a", "first b", "second"}));

    bench.scanner.RemoveProvider(&bench.provider);
    EXPECT_EQ(bench.scanner.TaskList.size(), 1u);
}

TEST(cHotTaskScanner, ExclusiveRunsOneTaskPerScan) {
    Bench bench;
    bench.provider.recipes = {{"built-in", keyTrigger({9})}, {"filter", keyTrigger({9})}};
    bench.scanner.SetExclusive(true);
    EXPECT_TRUE(bench.scanner.GetExclusive());
    bench.scanner.Start();
    bench.desktop.keys = {9};
    // The first scan runs the first task and drops the mark of the second, whose trigger still
    // counts as satisfied. The key stays down for two more scans, and neither task runs in them.
    for (int scan = 0; scan < 3; ++scan)
        bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"built-in"}));
    bench.desktop.keys = {};
    // A scan without keys makes both triggers unsatisfied; at the next press the first in the list
    // wins again.
    bench.scanner.Event_Action();
    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"built-in", "built-in"}));
}

TEST(cHotTaskScanner, BackgroundOnlyTaskWaitsForTheProgramToLeaveTheFront) {
    Bench bench;
    // The flags after the trigger are, in order, whether the task waits for the release of the
    // keys and whether it runs only in the background.
    bench.provider.recipes = {{"background", keyTrigger({9}), false, true}};
    bench.scanner.Start();
    bench.app.SetForeground(true);
    bench.desktop.keys = {9};
    // The task is skipped but its gesture is spent. Without the empty scan that follows, it would
    // not run after the program leaves the front with 9 still held.
    bench.scanner.Event_Action();
    EXPECT_TRUE(bench.log.empty());
    bench.desktop.keys = {};
    bench.scanner.Event_Action();
    bench.app.SetForeground(false);
    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"background"}));
}

TEST(cHotTaskScanner, ATaskThatRaisesIsReportedOnceAndScanningGoesOn) {
    Bench bench;
    // The last flag makes the task raise when it runs.
    bench.provider.recipes = {{"broken", keyTrigger({9}), false, false, true},
                              {"sound", keyTrigger({8})}};
    bench.scanner.Start();
    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    // The key is still held, so the task is not due again and the error is not shown a second
    // time.
    bench.scanner.Event_Action();
    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_EQ(bench.dialogs.shown[0].message,
              "The hot task could not be completed due to an error.\nbroken failed");
    // The exception left run before it could restart the timer, so this checks the restart at the
    // end of Event_Action.
    EXPECT_TRUE(bench.scanner.TimerActive());
    bench.desktop.keys = {8};
    bench.scanner.Event_Action();
    // The failing task is in the log too, since it notes its run before it raises.
    EXPECT_EQ(bench.log, (Log{"broken", "sound"}));
    EXPECT_EQ(bench.dialogs.shown.size(), 1u);
}

TEST(cHotTaskScanner, TheTimerRestsWhileATaskRuns) {
    Bench bench;
    bench.provider.recipes = {{"task", keyTrigger({9})}};
    bench.scanner.Start();
    // Starts as true so that the check below passes only if the hook has really run.
    bool activeDuringRun = true;
    bench.desktop.keys = {9};
    // The task exists only once Start has collected it, so the hook is set after the start.
    bench.provider.made[0]->during = [&] { activeDuringRun = bench.scanner.TimerActive(); };
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"task"}));
    EXPECT_FALSE(activeDuringRun);
    EXPECT_TRUE(bench.scanner.TimerActive());
}

TEST(cHotTaskScanner, AStopWhileATaskRunsHolds) {
    Bench bench;
    bench.provider.recipes = {{"task", keyTrigger({9})}};
    bench.scanner.Start();
    // The end of run and the end of Event_Action both call updateTimer after this; neither may
    // start the timer again.
    bench.provider.made[0]->during = [&] { bench.scanner.Stop(); };
    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"task"}));
    EXPECT_FALSE(bench.scanner.TimerActive());
}

TEST(cHotTaskScanner, ARefreshKeepsTheStateOfAnUnchangedTrigger) {
    Bench bench;
    bench.provider.recipes = {{"kept", keyTrigger({9})}, {"changed", keyTrigger({9})}};
    bench.scanner.Start();
    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"kept", "changed"}));
    // Still held: the unchanged trigger stays spent; a trigger that is new fires at once.
    bench.provider.recipes[1].trigger = keyTrigger({9, 10});
    // The task named kept takes over the state of an old {9}. No old trigger has {9, 10}, so the
    // other task begins unsatisfied.
    bench.scanner.Refresh();
    bench.desktop.keys = {9, 10};
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"kept", "changed", "changed"}));
    // With 9 and 10 down, the trigger on {9} did not match, so it was reset and fires in this
    // scan. The refresh after it carries the new state, and the last scan adds no run.
    bench.desktop.keys = {9};
    bench.scanner.Event_Action();
    bench.scanner.Refresh();
    bench.scanner.Event_Action();
    EXPECT_EQ(bench.log, (Log{"kept", "changed", "changed", "kept"}));
}

TEST(cHotTaskScanner, ARefreshWhileATaskRuns) {
    struct Case {
        const char* label;
        bool exclusive;
        Log runs;
    };
    const Case cases[] = {
        {"exclusive: the scan ends after the task", true, {"first"}},
        {"otherwise the scan goes on in the rebuilt list", false, {"first", "second"}},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.provider.recipes = {{"first", keyTrigger({9})}, {"second", keyTrigger({9})}};
        bench.scanner.SetExclusive(c.exclusive);
        bench.scanner.Start();
        // The list is replaced in the middle of the scan, with the second task's mark carried
        // over. An exclusive scan then drops that mark; otherwise the scan meets it at index 1 and
        // runs the task.
        bench.provider.made[0]->during = [&] { bench.scanner.Refresh(); };
        bench.desktop.keys = {9};
        bench.scanner.Event_Action();
        EXPECT_EQ(bench.log, c.runs) << c.label;
        EXPECT_EQ(bench.scanner.TaskList.size(), 2u) << c.label;
        // The rebuilt list kept the state: the held keys fire nothing more.
        bench.scanner.Event_Action();
        EXPECT_EQ(bench.log, c.runs) << c.label;
        EXPECT_TRUE(bench.scanner.TimerActive()) << c.label;
    }
}

TEST(cHotTaskScanner, TheKeysAreReleasedBeforeATaskThatAsks) {
    struct Case {
        const char* label;
        bool releaseKeys;
        Log calls;
    };
    const Case cases[] = {
        {"the window waits for the release", true, {"RecordFront", "RestoreFront"}},
        {"no window for the palette", false, {}},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.provider.recipes = {{"task", keyTrigger({9}), c.releaseKeys}};
        bench.scanner.Start();
        bool windowShown = false;
        // Looks at the windows from inside the task, the moment by which the one for releasing the
        // keys has to be closed.
        bench.provider.made[0]->during = [&] {
            windowShown = false;
            for (QWidget* window : QApplication::topLevelWidgets())
                windowShown |= qobject_cast<cReleaseKeys*>(window) && window->isVisible();
        };
        // The scan's reading, the check before the task, two reads of the window, then none.
        bench.desktop.script = {{9}, {9}, {9}, {9}};
        bench.desktop.keys = {};
        bench.scanner.Event_Action();
        EXPECT_EQ(bench.log, (Log{"task"})) << c.label;
        // The two calls come from the window, so a task that does not ask for the release leaves
        // the front application's recorder empty.
        EXPECT_EQ(bench.front.calls, c.calls) << c.label;
        EXPECT_FALSE(windowShown) << c.label << ": the window is closed before the task runs";
    }
}

TEST(cHotTaskScanner, WithoutADisplayHotTasksAreUnavailable) {
    // Removed before the application object is built, and no fake desktop takes its place, so the
    // desktop layer has nothing to work with.
    unsetenv("DISPLAY");
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    ScriptedDialogs dialogs;
    RecordingFront front;
    Scanner scanner(front);
    Log log;
    CountingProvider provider(log);
    scanner.AddProvider(&provider);
    EXPECT_FALSE(scanner.UnavailableReason().empty());
    scanner.Start();
    // With an empty list updateTimer stops short of the desktop check, which is what would tell
    // the user.
    EXPECT_TRUE(dialogs.shown.empty()) << "no task, nothing to tell";
    provider.recipes = {{"task", keyTrigger({9})}};
    scanner.Refresh();
    // A second refresh reaches the same desktop check again and must stay silent.
    scanner.Refresh();
    EXPECT_FALSE(scanner.IsWatching());
    EXPECT_FALSE(scanner.TimerActive());
    EXPECT_EQ(dialogs.shown.size(), 1u) << "told once";
}

TEST(cHotTaskScanner, TakesTheKeysOfItsTasksWhileStartedAndTellsOnceOfAKeyHeldElsewhere) {
    // The message checked below spells the combination out, so the key names have to be there
    // first.
    Universals::InitializeKeyNames();
    Bench bench;
    const KeyCombination ctrlAltH{4, 55, 58};
    const KeyCombination ctrlQ{12, 55};
    auto keysInCorner = keyTrigger({9, 55});
    keysInCorner->SetRequireBoth(true);
    keysInCorner->SetTopLeft(true);
    bench.desktop.heldElsewhere = {ctrlQ};
    bench.provider.recipes = {{"keys", keyTrigger(ctrlAltH)},
                              {"twin", keyTrigger(ctrlAltH)},
                              {"corner", topLeftTrigger()},
                              {"keys in a corner", keysInCorner},
                              {"held elsewhere", keyTrigger(ctrlQ)}};
    bench.scanner.Refresh();
    // Here and below, the text after the check names the failure it would report, not the expected
    // result.
    EXPECT_TRUE(bench.desktop.grabbed.empty()) << "taken before the start";
    bench.scanner.Start();
    // One combination is left of five recipes: the twin is asked for once, the corner has no keys,
    // keys that need a corner are not taken, and the last is held elsewhere.
    EXPECT_EQ(bench.desktop.grabbed, std::vector<KeyCombination>{ctrlAltH});
    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_NE(bench.dialogs.shown[0].message.find("hot key Ctrl q "), std::string::npos)
        << bench.dialogs.shown[0].message;

    // Both tasks on the first combination go; with either one left it would stay taken.
    bench.provider.recipes.erase(bench.provider.recipes.begin(),
                                 bench.provider.recipes.begin() + 2);
    bench.scanner.Refresh();
    EXPECT_TRUE(bench.desktop.grabbed.empty()) << "a task that went keeps its key";
    bench.scanner.Stop();
    // Stopping emptied the request, so the start asks for the held combination again. Only the
    // memory of what was reported keeps the dialog away.
    bench.scanner.Start();
    EXPECT_EQ(bench.dialogs.shown.size(), 1u) << "told again";
    bench.provider.recipes.push_back({"keys", keyTrigger(ctrlAltH)});
    bench.scanner.Refresh();
    EXPECT_EQ(bench.desktop.grabbed, std::vector<KeyCombination>{ctrlAltH});
    bench.scanner.Stop();
    EXPECT_TRUE(bench.desktop.grabbed.empty()) << "kept after the stop";
}
