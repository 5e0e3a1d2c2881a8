// The state of one run of a compiled script: its host (print, input, the watchdog's yield), its
// context, the line being run, the call depth and the watchdog's count and clock. Frames hold the slots of
// one method call; every variable was given its slot when the script was compiled.
#pragma once

#include "platform/script/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>

class iScriptContext;

// What a running script asks of the program around it.
class iScriptHost {
public:
    virtual ~iScriptHost() = default;
    virtual void Print(const std::string& message) = 0;
    virtual std::string Input(const std::string& prompt) = 0;
    // Called once kYieldMicroseconds have passed since the run started or last yielded, at a loop
    // pass or a method call; false stops the script.
    virtual bool Yield() = 0;
};

class ScriptRuntime {
public:
    // Loop passes and calls between two readings of the clock: few enough that a pass of any
    // cost is seen within a fraction of kYieldMicroseconds, many enough that reading costs nothing.
    static constexpr int32_t kClockInterval = 256;
    // Time between two questions to the host's Yield, so the program answers while a script runs.
    static constexpr int64_t kYieldMicroseconds = 10000;
    // A monotonic clock in microseconds.
    using Clock = int64_t (*)();
    // The clock the watchdog reads by default: coarse, as it only needs to see 10 ms go by.
    static int64_t MonotonicMicroseconds();
    // Nested calls of script methods; the stack limit below usually ends recursion first.
    static constexpr int32_t kMaxCallDepth = 10000;
    // Machine stack a run may use below the frame that started it.
    static constexpr uintptr_t kMaxStackBytes = 1024 * 1024;
    // Elements an array may hold, so that a wrong bound fails clearly instead of exhausting memory.
    static constexpr int64_t kMaxArrayElements = int64_t(1) << 26;

    // memoryLimit: the bytes of texts and arrays the run may hold (ScriptMemory).
    ScriptRuntime(iScriptHost& host, iScriptContext* context, int64_t memoryLimit,
                  Clock clock = &MonotonicMicroseconds);
    ~ScriptRuntime();
    ScriptRuntime(const ScriptRuntime&) = delete;
    ScriptRuntime& operator=(const ScriptRuntime&) = delete;

    iScriptHost& Host;
    iScriptContext* Context;
    int32_t Line = 0;
    // Where the short texts given to array elements are cut from.
    ScriptArena Arena;

    // Counts a loop pass or a call; every kClockInterval of them reads the clock and asks the
    // host's Yield when kYieldMicroseconds have passed.
    void Tick() {
        if (--budget_ <= 0)
            checkpoint();
    }
    // Enters a script method call; raises a run-time error when the recursion goes too deep.
    void EnterCall();
    void LeaveCall() { --depth_; }

    double Random();

    // Runs a call of the host or the context, during which other runs may go on; this run's
    // memory budget is current again afterwards.
    template <class Call> auto Outside(Call&& call) {
        struct Back {
            ScriptMemory* memory;
            ~Back() { ScriptMemory::MakeCurrent(memory); }
        } back{memory_};
        return call();
    }

private:
    friend class ScriptScratch;
    void checkpoint();

    int32_t budget_ = kClockInterval;
    Clock clock_;
    int64_t lastYield_;
    int32_t depth_ = 0;
    uintptr_t stackBase_;
    std::mt19937_64 random_;
    ScriptMemory* memory_;
    std::string scratch_;
};

// A text to build in before it is stored, lent by the run for as long as this object lives, so
// that building one text after another reuses the same memory. A text built while another is
// being built (in a method that an expression calls) takes a buffer of its own.
class ScriptScratch {
public:
    explicit ScriptScratch(ScriptRuntime& runtime)
        : Text(std::move(runtime.scratch_)), runtime_(runtime) {
        Text.clear();
    }
    ScriptScratch(const ScriptScratch&) = delete;
    ScriptScratch& operator=(const ScriptScratch&) = delete;
    // The larger buffer is kept, unless it is larger than a text of a line or two needs.
    ~ScriptScratch() {
        if (Text.capacity() <= kKept && Text.capacity() > runtime_.scratch_.capacity())
            runtime_.scratch_ = std::move(Text);
    }

    std::string Text;

private:
    static constexpr size_t kKept = 1 << 20;
    ScriptRuntime& runtime_;
};

// The slots of one method call.
struct ScriptFrame {
    ScriptValue* Slots;
    ScriptRuntime& Runtime;
    ScriptValue Result;
};

// A value handed in by the context, made the declared type: numbers convert into each other, and
// any other difference is a run-time error, so that compiled code never sees a wrong type.
ScriptValue FitToType(ScriptValue value, ScriptBase type);
