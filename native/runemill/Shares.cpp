/*
 * Turns an amount of work into a number of shares and runs a callback once per share, on top of
 * the runemill worker functions.
 */
#include "Workers.h"
#include "runemill_shares.h"

#include <algorithm>

static_assert(RM_MAX_SHARES == runemill::kMaxWorkers);

int32_t SharesFor(int64_t units, int64_t unitsPerShare) {
    return unitsPerShare < 1 ? 1 : runemill::workersFor(units, unitsPerShare);
}

void RunShares(int32_t count, RmShareWork work, void* context) {
    if (!work || count < 1)
        return;
    count = std::min(count, RM_MAX_SHARES);
    runemill::runBlocks(count, count, [&](int32_t share) { work(context, share); });
}
