/*
 * Tests the timer's decisions without waiting for real time. TimerOnClock moves a pretend clock
 * and calls DoTask directly, and FakeApp answers the timer's questions and counts the saves. The
 * fixture loads the preferences first, since DoTask reads the interval and the background switch
 * from them.
 */
#include "app/application/cAutoSaveTimer.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/application/iAutoSaveApp.h"
#include "app/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct FakeApp : iAutoSaveApp {
    bool IsFront() override { return front; }
    void SaveAllDocuments(bool silent) override {
        EXPECT_TRUE(silent);
        ++saves;
    }
    bool GetAutoSave() override { return autoSave; }
    bool front = true;
    bool autoSave = true;
    int saves = 0;
};

// A timer on a clock that the test moves.
struct TimerOnClock {
    // The timer reads the clock while it is being constructed, so now must stay declared before
    // timer.
    explicit TimerOnClock(FakeApp& app) : timer(app, [this] { return now; }) {}
    void Tick(int seconds) {
        now = now.addSecs(seconds);
        timer.DoTask();
    }
    QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(7, 0));
    cAutoSaveTimer timer;
};

struct AutoSaveTest : ::testing::Test {
    AutoSaveTest() {
        RegisterValueFactoriesOnce();
        app.LoadPreferences();
    }
    TemporaryUserFolders folders;
    InstalledVorlane app;
};

} // namespace

TEST_F(AutoSaveTest, SavesWhenTheIntervalHasPassedSinceTheLastSave) {
    FakeApp fake;
    TimerOnClock clock(fake);
    // The loaded interval is 5 minutes: 299 seconds are too few and the 300th saves. Counting then
    // restarts, so 30 more do nothing and another 270 complete the next 300.
    clock.Tick(299);
    EXPECT_EQ(fake.saves, 0);
    clock.Tick(1);
    EXPECT_EQ(fake.saves, 1);
    clock.Tick(30);
    EXPECT_EQ(fake.saves, 1);
    clock.Tick(270);
    EXPECT_EQ(fake.saves, 2);
}

// Every case ticks once at 300 seconds. Text "10" means 600 seconds, so nothing is saved; -3 means
// -180, which has already passed. The "off" case uses interval 0, so only the switch can prevent
// the save.
TEST_F(AutoSaveTest, SwitchBackgroundAndIntervalDecide) {
    struct Case {
        const char* what;
        bool autoSave, front;
        Variant background, interval;
        bool saves;
    } cases[] = {
        {"off", false, true, true, int32_t(0), false},
        {"background allowed", true, false, true, int32_t(5), true},
        {"background refused", true, false, false, int32_t(5), false},
        {"front ignores background", true, true, false, int32_t(5), true},
        {"interval as text", true, true, true, "10", false},
        {"interval zero saves at once", true, true, true, int32_t(0), true},
        {"negative interval", true, true, true, int32_t(-3), true},
    };
    for (const auto& c : cases) {
        PreferencesExt::SetPreference("AutoSaveBkgnd", c.background);
        PreferencesExt::SetPreference("AutoSaveInterval", c.interval);
        // A new app and timer for each case keep the save count and the last save time from
        // carrying over.
        FakeApp fake;
        fake.autoSave = c.autoSave;
        fake.front = c.front;
        TimerOnClock clock(fake);
        clock.Tick(300);
        EXPECT_EQ(fake.saves, c.saves ? 1 : 0) << c.what;
    }
}

TEST_F(AutoSaveTest, StartsStoppedAndTheApplicationRunsOneTimer) {
    FakeApp fake;
    cAutoSaveTimer timer(fake);
    EXPECT_FALSE(timer.IsRunning());
    timer.Start();
    EXPECT_TRUE(timer.IsRunning());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    app.StartupAutoSave();
    app.ShutdownAutoSave();
    // A second shutdown, with the timer already gone, must be harmless.
    app.ShutdownAutoSave();
}
