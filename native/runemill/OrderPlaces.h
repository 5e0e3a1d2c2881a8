// From the order of ranges that follow one another to their places: where each begins once they
// are put one directly after the other in that order. The places take the order's own memory.
#pragma once

#include "FollowingRanges.h"
#include "YieldCounter.h"

#include <cstdint>

namespace runemill {

// The ranges in the order order[0, n) gives (order[p] is the range at position p), one after the
// other from where the first range of ranges begins, had on several threads. Throws
// std::bad_alloc when memory is short. A step every few ranges; after a stop the answer holds
// only part of them.
FollowingRanges inOrder(const FollowingRanges& ranges, const int32_t* order, int32_t n,
                        YieldCounter& counter);

// Turns order[0, n) into places: order[i] becomes the offset, from the first of sorted, at which
// range i begins in sorted, which inOrder gave for that order. The order is turned over in place,
// and each range's position then gives its place, so that the places put the ranges one directly
// after the other. A step every few ranges; false for an order that does not name each range once,
// and after a stop, order then of no use.
bool placesOfOrder(int32_t* order, int32_t n, const FollowingRanges& sorted, YieldCounter& counter);

} // namespace runemill
