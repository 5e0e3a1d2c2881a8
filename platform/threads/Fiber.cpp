#include "Fiber.h"

#include <boost/context/protected_fixedsize_stack.hpp>

#include <cxxabi.h>
#include <exception>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VORLANE_ASAN_FIBERS 1
#endif

namespace {

// The main stack's bounds, learnt from the sanitizer on the first switch into any fiber.
const void* mainStackBottom = nullptr;
std::size_t mainStackSize = 0;

void startSwitch([[maybe_unused]] void** fakeStackSave, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] std::size_t size) {
#ifdef VORLANE_ASAN_FIBERS
    __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#endif
}

void finishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldBottom,
                  [[maybe_unused]] std::size_t* oldSize) {
#ifdef VORLANE_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#endif
}

Fiber::ExceptionState& runtimeExceptionState() {
    return *reinterpret_cast<Fiber::ExceptionState*>(abi::__cxa_get_globals());
}

} // namespace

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
    void deallocate(boost::context::stack_context& context) noexcept { inner_.deallocate(context); }

private:
    Fiber* owner_;
    boost::context::protected_fixedsize_stack inner_;
};

Fiber::Fiber(std::function<void()> body) : body_(std::move(body)) {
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

void Fiber::resume() {
    void* mainFakeStack = nullptr;
    std::swap(runtimeExceptionState(), exceptionState_);
    startSwitch(&mainFakeStack, stackBottom_, stackSize_);
    self_ = std::move(self_).resume();
    finishSwitch(mainFakeStack, nullptr, nullptr);
    std::swap(runtimeExceptionState(), exceptionState_);
}

void Fiber::suspend() {
    startSwitch(&fakeStack_, mainStackBottom, mainStackSize);
    main_ = std::move(main_).resume();
    finishSwitch(fakeStack_, nullptr, nullptr);
}
