#include "core/text/binding/YieldSteps.h"

#include "runemill_blocks.h"

namespace Runemill {

YieldSteps::YieldSteps(iYieldCallback& object) : Object(object), Max(YieldMax), Left(Max) {}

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
