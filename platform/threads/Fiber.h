// One fiber: a body run on a stack of its own (8 MiB reserved, a guard page below it). Only the
// main fiber resumes a fiber, and a fiber suspends only back to the main fiber, so every switch
// is a pair main -> fiber -> main. Each switch is announced to AddressSanitizer and swaps the
// C++ runtime's per-thread exception state, which would otherwise be shared by all fibers.
#pragma once

#include <boost/context/fiber.hpp>

#include <cstddef>
#include <functional>

class Fiber {
public:
    static constexpr std::size_t kStackBytes = 8 * 1024 * 1024;

    // The body must not let an exception escape.
    explicit Fiber(std::function<void()> body);
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;
    ~Fiber();

    // On the main fiber: runs the body until it suspends or ends.
    void resume();
    // On this fiber: returns to the main fiber until the next resume.
    void suspend();

    bool finished() const { return finished_; }

    // The exception state of the C++ runtime (Itanium ABI __cxa_eh_globals).
    struct ExceptionState {
        void* caughtExceptions = nullptr;
        unsigned int uncaughtExceptions = 0;
    };

private:
    class RecordingStack;

    std::function<void()> body_;
    boost::context::fiber self_; // held by the main fiber while this fiber is suspended
    boost::context::fiber main_; // held by this fiber while it runs
    const void* stackBottom_ = nullptr;
    std::size_t stackSize_ = 0;
    void* fakeStack_ = nullptr;
    ExceptionState exceptionState_;
    bool finished_ = false;
};
