// One fiber: a body run on a stack of its own (8 MiB reserved, a guard page below it). Only the
// main fiber resumes a fiber, and a fiber suspends only back to the main fiber, so every switch
// is a pair main -> fiber -> main. Each switch is announced to AddressSanitizer and swaps the
// C++ runtime's per-thread exception state, which would otherwise be shared by all fibers.
// The switches are inline: every call left on the stack across a switch is a return the
// processor mispredicts when it comes back, so the fewer frames, the cheaper a switch.
#pragma once

#include <boost/context/fiber.hpp>

#include <cstddef>
#include <functional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VORLANE_ASAN_FIBERS 1
#endif

class Fiber {
public:
    static constexpr std::size_t kStackBytes = 8 * 1024 * 1024;

    // The body must not let an exception escape. The fiber runs on the OS thread that made it.
    explicit Fiber(std::function<void()> body);
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;
    ~Fiber();

    // On the main fiber: runs the body until it suspends or ends.
    void resume() {
        void* mainFakeStack = nullptr;
        swapExceptionState();
        startSwitch(&mainFakeStack, stackBottom_, stackSize_);
        self_ = std::move(self_).resume();
        finishSwitch(mainFakeStack, nullptr, nullptr);
        swapExceptionState();
    }
    // On this fiber: returns to the main fiber until the next resume.
    void suspend() {
        startSwitch(&fakeStack_, mainStackBottom, mainStackSize);
        main_ = std::move(main_).resume();
        finishSwitch(fakeStack_, nullptr, nullptr);
    }

    bool finished() const { return finished_; }

    // The exception state of the C++ runtime (Itanium ABI __cxa_eh_globals).
    struct ExceptionState {
        void* caughtExceptions = nullptr;
        unsigned int uncaughtExceptions = 0;
    };

private:
    class RecordingStack;

    // The main stack's bounds, learnt from the sanitizer on the first switch into any fiber.
    static inline const void* mainStackBottom = nullptr;
    static inline std::size_t mainStackSize = 0;

    static void startSwitch([[maybe_unused]] void** fakeStackSave,
                            [[maybe_unused]] const void* bottom,
                            [[maybe_unused]] std::size_t size) {
#ifdef VORLANE_ASAN_FIBERS
        __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#endif
    }
    static void finishSwitch([[maybe_unused]] void* fakeStack,
                             [[maybe_unused]] const void** oldBottom,
                             [[maybe_unused]] std::size_t* oldSize) {
#ifdef VORLANE_ASAN_FIBERS
        __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#endif
    }

    // Field by field: a copy of the whole record reads it wider than it was written, which
    // stalls the processor on every switch.
    void swapExceptionState() {
        std::swap(runtimeState_->caughtExceptions, exceptionState_.caughtExceptions);
        std::swap(runtimeState_->uncaughtExceptions, exceptionState_.uncaughtExceptions);
    }

    std::function<void()> body_;
    boost::context::fiber self_; // held by the main fiber while this fiber is suspended
    boost::context::fiber main_; // held by this fiber while it runs
    const void* stackBottom_ = nullptr;
    std::size_t stackSize_ = 0;
    void* fakeStack_ = nullptr;
    ExceptionState* runtimeState_; // the running OS thread's, swapped with exceptionState_
    ExceptionState exceptionState_;
    bool finished_ = false;
};
