// The one scheduler of the GUI thread. A pass resumes every ready thread once, in the order the
// threads were started. While threads are ready or sleeping, a timer on the Qt event loop runs
// passes back to back for one slice of time and then leaves the event loop its turn, so a yield
// costs little more than the fiber switch and the windows still repaint and take input; every
// yield of the main fiber runs one pass. Internal to the threads module: callers use Thread,
// CriticalSection and the functions of Threads.h, whose yield inlines the scheduler's.
#pragma once

#include "platform/threads/Fiber.h"
#include "platform/threads/Thread.h"
#include "platform/threads/ThreadEndException.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QTimer>

class Scheduler {
public:
    using ExceptionHandler = std::function<void(Thread&, std::exception_ptr)>;

    // Inline: every switch point asks for it.
    static Scheduler& instance() {
        static Scheduler scheduler;
        return scheduler;
    }
    ~Scheduler();

    Thread* current() const { return current_; }

    void start(std::shared_ptr<Thread> thread);
    // Something may have made a thread ready: run a pass soon.
    void wake();
    void runReadyOnce();
    // On a thread: gives way. On the main fiber: one pass, then the pending non-input events.
    // Inline, down to the switch: a call frame left below a switch costs a mispredicted return.
    void yield() {
        if (current_)
            current_->switchOut();
        else
            yieldOnMainFiber();
    }
    // On a thread: gives way until ready() holds. On the main fiber: runs the threads and the
    // non-input events until it holds.
    void block(const std::function<bool()>& ready);
    // On a thread: sleeps it. On the main fiber: runs the threads until the time has passed.
    void sleepCurrent(double microseconds);
    // On the main fiber: runs call; on a thread: runs call on the main fiber and waits for it.
    void callOnMainFiber(const std::function<void()>& call);
    void stopAll();
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }

private:
    Scheduler() = default;

    void yieldOnMainFiber();
    // Runs passes until one finds no thread ready or the clock (coarseMicroseconds) reaches
    // until; always at least one.
    void runPasses(double until);
    // Answers whether it resumed a thread. This and resume are inline, so that the loop of
    // passes calls the switch itself: each call frame left below a switch is a mispredicted
    // return when the switch comes back.
    inline bool runPass();
    inline void resume(Thread& thread);
    // What a thread left for the main fiber: a call to run, or its end.
    void afterSwitchOut(Thread& thread);
    void finish(Thread& thread);
    // 0 when a thread is ready now, else the time the first sleeper wakes, else infinity.
    double nextTurn();
    void schedulePump();
    QTimer* pump();

    std::vector<std::shared_ptr<Thread>> threads_;
    Thread* current_ = nullptr;
    uint64_t passes_ = 0;
    uint64_t removals_ = 0; // threads taken off threads_, which moves the ones after them
    QPointer<QTimer> pump_;
    ExceptionHandler handler_;
};

// Inline where the scheduler and the threads switch.
inline void Thread::switchOut() {
    fiber_->suspend();
    // While the stack already unwinds, a second exception would end the program.
    if (killed_ && std::uncaught_exceptions() == 0)
        throw ThreadEndException();
}
