// The yield path of one library call. The library gets the frame's address as its context and
// yieldTrampoline as its callback; the trampoline reaches the yield object's YieldTime. No C++
// exception may cross the library, so the trampoline catches whatever YieldTime throws, keeps
// it, answers "stop" (and stop again to any later call), and the wrapper rethrows it once the
// library has returned and its buffers are unlocked and checked in.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "runemill_types.h"

#include <exception>

namespace Runemill {

class YieldFrame {
public:
    explicit YieldFrame(iYieldCallback& object) : Object(object) {}
    YieldFrame(const YieldFrame&) = delete;
    YieldFrame& operator=(const YieldFrame&) = delete;

    intptr_t context() { return reinterpret_cast<intptr_t>(this); }
    static RmYieldCallback callback();

    // Rethrows what YieldTime threw during the call, if anything.
    void rethrowFailure() const;
    // Whether the library was told to stop: a list that ends early without it could not grow.
    bool stopped() const { return Stopped; }

private:
    friend RmBool yieldTrampoline(intptr_t context, int32_t position) noexcept;

    iYieldCallback& Object;
    std::exception_ptr Failure;
    bool Stopped = false;
};

// Runs call(frame) with a frame for object, then rethrows a failure of the yield object. The
// call holds its locks and check-outs itself, so they are released before the rethrow.
template <class Call> auto withYield(iYieldCallback& object, Call&& call) {
    YieldFrame frame(object);
    auto result = call(frame);
    frame.rethrowFailure();
    return result;
}

} // namespace Runemill
