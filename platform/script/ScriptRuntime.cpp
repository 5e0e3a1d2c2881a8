/*
 * Keeps a running script within its limits of time, stack and memory. Ticks count down to
 * checkpoint, which lets the host stop the script; EnterCall ticks as well and bounds recursion by
 * depth and by the stack used since construction. The constructor makes the run's memory budget
 * current, and the destructor clears the current budget before releasing its own.
 */
#include "platform/script/ScriptRuntime.h"

#include "platform/script/ScriptFail.h"
#include "platform/script/SorelScriptErrors.h"

#include <cmath>
#include <ctime>

namespace {

uintptr_t stackPosition() {
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

} // namespace

ScriptRuntime::ScriptRuntime(iScriptHost& host, iScriptContext* context, int64_t memoryLimit,
                             Clock clock)
    : Host(host), Context(context), clock_(clock), lastYield_(clock()),
      stackBase_(stackPosition()), random_(std::random_device{}()),
      memory_(ScriptMemory::New(memoryLimit)) {
    ScriptMemory::MakeCurrent(memory_);
}

// Values that outlive the run keep its budget alive until they are freed.
ScriptRuntime::~ScriptRuntime() {
    ScriptMemory::MakeCurrent(nullptr);
    memory_->Release();
}

void ScriptRuntime::EnterCall() {
    Tick();
    // Stacks grow downwards on every platform this program runs on.
    const intptr_t used = intptr_t(stackBase_) - intptr_t(stackPosition());
    if (++depth_ > kMaxCallDepth || used > intptr_t(kMaxStackBytes)) {
        // A refused call takes its count back, so no LeaveCall may follow it.
        --depth_;
        ScriptFail(ScriptRuntimeErrors::kStackOverflow,
                   "Stack overflow: the script's methods call each other too deeply.");
    }
}

double ScriptRuntime::Random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

int64_t ScriptRuntime::MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void ScriptRuntime::checkpoint() {
    budget_ = kClockInterval;
    const int64_t now = clock_();
    if (now - lastYield_ < kYieldMicroseconds)
        return;
    // Set before the host is asked, so time spent inside Yield counts towards the next interval.
    lastYield_ = now;
    if (!Outside([this] { return Host.Yield(); }))
        ScriptFail(ScriptRuntimeErrors::kStopped, "The script was stopped.");
}

ScriptValue FitToType(ScriptValue value, ScriptBase type) {
    using K = ScriptValue::Kinds;
    switch (type) {
    case ScriptBase::Nothing:
        return {};
    case ScriptBase::Integer:
        // The bound lies just below 2^63, about 9.223e18, so the cast can't overflow. It drops the
        // fraction: 2.9 gives 2, -2.9 gives -2. NaN fails the comparison and ends in the error
        // below.
        if (value.Kind() == K::Double && std::fabs(value.AsDouble()) < 9.2e18)
            return ScriptValue::Integer(int64_t(value.AsDouble()));
        if (value.Kind() == K::Integer)
            return value;
        break;
    case ScriptBase::Double:
        if (value.Kind() == K::Integer)
            return ScriptValue::Double(double(value.AsInteger()));
        if (value.Kind() == K::Double)
            return value;
        break;
    case ScriptBase::Boolean:
        if (value.Kind() == K::Boolean)
            return value;
        break;
    case ScriptBase::String:
        if (value.Kind() == K::String)
            return value;
        break;
    }
    ScriptFail(ScriptRuntimeErrors::kOutOfRange, "The context answered a value of the wrong type.");
}
