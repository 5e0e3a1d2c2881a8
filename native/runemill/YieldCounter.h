// The yield protocol: one step at a time, a callback every YieldMax steps, and a stop once the
// callback answers anything but 1 (or, for exports that say so, 0).
#pragma once

#include "runemill_blocks.h"

namespace runemill {

class YieldCounter {
public:
    enum class Answer { ContinueOnOne, ContinueOnNonZero };

    YieldCounter(intptr_t context, RmYieldCallback callback,
                 Answer answer = Answer::ContinueOnOne)
        : context_(context), callback_(callback), answer_(answer), max_(YieldMax) {}

    // Counts one step ending at position; false once the caller asked to stop.
    bool step(int32_t position) {
        if (++count_ >= max_) {
            count_ = 0;
            if (callback_) {
                const RmBool reply = callback_(context_, position);
                if (answer_ == Answer::ContinueOnOne ? reply != 1 : reply == 0)
                    stopped_ = true;
            }
        }
        return !stopped_;
    }

    // Steps that may pass before the next callback; a scan can take up to this many at once.
    int32_t stepsToCallback() const { return max_ - count_ > 1 ? max_ - count_ : 1; }

    // Counts n steps at once (1 <= n <= stepsToCallback()), the last one ending at position.
    bool steps(int32_t n, int32_t position) {
        count_ += n - 1;
        return step(position);
    }

    bool stopped() const { return stopped_; }

private:
    intptr_t context_;
    RmYieldCallback callback_;
    Answer answer_;
    int32_t max_; // YieldMax when the work began
    int32_t count_ = 0;
    bool stopped_ = false;
};

} // namespace runemill
