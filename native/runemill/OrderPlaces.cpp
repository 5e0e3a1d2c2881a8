#include "OrderPlaces.h"

#include "Sorting.h"
#include "Workers.h"

#include <array>

namespace runemill {
namespace {

// Marks an entry of the order that holds its position already. Indices never reach it.
constexpr uint32_t kTurned = uint32_t(1) << 31;

bool turned(int32_t entry) {
    return (uint32_t(entry) & kTurned) != 0;
}

// Cycles followed at once, and ranges fetched ahead in the passes over them.
constexpr int32_t kCursors = 32;
constexpr int32_t kAhead = 16;

// Turns order[0, n) over in place: order[i] becomes the position at which range i stands. It goes
// along several cycles at once, so that their reads from all over the order wait for memory
// together: a cursor stands at a position with the range it holds, read before the position's
// own entry is written. The entry of that range is due next, and holds the range the cycle goes
// on to. Each entry is written once, from the one position whose range it is; a cursor that
// finds its next entry written has met the part of the cycle done, and ends. An order that names
// a range twice, or one past the ranges, leaves an entry unwritten. False for such an order, and
// after a stop.
bool invert(int32_t* order, int32_t n, int32_t position, YieldCounter& counter) {
    struct Cursor {
        int32_t position, range;
    };
    std::array<Cursor, kCursors> cursors{};
    int32_t live = 0;
    int32_t scan = 0;
    int64_t written = 0, counted = 0;
    const auto inside = [n](int32_t range) { return range >= 0 && range < n; };
    for (;;) {
        for (; live < kCursors && scan < n; ++scan)
            if (!turned(order[scan])) {
                if (!inside(order[scan]))
                    return false;
                cursors[size_t(live++)] = {scan, order[scan]};
                __builtin_prefetch(&order[order[scan]], 1);
            }
        if (live == 0)
            break;
        for (int32_t c = 0; c < live;) {
            Cursor& cursor = cursors[size_t(c)];
            const int32_t next = order[cursor.range];
            if (turned(next)) {
                cursor = cursors[size_t(--live)];
                continue;
            }
            if (!inside(next))
                return false;
            order[cursor.range] = int32_t(uint32_t(cursor.position) | kTurned);
            cursor = {cursor.range, next};
            __builtin_prefetch(&order[next], 1);
            ++c;
            ++written;
        }
        if (written - counted >= kRecordsPerCount) {
            if (!counter.batchTo((written - counted + kRecordsPerStep - 1) / kRecordsPerStep,
                                 [position] { return position; }))
                return false;
            counted = written;
        }
    }
    return written == n;
}

} // namespace

FollowingRanges inOrder(const FollowingRanges& ranges, const int32_t* order, int32_t n,
                        YieldCounter& counter) {
    return FollowingRanges::ofLengths(
        n, n > 0 ? ranges.start(0) : 0, workersFor(n, kRecordsPerWorker),
        [&](int32_t p) {
            if (p + kAhead < n)
                ranges.fetch(order[p + kAhead]);
            return ranges.length(order[p]);
        },
        counter);
}

bool placesOfOrder(int32_t* order, int32_t n, const FollowingRanges& sorted,
                   YieldCounter& counter) {
    const int32_t first = n > 0 ? sorted.start(0) : 0;
    if (!invert(order, n, first, counter))
        return false;
    runBlocks(workersFor(n, kRecordsPerWorker), blockCount(n, kRecordsPerBlock), counter,
              [&](int32_t block, YieldCounter& steps) {
                  const Slice slice = blockOf(n, block, kRecordsPerBlock);
                  const auto positionOf = [order](int32_t i) {
                      return int32_t(uint32_t(order[i]) & ~kTurned);
                  };
                  stepThrough(
                      slice.first, slice.last, steps, [first](int32_t) { return first; },
                      [&](int32_t i) {
                          if (i + kAhead < slice.last)
                              sorted.fetch(positionOf(i + kAhead));
                          order[i] = sorted.start(positionOf(i)) - first;
                      });
              });
    return !counter.stopped();
}

} // namespace runemill
