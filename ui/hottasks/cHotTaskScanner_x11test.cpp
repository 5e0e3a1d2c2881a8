/*
 * Runs the scanner on an X display with injected key presses and pointer moves, so that its own
 * timer and the desktop layer take part. Session joins the scanner to a provider of logged tasks
 * and to a counter, a task that never fires but notes each scan. The tests measure waiting in
 * scans, not in time, and then compare the log.
 */
#include "ui/hottasks/cHotTaskScanner.h"

#include "app/application/InstalledVorlane.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "ui/hottasks/HotTaskTestSupport.h"
#include "ui/hottasks/ReleaseKeysTestSupport.h"

#include <QApplication>
#include <QScreen>
#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Counts the scans: each tests every task once.
class ScanCounter : public iHotTask, public iHotTaskProvider {
public:
    bool HotTaskTest(int32_t, const std::vector<int32_t>&) override {
        ++scans;
        return false;
    }
    void HotTaskDo() override {}
    bool ReleaseKeys() override { return false; }
    bool BackgroundOnly() override { return false; }
    void GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) override {
        // The counter is a member of the session, so the pointer gets a deleter that does nothing;
        // the default one would delete an object it does not own.
        tasks.push_back(std::shared_ptr<iHotTask>(this, [](iHotTask*) {}));
    }
    int scans = 0;
};

struct Session {
    Session() : scanner(front), provider(log) {
        scanner.AddProvider(&provider);
        scanner.AddProvider(&counter);
    }
    // Waits for the task's run and answers how many scans it took.
    int scansUntilRun(size_t runs) {
        // The scan that fires the task is counted too, since all triggers are tested before a task
        // runs: a gesture seen by the very next scan gives 1.
        const int before = counter.scans;
        EXPECT_TRUE(waitUntil([&] { return log.size() >= runs; }));
        return counter.scans - before;
    }
    // Lets some scans pass.
    void scansPass(int count) {
        const int until = counter.scans + count;
        EXPECT_TRUE(waitUntil([&] { return counter.scans >= until; }));
    }
    InstalledVorlane app;
    RecordingFront front;
    cHotTaskScanner scanner;
    Log log;
    CountingProvider provider;
    ScanCounter counter;
};

} // namespace

TEST(cHotTaskScannerX11, HeldKeysFireOnceWithinTwoScans) {
    Session session;
    // Ctrl and C: the program's key codes 8 and 55.
    session.provider.recipes = {{"keys", keyTrigger({8, 55})}};
    session.scanner.Start();
    ASSERT_TRUE(session.scanner.IsWatching());
    {
        // The keys are let go when this object leaves its scope, which ends the first gesture.
        XTestInput input;
        input.press(XK_Control_L);
        input.press(XK_c);
        EXPECT_LE(session.scansUntilRun(1), 2);
        session.scansPass(3);
        EXPECT_EQ(session.log, (Log{"keys"}));
    }
    // One scan must see the keys up, or the second press would count as the same gesture.
    session.scansPass(1);
    XTestInput again;
    again.press(XK_Control_L);
    again.press(XK_c);
    EXPECT_LE(session.scansUntilRun(2), 2);
    EXPECT_EQ(session.log, (Log{"keys", "keys"}));
}

TEST(cHotTaskScannerX11, ThePointerInTheTopLeftPixelFiresOnce) {
    Session session;
    session.provider.recipes = {{"corner", topLeftTrigger()}};
    session.scanner.Start();
    XTestInput input;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The pointer may already rest in the corner, so a scan at the centre first makes the move
    // there a change.
    input.moveTo(screen.center().x(), screen.center().y());
    session.scansPass(1);
    input.moveTo(screen.left(), screen.top());
    EXPECT_LE(session.scansUntilRun(1), 2);
    session.scansPass(3);
    EXPECT_EQ(session.log, (Log{"corner"}));
}

TEST(cHotTaskScannerX11, TheReleaseKeysWindowShowsWhileKeysAreHeld) {
    Session session;
    session.provider.recipes = {{"task", keyTrigger({8, 55}), true}};
    session.scanner.Start();
    // Held through a pointer so that the watch can let go of the keys by destroying it while the
    // window waits.
    auto input = std::make_unique<XTestInput>();
    // Starts as true so that the last check fails if the hook never ran.
    bool openDuringTask = true;
    session.provider.made[0]->during = [&] {
        openDuringTask = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            openDuringTask |= qobject_cast<cReleaseKeys*>(window) && window->isVisible();
    };
    // Once the window shows, the keys are let go from the event loop it waits in.
    {
        ReleaseKeysWatch watch([&] { input.reset(); });
        input->press(XK_Control_L);
        input->press(XK_c);
        EXPECT_TRUE(waitUntil([&] { return !session.log.empty(); }));
        EXPECT_TRUE(watch.Shown());
    }
    EXPECT_FALSE(openDuringTask);
    EXPECT_EQ(session.log, (Log{"task"}));
    EXPECT_EQ(session.front.calls, (std::vector<std::string>{"RecordFront", "RestoreFront"}));
}
