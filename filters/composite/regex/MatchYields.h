// The yield protocol of the match loops, as the string library keeps it for its own searches:
// the callback gets the offset reached after every YieldMax matches, and once it answers
// anything but 1 the loop stops and keeps what it found.
#pragma once

#include "runemill_blocks.h"

namespace regex {

class MatchYields {
public:
    MatchYields(intptr_t context, RmYieldCallback callback)
        : context_(context), callback_(callback), max_(YieldMax) {}

    // Counts one match ending the search at position; false once the callback asked to stop.
    bool step(int32_t position) {
        if (++count_ >= max_) {
            count_ = 0;
            if (callback_ && callback_(context_, position) != 1)
                stopped_ = true;
        }
        return !stopped_;
    }

    bool stopped() const { return stopped_; }

private:
    intptr_t context_;
    RmYieldCallback callback_;
    int32_t max_; // YieldMax when the loop began
    int32_t count_ = 0;
    bool stopped_ = false;
};

} // namespace regex
