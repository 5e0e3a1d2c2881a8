/*
 * Turns calls on a thread into flags that the scheduler's next pass reads. A call from outside
 * sets the flags and may wake the pump; a call on the current thread switches out or throws on the
 * spot. fiber_ marks the thread as alive: Run creates it, and the scheduler drops it once the body
 * has ended.
 */
#include "platform/threads/Thread.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Fiber.h"
#include "platform/threads/Microseconds.h"
#include "platform/threads/Scheduler.h"
#include "platform/threads/ThreadEndException.h"

Thread::Thread() = default;

Thread::~Thread() = default;

void Thread::Run() {
    if (fiber_)
        throw RuntimeException(1, "The thread is already running.");
    auto self = shared_from_this();
    killed_ = false;
    suspended_ = false;
    wakeAt_ = 0;
    unhandled_ = nullptr;
    fiber_ = std::make_unique<Fiber>([this] { body(); });
    Scheduler::instance().start(std::move(self));
}

void Thread::Suspend() {
    if (!fiber_)
        return;
    suspended_ = true;
    if (Scheduler::instance().current() == this)
        switchOut();
}

void Thread::Resume() {
    if (!fiber_)
        return;
    suspended_ = false;
    wakeAt_ = 0;
    Scheduler::instance().wake();
}

void Thread::Sleep(int32_t milliseconds) {
    if (!fiber_ || milliseconds <= 0)
        return;
    wakeAt_ = Microseconds() + milliseconds * 1000.0;
    if (Scheduler::instance().current() == this)
        switchOut();
    else
        Scheduler::instance().wake();
}

void Thread::Kill() {
    if (!fiber_)
        return;
    // With these cleared the next pass finds ready() true, unless a call on the main fiber is
    // pending, and switchOut then raises the end.
    killed_ = true;
    suspended_ = false;
    wakeAt_ = 0;
    until_ = nullptr;
    if (Scheduler::instance().current() == this) {
        if (std::uncaught_exceptions() == 0)
            throw ThreadEndException();
        return;
    }
    Scheduler::instance().wake();
}

Thread::ThreadStates Thread::State() const {
    if (!fiber_)
        return ThreadStates::NotRunning;
    if (suspended_)
        return ThreadStates::Suspended;
    if (wakeAt_ != 0)
        return ThreadStates::Sleeping;
    if (until_ || mainCall_)
        return ThreadStates::Waiting;
    return ThreadStates::Running;
}

void Thread::body() {
    try {
        // A thread killed before its first turn never enters Event_Run.
        if (!killed_)
            Event_Run();
    } catch (const ThreadEndException&) {
    } catch (...) {
        unhandled_ = std::current_exception();
    }
}
