/*
 * Drives cooperative threads from the main fiber and checks what happens between their switch
 * points. The tests start bodies that write to locals captured by reference, let passes run, and
 * read the locals back; cooperative threads never run in parallel, so these locals need no locks.
 * A yield of the main fiber runs one pass over the ready threads in start order, while the last
 * two tests leave the passes to the Qt event loop. The fixture stops the threads left over after
 * each test.
 */
#include "platform/threads/Thread.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/testing/FunctionThread.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/threads/CriticalSection.h"
#include "platform/threads/Threads.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using States = Thread::ThreadStates;

// Runs passes on the main fiber until done() holds (bounded, so a fault fails instead of hangs).
bool yieldUntil(const std::function<bool()>& done) {
    for (int pass = 0; pass < 1000 && !done(); ++pass)
        Threads::Yield();
    // Asked once more because the last yield allowed may be the one that fulfilled it.
    return done();
}

class ThreadTest : public ::testing::Test {
protected:
    // The scheduler outlives each test, so a thread or handler left behind would reach into the
    // next one. The handler goes last, since threads may still end while StopAll runs.
    void TearDown() override {
        Threads::StopAll();
        Threads::SetExceptionHandler(nullptr);
    }
};

// Leaves a mark when its scope unwinds.
struct Unwound {
    bool& flag;
    ~Unwound() { flag = true; }
};

} // namespace

TEST_F(ThreadTest, ThreadsAndMainInterleaveOnlyAtYields) {
    std::vector<std::string> log;
    auto a = FunctionThread::Start([&] {
        log.push_back("a1");
        Threads::Yield();
        log.push_back("a2");
    });
    auto b = FunctionThread::Start([&] {
        log.push_back("b1");
        Threads::Yield();
        log.push_back("b2");
    });
    // Starting a thread only queues it, so m0 comes first. The first yield runs both bodies up to
    // their own yield, the second runs them to their end.
    log.push_back("m0");
    Threads::Yield();
    log.push_back("m1");
    Threads::Yield();
    log.push_back("m2");
    EXPECT_EQ(log, (std::vector<std::string>{"m0", "a1", "b1", "m1", "a2", "b2", "m2"}));
    EXPECT_EQ(a->State(), States::NotRunning);
    EXPECT_EQ(b->State(), States::NotRunning);
}

TEST_F(ThreadTest, EscapingExceptionEndsTheThreadAndIsReported) {
    std::vector<std::pair<Thread*, std::string>> reported;
    Threads::SetExceptionHandler([&](Thread& thread, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const RuntimeException& e) {
            reported.emplace_back(&thread, std::to_string(e.ErrorNumber) + " " + e.Message());
        }
    });
    int othersTurns = 0;
    auto failing = FunctionThread::Start([] {
        Threads::Yield();
        throw RuntimeException(5, "boom");
    });
    auto other = FunctionThread::Start([&] {
        for (; othersTurns < 3; ++othersTurns)
            Threads::Yield();
    });
    // failing ends in the second pass and leaves the scheduler's list ahead of other, which moves
    // to its place. other must still get its turns: it yields in passes one to three and ends in
    // the fourth, with othersTurns at 3.
    ASSERT_TRUE(yieldUntil([&] { return other->State() == States::NotRunning; }));
    EXPECT_EQ(othersTurns, 3);
    EXPECT_EQ(failing->State(), States::NotRunning);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, failing.get());
    EXPECT_EQ(reported[0].second, "5 boom");
    EXPECT_TRUE(failing->UnhandledException());
    EXPECT_FALSE(other->UnhandledException());
}

TEST_F(ThreadTest, StatesFollowSuspendSleepAndResume) {
    bool finished = false;
    auto thread = FunctionThread::Start([&] {
        Threads::Yield();
        finished = true;
    });
    // A thread that has not had its first turn already counts as Running, since it has a fiber and
    // nothing holds it back.
    EXPECT_EQ(thread->State(), States::Running);
    thread->Suspend();
    EXPECT_EQ(thread->State(), States::Suspended);
    for (int pass = 0; pass < 5; ++pass)
        Threads::Yield();
    EXPECT_FALSE(finished);
    thread->Resume();
    EXPECT_EQ(thread->State(), States::Running);
    // This is the body's first turn, up to its own yield. The sleep below therefore catches the
    // thread midway, and an hour is long enough that only Resume can end it.
    Threads::Yield();
    thread->Sleep(3600 * 1000);
    EXPECT_EQ(thread->State(), States::Sleeping);
    Threads::Yield();
    EXPECT_FALSE(finished);
    thread->Resume();
    Threads::Yield();
    EXPECT_TRUE(finished);
    EXPECT_EQ(thread->State(), States::NotRunning);
}

TEST_F(ThreadTest, AThreadRunsAgainAfterItEndedButNotWhileRunning) {
    int runs = 0;
    auto thread = FunctionThread::Start([&] {
        ++runs;
        Threads::Yield();
    });
    // The fiber exists from the start until the scheduler has finished the thread, so Run is
    // refused even before the first turn.
    try {
        thread->Run();
        ADD_FAILURE() << "a running thread was started again";
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.ErrorNumber, 1);
    }
    ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; }));
    thread->Run();
    ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; }));
    EXPECT_EQ(runs, 2);
}

// A system thread beside the scheduler's, marked as a worker, may run work that yields: while a
// thread's fiber is current on the GUI thread, the worker's yield only returns and it sees no
// current thread.
TEST_F(ThreadTest, AWorkersYieldOnlyReturns) {
    bool yielded = false;
    Thread* seen = nullptr;
    auto thread = FunctionThread::Start([&] {
        std::thread worker([&] {
            Threads::MarkWorkerThread();
            Threads::Yield();
            seen = Threads::Current();
            yielded = true;
        });
        // The join holds the GUI thread inside this fiber, so the thread stays current while the
        // worker yields. It also orders the worker's writes before the checks below.
        worker.join();
    });
    ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; }));
    EXPECT_TRUE(yielded);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(ThreadTest, KillEndsAWaitingThreadAndUnwindsItsStack) {
    CriticalSection heldByMain;
    // Each row holds the thread back in another way: a wake time, a suspension, a condition, or
    // nothing but the wait for its next turn. Kill has to end all four.
    const struct Case {
        const char* name;
        std::function<void()> wait;
    } cases[] = {
        {"sleeping", [] { Threads::SleepCurrentThread(3600 * 1000); }},
        {"suspended", [] { Threads::Current()->Suspend(); }},
        {"waiting for a lock", [&] { heldByMain.Enter(); }},
        {"yielding",
         [] {
             for (;;)
                 Threads::Yield();
         }},
    };
    // Held over the whole loop, so that the row waiting for the lock can never get it.
    CriticalSection::Hold hold(heldByMain);
    for (const auto& c : cases) {
        bool unwound = false, passedTheWait = false, waiting = false;
        auto thread = FunctionThread::Start([&] {
            Unwound mark{unwound};
            waiting = true;
            c.wait();
            passedTheWait = true;
        });
        ASSERT_TRUE(yieldUntil([&] { return waiting; })) << c.name;
        // The turn that set waiting also entered the wait. One more pass gives the thread the
        // chance to slip past it before the kill.
        Threads::Yield();
        thread->Kill();
        ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; })) << c.name;
        EXPECT_TRUE(unwound) << c.name;
        EXPECT_FALSE(passedTheWait) << c.name;
        // body() swallows ThreadEndException, so a kill leaves nothing to report.
        EXPECT_FALSE(thread->UnhandledException()) << c.name;
    }
}

TEST_F(ThreadTest, StopAllWaitsUntilEveryThreadHasEnded) {
    CriticalSection lock;
    int unwound = 0;
    struct Count {
        int& count;
        ~Count() { ++count; }
    };
    auto holder = FunctionThread::Start([&] {
        Count mark{unwound};
        CriticalSection::Hold hold(lock);
        Threads::SleepCurrentThread(3600 * 1000);
    });
    auto waiter = FunctionThread::Start([&] {
        Count mark{unwound};
        Threads::Yield();
        CriticalSection::Hold hold(lock);
    });
    auto killed = FunctionThread::Start([&] {
        Count mark{unwound};
        Threads::Current()->Kill();
    });
    ASSERT_TRUE(yieldUntil([&] { return waiter->State() == States::Waiting; }));
    // killed has already unwound in the first pass, which makes 1. holder sleeps with the lock and
    // waiter waits for it; StopAll unwinds both, which makes 3.
    Threads::StopAll();
    EXPECT_EQ(unwound, 3);
    for (const auto& thread : {holder, waiter, killed})
        EXPECT_EQ(thread->State(), States::NotRunning);
}

TEST_F(ThreadTest, StopAllFromACallAThreadWaitsForDoesNotWaitForThatThread) {
    bool passedTheCall = false;
    bool stopped = false;
    auto thread = FunctionThread::Start([&] {
        // StopAll may be called here because no thread is current during the call. The only thread
        // has its main call pending, so StopAll returns at once with the thread marked as killed.
        // When the call is over, the next pass resumes the thread, which throws at its switch
        // point and never reaches the line after the call.
        Threads::RunOnMainFiber([&] {
            // As when the user quits while the thread's dialog is open.
            Threads::StopAll();
            stopped = true;
        });
        passedTheCall = true;
    });
    ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; }));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(passedTheCall);
}

TEST_F(ThreadTest, DeepRecursionFitsTheStack) {
    // 1024 frames of more than 1 KiB each.
    struct Recurse {
        static int64_t down(int depth) {
            // Each level adds the 1 kept in its last byte: down(0) gives 1, down(1) gives 2,
            // down(1024) gives 1025. Reading the volatile array after the inner call keeps every
            // frame on the stack until that call returns.
            volatile char frame[1024];
            frame[0] = char(depth);
            frame[sizeof frame - 1] = 1;
            if (depth == 0)
                return frame[sizeof frame - 1];
            return down(depth - 1) + frame[0] - frame[0] + frame[sizeof frame - 1];
        }
    };
    int64_t result = 0;
    auto thread = FunctionThread::Start([&] { result = Recurse::down(1024); });
    ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; }));
    EXPECT_EQ(result, 1025);
}

TEST_F(ThreadTest, EachThreadKeepsItsOwnCaughtException) {
    // Both threads switch inside a catch block; each rethrow must find its own exception.
    std::vector<std::string> rethrown;
    auto body = [&](const char* message) {
        // message is captured by value because body's parameter is gone by the time the thread
        // runs.
        return [&rethrown, message] {
            try {
                throw RuntimeException(0, message);
            } catch (...) {
                Threads::Yield();
                try {
                    // By now b has caught its own exception on the same system thread. If the
                    // fibers shared the record of caught exceptions, a would rethrow "b" here.
                    throw;
                } catch (const RuntimeException& e) {
                    rethrown.push_back(e.Message());
                }
            }
        };
    };
    auto a = FunctionThread::Start(body("a"));
    auto b = FunctionThread::Start(body("b"));
    ASSERT_TRUE(yieldUntil([&] { return rethrown.size() == 2; }));
    EXPECT_EQ(rethrown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ThreadTest, RunOnMainFiberHandsBackResultsAndErrors) {
    int answer = 0;
    std::string error;
    States stateWhileCalled{};
    bool calledOnMain = false;
    // Declared before the start so that the body can read it by reference. The body first runs in
    // a later pass, when the pointer has been assigned.
    std::shared_ptr<FunctionThread> thread;
    thread = FunctionThread::Start([&] {
        answer = Threads::RunOnMainFiber([&] {
            calledOnMain = Threads::Current() == nullptr;
            stateWhileCalled = thread->State();
            return 42;
        });
        try {
            // The scheduler catches nothing around a call on the main fiber, so the exception must
            // be carried over and raised in the thread that asked.
            Threads::RunOnMainFiber([] { throw RuntimeException(3, "refused"); });
        } catch (const RuntimeException& e) {
            error = e.Message();
        }
    });
    ASSERT_TRUE(yieldUntil([&] { return thread->State() == States::NotRunning; }));
    EXPECT_TRUE(calledOnMain);
    EXPECT_EQ(stateWhileCalled, States::Waiting);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(error, "refused");
}

TEST_F(ThreadTest, SleepOnTheMainFiberLetsThreadsRun) {
    int turns = 0;
    bool stop = false;
    auto thread = FunctionThread::Start([&] {
        while (!stop) {
            ++turns;
            Threads::Yield();
        }
    });
    // The thread is ready after each turn, so the main fiber runs pass after pass until the 20
    // milliseconds are over. More than one turn shows that it did not stop at a single pass.
    Threads::SleepCurrentThread(20);
    EXPECT_GT(turns, 1);
    stop = true;
}

TEST_F(ThreadTest, OtherThreadsRunWhileAThreadsModalDialogIsOpen) {
    constexpr int kTurnsWanted = 20;
    constexpr int kMaxLoopTurns = 100000; // so that a fault fails instead of hanging
    int turns = 0;
    bool stop = false;
    auto counter = FunctionThread::Start([&] {
        while (!stop) {
            ++turns;
            Threads::Yield();
        }
    });
    int turnsAtOpen = -1, turnsAtClose = -1, loopTurns = 0;
    QTimer closer;
    closer.setInterval(0);
    ModalAnswer answer([&](QWidget* dialog) {
        turnsAtOpen = turns;
        // Fires on the dialog's own event loop and holds the dialog open until counter has had its
        // turns: opened at 1 turn, it closes at 21 or later. If the loop bound is reached first,
        // the difference stays below 20 and the last check fails. dialog is copied because the
        // parameter ends with the outer lambda.
        QObject::connect(&closer, &QTimer::timeout, [&, dialog] {
            if (turns < turnsAtOpen + kTurnsWanted && ++loopTurns < kMaxLoopTurns)
                return;
            closer.stop();
            turnsAtClose = turns;
            qobject_cast<QDialog*>(dialog)->accept();
        });
        closer.start();
    });
    auto asker = FunctionThread::Start([&] {
        // While the dialog is open asker is not ready, so the passes run from inside exec resume
        // only counter.
        Threads::RunOnMainFiber([] {
            QDialog dialog;
            dialog.exec();
        });
        stop = true;
    });
    // The event loop, not a yield, runs the pass that opens the dialog, as in the program.
    while (asker->State() != States::NotRunning)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(answer.answered());
    EXPECT_GE(turnsAtClose - turnsAtOpen, kTurnsWanted);
}

TEST_F(ThreadTest, ABusyThreadLeavesTheEventLoopItsTurns) {
    constexpr int kTicksWanted = 3;
    constexpr int kMaxYields = 10000000; // so that a fault fails instead of hanging
    bool stop = false;
    auto busy = FunctionThread::Start([&] {
        for (int yields = 0; yields < kMaxYields && !stop; ++yields)
            Threads::Yield();
    });
    int ticks = 0;
    QEventLoop loop;
    QTimer ticker;
    // The third tick tells busy to stop, and the first tick that finds it ended quits the loop
    // without counting. The count stays at 3 only if busy gets its turn before another tick.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (busy->State() == States::NotRunning)
            loop.quit();
        else if (++ticks == kTicksWanted)
            stop = true;
    });
    // busy is ready in every pass, so this timer fires only because the pump returns to the event
    // loop after each slice.
    ticker.start(0);
    loop.exec();
    EXPECT_EQ(ticks, kTicksWanted) << "the busy thread ran out of yields first";
}
