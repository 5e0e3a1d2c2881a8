/*
 * Turns YieldTime's answer into 1 or 0 for native code.
 */
#include "YieldBridge.h"

#include "iYieldCallback.h"

namespace regex {

RmBool YieldBridge::answer(intptr_t context, int32_t position) noexcept {
    auto* bridge = reinterpret_cast<YieldBridge*>(context);
    try {
        return bridge->target_->YieldTime(position) ? 1 : 0;
    } catch (...) {
        // The 0 returned next looks like an ordinary stop; only error_ tells them apart.
        bridge->error_ = std::current_exception();
        return 0;
    }
}

void YieldBridge::rethrow() const {
    if (error_)
        std::rethrow_exception(error_);
}

} // namespace regex
