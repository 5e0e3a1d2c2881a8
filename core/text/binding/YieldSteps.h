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
    bool step(int32_t position) {
        if (Stopped)
            return false;
        return --Left > 0 || ask(position);
    }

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
