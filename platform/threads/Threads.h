// The switch points and waits of the cooperative threads, callable from a thread (a fiber) and
// from the main fiber (event handlers) alike.
#pragma once

#include "platform/threads/Scheduler.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class Thread;

namespace Threads {

// The thread whose fiber is running, or nullptr on the main fiber and on a worker.
Thread* Current();

namespace detail {
// Set for the life of a worker thread (MarkWorkerThread). Initialised without code, so that a
// read of it is one load.
extern thread_local constinit bool worker;
} // namespace detail

// On a thread: gives way to the event loop and the other threads. On the main fiber: runs every
// ready thread once, then the pending events other than user input. On a worker: only returns.
// Inline down to the switch: a call frame left below the switch would be a mispredicted return
// each time the thread comes back.
inline void Yield() {
    if (!detail::worker)
        Scheduler::instance().yield();
}

// Marks the calling system thread, for the rest of its life, as a worker: a thread of the system
// beside the GUI thread that runs work touching nothing the cooperative threads share, so that
// the yields inside that work never reach the scheduler.
void MarkWorkerThread();

// On a thread: it sleeps, and the others run. On the main fiber: the threads run meanwhile, and
// no event is processed.
void SleepCurrentThread(int32_t milliseconds);

// On the main fiber, for closing and quitting: kills every thread and returns once all have
// ended, running the non-input events meanwhile. A thread waiting for a call on the main fiber
// that is still running further down the stack (a dialog open while the user quits) ends when
// that call returns. Raises RuntimeException 2 on a thread.
void StopAll();

// Called on the main fiber with a thread whose body let an exception escape; the thread has
// ended and keeps the exception (Thread::UnhandledException). nullptr removes the handler.
void SetExceptionHandler(std::function<void(Thread&, std::exception_ptr)> handler);

namespace detail {
void callOnMainFiber(const std::function<void()>& call);
}

// Runs f on the main fiber and answers its result; exceptions reach the caller. From a thread,
// the thread waits while the main fiber runs f, so that a modal dialog never runs a nested event
// loop on a thread's stack; the other threads may run meanwhile.
template <class F> std::invoke_result_t<F&> RunOnMainFiber(F&& f) {
    using Result = std::invoke_result_t<F&>;
    if (!Current())
        return f();
    std::exception_ptr error;
    if constexpr (std::is_void_v<Result>) {
        detail::callOnMainFiber([&] {
            try {
                f();
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<Result> result;
        detail::callOnMainFiber([&] {
            try {
                result.emplace(f());
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

} // namespace Threads
