#include "YieldFrame.h"

namespace Runemill {

RmBool yieldTrampoline(intptr_t context, int32_t position) noexcept {
    auto* frame = reinterpret_cast<YieldFrame*>(context);
    if (frame->Failure)
        return 0;
    try {
        return frame->Object.YieldTime(position) ? 1 : 0;
    } catch (...) {
        frame->Failure = std::current_exception();
        return 0;
    }
}

RmYieldCallback YieldFrame::callback() {
    return &yieldTrampoline;
}

void YieldFrame::rethrowFailure() const {
    if (Failure)
        std::rethrow_exception(Failure);
}

} // namespace Runemill
