// The program's cooperative thread. Its body (Event_Run) runs on a fiber of its own, started by
// the scheduler from the event loop of the GUI thread; it gives way to the event loop and to the
// other threads only at switch points (Threads::Yield, Sleep, Suspend, waiting for a lock or for
// the main fiber). Nothing runs in parallel, so a thread may call windows and controls directly.
// A running thread is kept alive by the scheduler; threads are owned by std::shared_ptr.
#pragma once

#include "platform/threads/Microseconds.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class Fiber;
class Scheduler;

class Thread : public std::enable_shared_from_this<Thread> {
public:
    enum class ThreadStates { Running, Waiting, Suspended, Sleeping, NotRunning };

    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread();

    // Starts Event_Run on a new fiber at the scheduler's next pass. A thread that has ended may
    // run again; one that is running raises RuntimeException 1.
    void Run();
    // The thread takes no turns until Resume (or Kill). On itself it gives way at once.
    void Suspend();
    // Ends a suspension or a sleep.
    void Resume();
    // The thread takes no turns for the given time (or until Resume). On itself it gives way.
    void Sleep(int32_t milliseconds);
    // Ends the thread: ThreadEndException is raised at its next switch point (at once when the
    // thread kills itself), so its stack unwinds. A thread waiting for the main fiber ends once
    // that call has returned.
    void Kill();

    ThreadStates State() const;

    // What the last run's body let escape (nullptr when it ended normally or was killed).
    std::exception_ptr UnhandledException() const { return unhandled_; }

protected:
    virtual void Event_Run() = 0;

private:
    friend class Scheduler;

    void body();
    // Takes the turn it is asked for: not suspended, not waiting for the main fiber, done
    // sleeping, its condition met. Reads the clock only while it sleeps. Inline: the scheduler
    // asks it before every turn.
    bool ready() {
        if (!fiber_ || suspended_ || mainCall_)
            return false;
        if (wakeAt_ != 0) {
            if (Microseconds() < wakeAt_)
                return false;
            wakeAt_ = 0;
        }
        return !until_ || until_();
    }
    // Defined in Scheduler.h.
    inline void switchOut();

    std::unique_ptr<Fiber> fiber_;
    bool suspended_ = false;
    bool killed_ = false;
    double wakeAt_ = 0;                               // nonzero while sleeping
    std::function<bool()> until_;                     // set while waiting for a condition
    const std::function<void()>* mainCall_ = nullptr; // set while the main fiber runs it
    std::exception_ptr unhandled_;
    uint64_t pass_ = 0; // the scheduler's last pass that considered this thread
};
