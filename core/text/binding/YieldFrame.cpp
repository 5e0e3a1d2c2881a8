/*
 * Connects the library's callback to YieldTime by casting the context back to the frame, which
 * records a stop or an exception.
 */
#include "core/text/binding/YieldFrame.h"

namespace Runemill {

RmBool yieldTrampoline(intptr_t context, int32_t position) noexcept {
    auto* frame = reinterpret_cast<YieldFrame*>(context);
    // Only a kept exception prevents another question; after a plain false, a later call asks
    // YieldTime again.
    if (!frame->Failure) {
        try {
            if (frame->Object.YieldTime(position))
                return 1;
        } catch (...) {
            frame->Failure = std::current_exception();
        }
    }
    frame->Stopped = true;
    return 0;
}

RmYieldCallback YieldFrame::callback() {
    return &yieldTrampoline;
}

void YieldFrame::rethrowFailure() const {
    if (Failure)
        std::rethrow_exception(Failure);
}

} // namespace Runemill
