/*
 * Asks the yield object whether a loop may go on, and keeps its refusal or exception.
 */
#include "core/text/binding/YieldSteps.h"

#include "runemill_blocks.h"

#include <algorithm>

namespace Runemill {

// The product is formed in 64 bits and clamped, so a YieldMax of 0 gives Max 1 and a question at
// every step.
YieldSteps::YieldSteps(iYieldCallback& object)
    : Object(object),
      Max(int32_t(std::clamp<int64_t>(int64_t(YieldMax) * kRecordsPerStep, 1, INT32_MAX))),
      Left(Max) {}

bool YieldSteps::ask(int32_t position) {
    Left = Max;
    try {
        Stopped = !Object.YieldTime(position);
    } catch (...) {
        Failure = std::current_exception();
        Stopped = true;
    }
    return !Stopped;
}

void YieldSteps::rethrowFailure() const {
    if (Failure)
        std::rethrow_exception(Failure);
}

} // namespace Runemill
