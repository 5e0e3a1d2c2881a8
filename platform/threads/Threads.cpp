/*
 * Hands calls about the cooperative threads to the shared Scheduler; a flag per system thread sets
 * workers apart.
 */
#include "platform/threads/Threads.h"

#include "platform/threads/Scheduler.h"

namespace Threads {

namespace detail {
thread_local constinit bool worker = false;
}

Thread* Current() {
    return detail::worker ? nullptr : Scheduler::instance().current();
}

void MarkWorkerThread() {
    detail::worker = true;
}

void SleepCurrentThread(int32_t milliseconds) {
    // Zero or less returns without a switch. The double factor keeps long sleeps from overflowing
    // int32_t: 3,000,000 becomes 3e9.
    if (milliseconds > 0)
        Scheduler::instance().sleepCurrent(milliseconds * 1000.0);
}

void StopAll() {
    Scheduler::instance().stopAll();
}

void SetExceptionHandler(std::function<void(Thread&, std::exception_ptr)> handler) {
    Scheduler::instance().setExceptionHandler(std::move(handler));
}

namespace detail {
void callOnMainFiber(const std::function<void()>& call) {
    Scheduler::instance().callOnMainFiber(call);
}
} // namespace detail

} // namespace Threads
