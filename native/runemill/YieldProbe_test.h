// A yield callback for tests: records every call and answers 0 at a chosen call.
#pragma once

#include "runemill_blocks.h"
#include "runemill_types.h"

#include <vector>

struct YieldProbe {
    int stopAtCall = 0; // 0: never stop
    std::vector<int32_t> positions;

    static RmBool callback(intptr_t context, int32_t position) {
        auto* probe = reinterpret_cast<YieldProbe*>(context);
        probe->positions.push_back(position);
        return int(probe->positions.size()) == probe->stopAtCall ? 0 : 1;
    }
    intptr_t context() { return reinterpret_cast<intptr_t>(this); }
    int calls() const { return int(positions.size()); }
};

// Lowers YieldMax for one test so that short texts reach the callback.
struct YieldEvery {
    int32_t saved = YieldMax;
    explicit YieldEvery(int32_t steps) { YieldMax = steps; }
    ~YieldEvery() { YieldMax = saved; }
};
