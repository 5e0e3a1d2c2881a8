/*
 * Checks re-entry, waiting and wrongful leaving of the lock between cooperative threads and the
 * main fiber. The main fiber gives the threads turns by yielding or blocking, and reads what they
 * did from locals they capture by reference, so each test stops the threads before those locals
 * go.
 */
#include "platform/threads/CriticalSection.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/testing/FunctionThread.h"
#include "platform/threads/Threads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void yieldTimes(int passes) {
    for (int pass = 0; pass < passes; ++pass)
        Threads::Yield();
}

} // namespace

TEST(CriticalSection, HolderEntersAgainAndOthersWaitUntilItIsLeftAsOften) {
    CriticalSection lock;
    std::vector<std::string> log;
    auto holder = FunctionThread::Start([&] {
        lock.Enter();
        lock.Enter();
        log.push_back("holder in twice");
        // Yielding at depth 2, and again at depth 1, gives the other thread a chance to enter too
        // early, which would show in the log's order.
        Threads::Yield();
        lock.Leave();
        log.push_back("holder left once");
        Threads::Yield();
        lock.Leave();
        log.push_back("holder out");
    });
    auto other = FunctionThread::Start([&] {
        CriticalSection::Hold hold(lock);
        log.push_back("other in");
    });
    yieldTimes(5);
    EXPECT_EQ(log, (std::vector<std::string>{"holder in twice", "holder left once", "holder out",
                                             "other in"}));
    Threads::StopAll();
}

TEST(CriticalSection, MainFiberWaitsForAThreadToLeave) {
    CriticalSection lock;
    bool threadLeft = false;
    auto thread = FunctionThread::Start([&] {
        CriticalSection::Hold hold(lock);
        Threads::SleepCurrentThread(5);
        threadLeft = true;
    });
    // Lets the thread take the lock first; otherwise Enter would succeed at once with threadLeft
    // still false.
    Threads::Yield();
    lock.Enter();
    EXPECT_TRUE(threadLeft);
    lock.Leave();
    Threads::StopAll();
}

TEST(CriticalSection, LeavingALockOneDoesNotHoldIsAnError) {
    CriticalSection lock;
    EXPECT_THROW(lock.Leave(), RuntimeException);
    int errorNumber = 0;
    // The lock is now held, so the thread's Leave fails on the holder check, where the one above
    // failed on a depth of 0.
    lock.Enter();
    auto thread = FunctionThread::Start([&] {
        try {
            lock.Leave();
        } catch (const RuntimeException& e) {
            errorNumber = e.ErrorNumber;
        }
    });
    yieldTimes(2);
    EXPECT_EQ(errorNumber, 1);
    // The failed Leave changed nothing, so the main fiber still holds the lock and can leave it.
    lock.Leave();
    Threads::StopAll();
}
