// The yield path of the program's own long loops over a library call's results: a step per
// unit of work, and the yield object's YieldTime every YieldMax steps, as the library calls back.
// Once YieldTime has answered false, or thrown, every later step answers false without asking
// again, so that the loop can put back what it changed before the failure is rethrown.
#pragma once

#include "core/interfaces/iYieldCallback.h"

#include <cstdint>
#include <exception>

namespace Runemill {

class YieldSteps {
public:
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
    int32_t Max; // YieldMax when the work began
    int32_t Left;
    bool Stopped = false;
    std::exception_ptr Failure;
};

} // namespace Runemill
