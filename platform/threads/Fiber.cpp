#include "platform/threads/Fiber.h"

#include <boost/context/protected_fixedsize_stack.hpp>

#ifdef VORLANE_ASAN_FIBERS
#include <sanitizer/asan_interface.h>
#endif

#include <cxxabi.h>
#include <exception>
#include <utility>

// Boost's guarded stack, remembering where it lies for the sanitizer.
class Fiber::RecordingStack {
public:
    explicit RecordingStack(Fiber& owner) : owner_(&owner), inner_(kStackBytes) {}

    boost::context::stack_context allocate() {
        auto context = inner_.allocate();
        owner_->stackBottom_ = static_cast<char*>(context.sp) - context.size;
        owner_->stackSize_ = context.size;
        return context;
    }
    // The frames a fiber never returned from (its entry, and its last switch) leave their
    // redzones poisoned in the sanitizer's shadow; memory mapped later at these addresses, a
    // text's block or another fiber's stack, would be reported as a stack overflow of them.
    void deallocate(boost::context::stack_context& context) noexcept {
#ifdef VORLANE_ASAN_FIBERS
        __asan_unpoison_memory_region(static_cast<char*>(context.sp) - context.size, context.size);
#endif
        inner_.deallocate(context);
    }

private:
    Fiber* owner_;
    boost::context::protected_fixedsize_stack inner_;
};

Fiber::Fiber(std::function<void()> body)
    : body_(std::move(body)),
      runtimeState_(reinterpret_cast<ExceptionState*>(abi::__cxa_get_globals())) {
    self_ = boost::context::fiber(std::allocator_arg, RecordingStack(*this),
                                  [this](boost::context::fiber&& main) {
                                      finishSwitch(nullptr, &mainStackBottom, &mainStackSize);
                                      main_ = std::move(main);
                                      body_();
                                      finished_ = true;
                                      // A null save slot tells the sanitizer that this stack is
                                      // gone for good.
                                      startSwitch(nullptr, mainStackBottom, mainStackSize);
                                      return std::move(main_);
                                  });
}

Fiber::~Fiber() {
    // A suspended fiber would be unwound by Boost here; the scheduler never lets that happen.
    if (self_ && !finished_)
        std::terminate();
}
