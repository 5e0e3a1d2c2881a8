// The program outlives its last window while a hot task is watched, and ends once the last hot
// task is switched off with no window open.
#include "ui/hottasks/HotTaskKit.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "ui/hottasks/HotTaskTestSupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr int kStillRunning = 7;

// Notes each request to end the event loop that Qt makes by itself.
struct QuitWatch : QObject {
    QuitWatch() { qApp->installEventFilter(this); }
    ~QuitWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Quit)
            ++quits;
        return false;
    }
    int quits = 0;
};

// Runs the steps one after another, each from the event loop once the events of the one before
// have been posted; answers the loop's exit code, which is kStillRunning when no step ended the
// program.
class Steps : public QObject {
public:
    Steps(QuitWatch& watch, std::vector<std::function<void()>> steps)
        : watch_(watch), steps_(std::move(steps)) {}
    int run() {
        QTimer::singleShot(0, this, &Steps::next);
        return QCoreApplication::exec();
    }

private:
    void next() {
        if (watch_.quits > 0)
            return;
        if (at_ == steps_.size()) {
            QCoreApplication::exit(kStillRunning);
            return;
        }
        steps_[at_++]();
        QTimer::singleShot(0, this, &Steps::next);
    }
    QuitWatch& watch_;
    std::vector<std::function<void()>> steps_;
    size_t at_ = 0;
};

int runSteps(QuitWatch& watch, std::vector<std::function<void()>> steps) {
    return Steps(watch, std::move(steps)).run();
}

struct Program {
    Program() : kit(front) {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XDG_SESSION_TYPE");
        app.UseServices({.HotTaskKit = &kit});
        app.LoadPreferences();
        PreferencesExt::SetPreference("HotActivationTrigger", keyTrigger({17, 55}));
    }
    void Switch(bool on) {
        PreferencesExt::SetPreference("HotActivation", on);
        app.PublishPreferences();
    }
    TemporaryUserFolders folders;
    FakeDesktop desktop;
    RecordingFront front;
    HotTaskKit kit;
    InstalledVorlane app;
};

} // namespace

TEST(HotTaskLife, TheLastWindowClosedWithAHotTaskLeavesTheProgramRunning) {
    Program program;
    program.Switch(true);
    program.app.StartupHotTasks();
    QWidget window;
    window.show();
    QuitWatch watch;
    EXPECT_EQ(runSteps(watch, {[&] { window.close(); }}), kStillRunning);
    EXPECT_EQ(watch.quits, 0);
    program.app.ShutdownHotTasks();
}

TEST(HotTaskLife, SwitchingTheLastHotTaskOffWithNoWindowEndsTheProgram) {
    Program program;
    program.Switch(true);
    program.app.StartupHotTasks();
    QWidget window;
    window.show();
    QuitWatch watch;
    runSteps(watch, {[&] { window.close(); }, [&] { program.Switch(false); }});
    EXPECT_EQ(watch.quits, 1);
}

TEST(HotTaskLife, SwitchingItOffWithAWindowOpenKeepsTheProgram) {
    Program program;
    program.Switch(true);
    program.app.StartupHotTasks();
    QWidget window;
    window.show();
    QuitWatch watch;
    EXPECT_EQ(runSteps(watch, {[&] { program.Switch(false); }}), kStillRunning);
    EXPECT_EQ(watch.quits, 0);
    // Without a hot task the last window ends the program.
    runSteps(watch, {[&] { window.close(); }});
    EXPECT_EQ(watch.quits, 1);
}

TEST(HotTaskLife, TheStatusBarMenuShownKeepsTheProgramToo) {
    Program program;
    std::vector<std::string> menuLog;
    program.app.UseServices({.HotTaskKit = &program.kit, .GlobalMenuMaker = [&] {
                                 return std::make_unique<RecordingGlobalMenu>(menuLog, true);
                             }});
    program.app.StartupGlobalMenu();
    QWidget window;
    window.show();
    QuitWatch watch;
    EXPECT_EQ(runSteps(watch, {[&] { window.close(); }}), kStillRunning);
    EXPECT_EQ(watch.quits, 0);
    runSteps(watch, {[&] { program.app.ShutdownGlobalMenu(); }});
    EXPECT_EQ(watch.quits, 1);
}
