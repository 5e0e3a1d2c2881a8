// Hands a yield object to native code as a context value and a C callback. No exception crosses
// the native frames: the callback catches what YieldTime throws, keeps it and answers stop, and
// rethrow() raises it again once the native call has returned.
#pragma once

#include "runemill_types.h"

#include <exception>

class iYieldCallback;

namespace regex {

class YieldBridge {
public:
    explicit YieldBridge(iYieldCallback* target) : target_(target) {}

    intptr_t context() { return reinterpret_cast<intptr_t>(this); }
    // Null without a yield object, so the native code makes no calls.
    RmYieldCallback callback() const { return target_ ? &answer : nullptr; }
    void rethrow() const;

private:
    static RmBool answer(intptr_t context, int32_t position) noexcept;

    iYieldCallback* target_;
    std::exception_ptr error_;
};

} // namespace regex
