/*
 * Tests how error texts become exceptions, and what gets a turn during a wait: other threads, the
 * event loop's timers or user input. The wait tests count turns, ticks or key presses in local
 * variables that the thread or event handlers change while Wait runs.
 */
#include "common/Universals.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/testing/FunctionThread.h"
#include "platform/testing/UserInput.h"
#include "platform/threads/Microseconds.h"
#include "platform/threads/Threads.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Returns a copy of the exception, so that number and message can be checked after the handler has
// ended. If nothing is thrown, the failure is recorded and the test goes on with number -1.
RuntimeException caught(const auto& raise) {
    try {
        raise();
    } catch (const RuntimeException& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return RuntimeException(-1, "");
}

} // namespace

TEST(ThrowError, SplitsNumberAndMessageAtOneTab) {
    struct Case {
        const char* text;
        int32_t number;
        const char* message;
    } cases[] = {
        {"2\tosMemoryBlock Error: Block is not free.", 2,
         "osMemoryBlock Error: Block is not free."},
        {"plain message", 0, "plain message"},
        {"1\ttwo\ttabs", 0, "1\ttwo\ttabs"},
        {"x\tnot a number", 0, "not a number"},
    };
    for (const auto& c : cases) {
        const auto e = caught([&] { Universals::ThrowError(c.text); });
        EXPECT_EQ(e.ErrorNumber, c.number) << c.text;
        EXPECT_EQ(e.Message(), c.message) << c.text;
    }
}

TEST(ThrowError, ListFormJoinsWithCrLf) {
    const auto e = caught([] { Universals::ThrowError(7, {"first", "second"}); });
    EXPECT_EQ(e.ErrorNumber, 7);
    EXPECT_EQ(e.Message(), "first\r\nsecond");
}

TEST(Wait, ZeroReturnsAtOnceWithoutASwitchPoint) {
    int turns = 0;
    auto thread = FunctionThread::Start([&] { ++turns; });
    Universals::Wait(0, false);
    Universals::Wait(-5, true);
    // The thread would count a turn at its first switch point, so 0 shows that neither wait
    // reached one.
    EXPECT_EQ(turns, 0);
    Threads::StopAll();
}

TEST(Wait, OnTheMainFiberThreadsRunMeanwhile) {
    int turns = 0;
    bool stop = false;
    auto thread = FunctionThread::Start([&] {
        while (!stop) {
            ++turns;
            Universals::Yield();
        }
    });
    const double start = Microseconds();
    Universals::Wait(30000, false);
    EXPECT_GE(Microseconds() - start, 30000);
    // More than one turn shows that the thread was resumed during the wait and not merely started.
    EXPECT_GT(turns, 1);
    stop = true;
    Threads::StopAll();
}

TEST(Wait, OnAThreadTheEventLoopRunsMeanwhile) {
    int timerTicks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerTicks; });
    timer.start(1);
    double waited = 0;
    auto thread = FunctionThread::Start([&] {
        const double start = Microseconds();
        Universals::Wait(30000, true);
        waited = Microseconds() - start;
    });
    QEventLoop loop;
    // The zero-delay shot fires only once loop.exec() is running, because a quit sent before that
    // would have no effect.
    QTimer::singleShot(0, [&] {
        // Each pass blocks until events arrive; the 1 ms timer supplies them, so the thread's
        // state is soon tested again.
        while (thread->State() != Thread::ThreadStates::NotRunning)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        loop.quit();
    });
    loop.exec();
    EXPECT_GE(waited, 30000);
    EXPECT_GT(timerTicks, 1);
}

TEST(Wait, HandlesUserInputOnlyWithEvents) {
    QWidget window;
    window.show();
    int keyPresses = 0;
    struct KeyCounter : QObject {
        int& count;
        explicit KeyCounter(int& c) : count(c) {}
        bool eventFilter(QObject* target, QEvent* event) override {
            // Only widgets count: the application's filter also sees the key press sent to the
            // window object, which would count the same key twice.
            count += target->isWidgetType() && event->type() == QEvent::KeyPress;
            return false;
        }
    } counter(keyPresses);
    qApp->installEventFilter(&counter);
    queueKeyPress(window.windowHandle(), Qt::Key_A);
    Universals::Yield();
    // The key press is already queued here, so a count still at 0 afterwards shows that neither
    // the yield nor this wait delivered it.
    Universals::Wait(20000, false);
    EXPECT_EQ(keyPresses, 0);
    Universals::Wait(20000, true);
    EXPECT_EQ(keyPresses, 1);
    qApp->removeEventFilter(&counter);
}
