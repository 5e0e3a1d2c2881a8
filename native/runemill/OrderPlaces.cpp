#include "OrderPlaces.h"

#include "Sorting.h"
#include "Workers.h"

#include <array>
#include <atomic>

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

// Turns order[0, n) over in place: order[i] becomes the position at which range i stands. Each
// thread goes along several cycles at once, so that their reads from all over the order wait for
// memory together: a cursor stands at a position with the range it holds, read before the
// position's own entry is written. The entry of that range is due next, and holds the range the
// cycle goes on to. Each entry is written once, from the one position whose range it is, by the
// one cursor whose exchange finds it as it was read; a cursor that finds its next entry written
// has met a part of the cycle done, and ends. The threads start their cursors at the positions
// of their blocks whose entries are not written yet. An order that names a range twice, or one
// past the ranges, leaves an entry unwritten. False for such an order, and after a stop.
bool invert(int32_t* order, int32_t n, int32_t position, YieldCounter& counter) {
    const auto entry = [order](int32_t i) { return std::atomic_ref<int32_t>(order[i]); };
    const auto inside = [n](int32_t range) { return range >= 0 && range < n; };
    std::atomic<int64_t> written{0};
    std::atomic<bool> outside{false};
    runBlocks(
        workersFor(n, kRecordsPerWorker), blockCount(n, kRecordsPerBlock), counter,
        [&](int32_t block, YieldCounter& steps) {
            struct Cursor {
                int32_t position, range;
            };
            std::array<Cursor, kCursors> cursors{};
            const Slice slice = blockOf(n, block, kRecordsPerBlock);
            int32_t live = 0;
            int32_t scan = slice.first;
            int64_t ours = 0, counted = 0;
            for (;;) {
                for (; live < kCursors && scan < slice.last; ++scan) {
                    const int32_t range = entry(scan).load(std::memory_order_relaxed);
                    if (turned(range))
                        continue;
                    if (!inside(range)) {
                        outside = true;
                        return;
                    }
                    cursors[size_t(live++)] = {scan, range};
                    __builtin_prefetch(&order[range], 1);
                }
                if (live == 0)
                    break;
                for (int32_t c = 0; c < live;) {
                    Cursor& cursor = cursors[size_t(c)];
                    int32_t next = entry(cursor.range).load(std::memory_order_relaxed);
                    if (!turned(next) && !inside(next)) {
                        outside = true;
                        return;
                    }
                    if (turned(next) || !entry(cursor.range)
                                             .compare_exchange_strong(
                                                 next, int32_t(uint32_t(cursor.position) | kTurned),
                                                 std::memory_order_relaxed)) {
                        cursor = cursors[size_t(--live)];
                        continue;
                    }
                    cursor = {cursor.range, next};
                    __builtin_prefetch(&order[next], 1);
                    ++c;
                    ++ours;
                }
                if (ours - counted >= kRecordsPerCount) {
                    if (!steps.batchTo((ours - counted + kRecordsPerStep - 1) / kRecordsPerStep,
                                       [position] { return position; }))
                        break;
                    counted = ours;
                }
            }
            written += ours;
        });
    return !outside && !counter.stopped() && written == n;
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
