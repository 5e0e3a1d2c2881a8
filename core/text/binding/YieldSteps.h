// The yield path of the program's own long loops over a library call's results: a step per
// record handled, and the yield object's YieldTime every YieldMax times kRecordsPerStep records,
// about as often, by time, as the library calls back over the same records.
// Once YieldTime has answered false, or thrown, every later step answers false without asking
// again, so that the loop can put back what it changed before the failure is rethrown.
#pragma once

#include "core/interfaces/iYieldCallback.h"

#include <cstdint>
#include <exception>

namespace Runemill {

class YieldSteps {
public:
    static constexpr int32_t kRecordsPerStep = 32;

    explicit YieldSteps(iYieldCallback& object);
    YieldSteps(const YieldSteps&) = delete;
    YieldSteps& operator=(const YieldSteps&) = delete;

    // Counts one step at position; false once the work was told to stop.
    bool step(int32_t position) { return steps(1, position); }

    // Counts n records at once, for a loop that keeps its own count between the calls.
    bool steps(int32_t n, int32_t position) {
        if (Stopped)
            return false;
        Left -= n;
        return Left > 0 || ask(position);
    }

    // A loop's own count of its records, handed to the steps kRecordsPerStep at a time: held on
    // the loop's stack, it stays in a register where the loop writes through pointers. A stop is
    // seen at those records.
    class Batch {
    public:
        explicit Batch(YieldSteps& steps) : Steps(steps) {}
        bool step(int32_t position) {
            if (++Counted < kRecordsPerStep)
                return true;
            Counted = 0;
            return Steps.steps(kRecordsPerStep, position);
        }

    private:
        YieldSteps& Steps;
        int32_t Counted = 0;
    };

    bool stopped() const { return Stopped; }
    // Rethrows what YieldTime threw, if anything.
    void rethrowFailure() const;

private:
    bool ask(int32_t position);

    iYieldCallback& Object;
    int32_t Max; // records between two questions
    int32_t Left;
    bool Stopped = false;
    std::exception_ptr Failure;
};

} // namespace Runemill
