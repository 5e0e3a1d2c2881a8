// The one scheduler of the GUI thread. A pass resumes every ready thread once, in the order the
// threads were started; passes run from a timer on the Qt event loop while threads are ready or
// sleeping, and from every yield of the main fiber. Internal to the threads module: callers use
// Thread, CriticalSection and the functions of Threads.h.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QTimer>

class Thread;

class Scheduler {
public:
    using ExceptionHandler = std::function<void(Thread&, std::exception_ptr)>;

    static Scheduler& instance();
    ~Scheduler();

    Thread* current() const { return current_; }

    void start(std::shared_ptr<Thread> thread);
    // Something may have made a thread ready: run a pass soon.
    void wake();
    void runReadyOnce();
    // On a thread: gives way. On the main fiber: one pass, then the pending non-input events.
    void yield();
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

    void resume(Thread& thread);
    void finish(Thread& thread);
    // 0 when a thread is ready now, else the time the first sleeper wakes, else infinity.
    double nextTurn(double now);
    void schedulePump();
    QTimer* pump();

    std::vector<std::shared_ptr<Thread>> threads_;
    Thread* current_ = nullptr;
    QPointer<QTimer> pump_;
    ExceptionHandler handler_;
};
