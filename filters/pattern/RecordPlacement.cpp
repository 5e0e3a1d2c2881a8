#include "filters/pattern/RecordPlacement.h"

#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace {

// The scratch block holds this share of the records' bytes (or the largest record, when that is
// more): each run but the last packs what is left once, so a smaller share costs more moves,
// and a larger one more memory beside the text.
constexpr int64_t kScratchShare = 16;
// Records a run handles between two counts on the steps.
constexpr int32_t kRecordsPerCount = 1024;
// Each record's length (from the layout) and place (its offset in the sorted records), in text
// order.
class Slots {
public:
    // The records' bytes together, and the longest record's.
    struct Extent {
        int32_t total = 0;
        int32_t longest = 0;
    };

    // The extent of the layout's records; none after a stop.
    static std::optional<Extent> extentOf(const RecordPlacement::Layout& layout,
                                          Runemill::YieldSteps& steps) {
        Extent extent;
        Runemill::YieldSteps::Batch batch(steps);
        layout.forEach([&](int32_t, int32_t length) {
            extent.total += length;
            extent.longest = std::max(extent.longest, length);
            batch.step(layout.start());
        });
        return steps.stopped() ? std::nullopt : std::optional(extent);
    }

    Slots(const RecordPlacement::Layout& layout, std::unique_ptr<int32_t[]> places, Extent extent)
        : layout_(layout), places_(std::move(places)), extent_(extent) {}

    int32_t count() const { return layout_.count(); }
    int32_t length(int32_t record) const { return layout_.length(record); }
    int32_t place(int32_t record) const { return places_[size_t(record)]; }
    int32_t total() const { return extent_.total; }
    int32_t longest() const { return extent_.longest; }

private:
    const RecordPlacement::Layout& layout_;
    std::unique_ptr<int32_t[]> places_;
    Extent extent_;
};

// The places an order gives the records of the layout: order[p] is the record at place p. The
// order is given up once they are known. After a stop the places are incomplete.
std::unique_ptr<int32_t[]> placesOf(const RecordPlacement::Layout& layout,
                                    std::vector<int32_t>& order, Runemill::YieldSteps& steps) {
    // The records come in sorted order, from all over the text: each record's entry holds its
    // length until it takes its place, so that a record costs one entry to read and write,
    // fetched a few places ahead.
    auto places = std::make_unique_for_overwrite<int32_t[]>(order.size());
    int32_t record = 0;
    Runemill::YieldSteps::Batch batch(steps);
    layout.forEach([&](int32_t, int32_t length) {
        places[size_t(record++)] = length;
        batch.step(layout.start());
    });
    constexpr size_t kAhead = 16;
    int32_t total = 0;
    for (size_t p = 0; p < order.size() && batch.step(layout.start()); ++p) {
        if (p + kAhead < order.size())
            __builtin_prefetch(&places[size_t(order[p + kAhead])], 1);
        total += std::exchange(places[size_t(order[p])], total);
    }
    std::vector<int32_t>().swap(order);
    return places;
}

// Whether places keep every record of the layout inside their total; false after a stop too.
bool placesInside(const RecordPlacement::Layout& layout, const int32_t* places, int32_t total,
                  Runemill::YieldSteps& steps) {
    int32_t record = 0;
    bool inside = true;
    Runemill::YieldSteps::Batch batch(steps);
    layout.forEach([&](int32_t, int32_t length) {
        const int32_t place = places[size_t(record++)];
        inside = inside && place >= 0 && place <= total - length && batch.step(layout.start());
    });
    return inside;
}

// Each record of the list exactly once; false after a stop too.
bool takesEveryRecordOnce(std::span<const int32_t> order, int32_t count, int32_t position,
                          Runemill::YieldSteps& steps) {
    if (order.size() != size_t(count))
        return false;
    std::vector<bool> seen(order.size());
    Runemill::YieldSteps::Batch batch(steps);
    for (const int32_t record : order) {
        if (record < 0 || record >= count || seen[size_t(record)] || !batch.step(position))
            return false;
        seen[size_t(record)] = true;
    }
    return true;
}

// Moves the records one directly after the other from the layout's start, dropping the gaps.
// Records with no gap between them move together. The steps are taken, and the pass goes on to
// its end even once they stop, so that a stop finds the gaps closed.
void closeGaps(char* bytes, const RecordPlacement::Layout& layout, Runemill::YieldSteps& steps) {
    int32_t read = layout.start(), write = layout.start();
    int32_t runFrom = read, runTo = write, runLength = 0;
    Runemill::YieldSteps::Batch batch(steps);
    const auto moveRun = [&] {
        if (runFrom != runTo && runLength > 0)
            std::memmove(bytes + runTo, bytes + runFrom, size_t(runLength));
    };
    layout.forEach([&](int32_t gap, int32_t length) {
        if (gap > 0) {
            moveRun();
            read += gap;
            runFrom = read;
            runTo = write;
            runLength = 0;
        }
        runLength += length;
        read += length;
        write += length;
        batch.step(layout.start());
    });
    moveRun();
}

// Puts back the records of a run stopped part-way, from the record first on: the records not
// yet placed stood one after the other in text order from from; the run copied those it takes
// to the scratch block and packed the others, in text order, from packed on.
void undoTaking(char* bytes, int32_t from, int32_t packed, const Slots& slots, int32_t first,
                int32_t placed, int64_t limit, const char* scratch) {
    int32_t write = from, read = packed;
    for (int32_t record = first; record < slots.count(); ++record) {
        const int32_t place = slots.place(record), length = slots.length(record);
        if (place < placed)
            continue;
        // Each move goes down, onto bytes already read.
        if (int64_t(place) + length <= limit) {
            std::memcpy(bytes + write, scratch + (place - placed), size_t(length));
        } else {
            std::memmove(bytes + write, bytes + read, size_t(length));
            read += length;
        }
        write += length;
    }
}

// One run over the records not yet placed (those whose place is not below placed), which stand
// one after the other in text order up to end: those whose places lie in [placed, placed + room)
// are copied to their offset in the scratch block, and the others packed against end, keeping
// their order. Answers the place of the first record left, where the next run begins: so a run
// places exactly the records whose places lie between its start and the next run's. A step a
// record; after a stop the records stand as they did before the run, and the answer is -1.
int32_t takeRun(char* bytes, int32_t end, const Slots& slots, int32_t placed, int64_t room,
                int32_t total, char* scratch, Runemill::YieldSteps& steps) {
    const int32_t position = end - total + placed;
    const int64_t limit = int64_t(placed) + room;
    int32_t nextPlace = total;
    int32_t oldEnd = end, write = end;
    // Records kept that stood directly after one another, not yet moved.
    int32_t keptFrom = end, keptTo = end;
    const auto moveKept = [&] {
        const int32_t length = keptTo - keptFrom;
        if (write != keptTo)
            std::memmove(bytes + write - length, bytes + keptFrom, size_t(length));
        write -= length;
    };
    // From the back: each move goes up or stays, never onto a record still to be read. The
    // records are counted on the steps a chunk at a time, so that the loop over a chunk is the
    // run's own.
    for (int32_t chunkEnd = slots.count(); chunkEnd > 0;) {
        const int32_t chunkStart = std::max(chunkEnd - kRecordsPerCount, 0);
        for (int32_t record = chunkEnd - 1; record >= chunkStart; --record) {
            const int32_t place = slots.place(record);
            if (place < placed)
                continue;
            const int32_t length = slots.length(record);
            const int32_t oldStart = oldEnd - length;
            if (int64_t(place) + length <= limit) {
                moveKept();
                keptFrom = keptTo = oldStart;
                std::memcpy(scratch + (place - placed), bytes + oldStart, size_t(length));
            } else {
                nextPlace = std::min(nextPlace, place);
                keptFrom = oldStart;
            }
            oldEnd = oldStart;
        }
        if (!steps.steps(chunkEnd - chunkStart, position)) {
            moveKept();
            undoTaking(bytes, oldEnd, write, slots, chunkStart, placed, limit, scratch);
            return -1;
        }
        chunkEnd = chunkStart;
    }
    moveKept();
    return nextPlace;
}

// Where the run that begins at the place placed ends: the least place of a record it leaves.
int32_t runEnd(const Slots& slots, int32_t placed, int64_t room, int32_t total) {
    const int64_t limit = int64_t(placed) + room;
    int32_t end = total;
    for (int32_t record = 0; record < slots.count(); ++record) {
        const int32_t place = slots.place(record);
        if (place >= placed && int64_t(place) + slots.length(record) > limit)
            end = std::min(end, place);
    }
    return end;
}

// Undoes the run that placed the places [from, to): its records, at base + from in their sorted
// order, go back among the records still to be placed, which stand in text order from base + to,
// so that all of them stand in text order from base + from.
void undoRun(char* bytes, int32_t base, const Slots& slots, int32_t from, int32_t to,
             char* scratch) {
    std::memcpy(scratch, bytes + base + from, size_t(to - from));
    int32_t write = base + from, read = base + to;
    for (int32_t record = 0; record < slots.count(); ++record) {
        const int32_t place = slots.place(record), length = slots.length(record);
        if (place < from)
            continue;
        if (place < to) {
            std::memcpy(bytes + write, scratch + (place - from), size_t(length));
        } else {
            std::memmove(bytes + write, bytes + read, size_t(length));
            read += length;
        }
        write += length;
    }
}

// The gaps between the records of a layout, kept so that a stopped placement can put the range
// back: where each stands among the records with the gaps closed, and their bytes in order.
struct Gaps {
    struct Gap {
        int32_t closedAt;
        int32_t length;
    };
    std::vector<Gap> where;
    std::string bytes;

    Gaps(const char* text, const RecordPlacement::Layout& layout) {
        int32_t read = layout.start(), closedAt = 0;
        layout.forEach([&](int32_t gap, int32_t length) {
            if (gap > 0) {
                where.push_back({closedAt, gap});
                bytes.append(text + read, size_t(gap));
            }
            read += gap + length;
            closedAt += length;
        });
    }

    // Opens the gaps again between the records, which stand one after the other in text order
    // from base: the last first, so that every move goes up onto bytes already moved.
    void reopen(char* text, int32_t base, int32_t total) const {
        int32_t shift = int32_t(bytes.size());
        int32_t segmentEnd = total;
        for (size_t i = where.size(); i-- > 0;) {
            const Gap& gap = where[i];
            std::memmove(text + base + gap.closedAt + shift, text + base + gap.closedAt,
                         size_t(segmentEnd - gap.closedAt));
            shift -= gap.length;
            std::memcpy(text + base + gap.closedAt + shift, bytes.data() + shift,
                        size_t(gap.length));
            segmentEnd = gap.closedAt;
        }
    }
};

// Puts the range back as it was before the placement, which stopped before the run that begins
// at the place placed.
void putBack(char* bytes, int32_t base, const Slots& slots, int32_t placed, int64_t room,
             int32_t total, char* scratch, const Gaps& gaps) {
    std::vector<int32_t> starts;
    for (int32_t start = 0; start < placed; start = runEnd(slots, start, room, total))
        starts.push_back(start);
    for (size_t run = starts.size(); run-- > 0;)
        undoRun(bytes, base, slots, starts[run], run + 1 < starts.size() ? starts[run + 1] : placed,
                scratch);
    gaps.reopen(bytes, base, total);
}

} // namespace

namespace RecordPlacement {

std::optional<Layout> Layout::Of(std::span<const std::span<const int32_t>> lists,
                                 int32_t recordValues, int32_t rangeFirst, int32_t start,
                                 int32_t finish, Runemill::YieldSteps& steps) {
    if (recordValues < rangeFirst + 2 || start < 0 || finish < start)
        return std::nullopt;
    size_t count = 0;
    for (const std::span<const int32_t> values : lists)
        count += values.size() / size_t(recordValues);
    if (count > size_t(INT32_MAX))
        return std::nullopt;
    Layout layout(start, finish);
    layout.lengths_.reserve(count);
    int32_t reached = start;
    Runemill::YieldSteps::Batch batch(steps);
    for (const std::span<const int32_t> values : lists)
        for (size_t at = 0; at + size_t(recordValues) <= values.size();
             at += size_t(recordValues)) {
            const int32_t first = values[at + size_t(rangeFirst)];
            if (!layout.add(first, values[at + size_t(rangeFirst) + 1], reached) ||
                !batch.step(first))
                return std::nullopt;
        }
    return layout;
}

std::optional<Layout> Layout::OfStarts(std::span<const int32_t> starts, int32_t start,
                                       int32_t finish, Runemill::YieldSteps& steps) {
    if (start < 0 || finish < start || starts.empty() || starts.size() - 1 > size_t(INT32_MAX))
        return std::nullopt;
    Layout layout(start, finish);
    layout.lengths_.reserve(starts.size() - 1);
    int32_t reached = start;
    Runemill::YieldSteps::Batch batch(steps);
    for (size_t at = 0; at + 1 < starts.size(); ++at)
        if (!layout.add(starts[at], starts[at + 1], reached) || !batch.step(starts[at]))
            return std::nullopt;
    return layout;
}

bool Layout::add(int32_t first, int32_t last, int32_t& reached) {
    if (first < start_ || last > finish_ || last < first || (first < last && first < reached))
        return false;
    const int32_t record = count();
    const int32_t length = last - first;
    if (length > 0 && first > reached)
        gaps_.push_back({record, first - reached});
    if (length >= kLong)
        longs_.push_back({record, length});
    lengths_.push_back(uint8_t(std::min<int32_t>(length, kLong)));
    if (length > 0)
        reached = last;
    return true;
}

int32_t Layout::longLength(int32_t record) const {
    return std::lower_bound(longs_.begin(), longs_.end(), record,
                            [](const Beside& entry, int32_t r) { return entry.record < r; })
        ->value;
}

namespace {

// Puts the records of the slots at their places from the layout's start.
std::optional<int32_t> placeSlots(osMemoryBlock& text, const Layout& layout, const Slots& slots,
                                  Runemill::YieldSteps& steps) {
    const int32_t base = layout.start(), finish = layout.finish();
    const int32_t total = slots.total();
    {
        const int64_t room = std::max<int64_t>({slots.longest(), total / kScratchShare, 1});
        const auto scratch = std::make_unique_for_overwrite<char[]>(size_t(room));

        const BlockLock textLock(text);
        char* const bytes = textLock.bytes().data();
        const Gaps gaps(bytes, layout);
        if (!gaps.where.empty())
            closeGaps(bytes, layout, steps);
        if (steps.stopped()) {
            gaps.reopen(bytes, base, total);
            return std::nullopt;
        }
        // The order is not read again. The allocator would keep its pages (and those the sort
        // freed) for later allocations: they go back to the system before the runs write the
        // scratch block.
        ::malloc_trim(0);
        for (int32_t placed = 0; placed < total;) {
            const int32_t next =
                takeRun(bytes, base + total, slots, placed, room, total, scratch.get(), steps);
            if (next < 0) {
                putBack(bytes, base, slots, placed, room, total, scratch.get(), gaps);
                return std::nullopt;
            }
            std::memcpy(bytes + base + placed, scratch.get(), size_t(next - placed));
            placed = next;
        }
    }
    if (base + total < finish)
        text.InsertText({}, base + total, finish);
    return total;
}

} // namespace

std::optional<int32_t> PlaceInOrder(osMemoryBlock& text, const Layout& layout,
                                    std::vector<int32_t> order, Runemill::YieldSteps& steps) {
    if (layout.finish() > text.GetSize() ||
        !takesEveryRecordOnce(order, layout.count(), layout.start(), steps))
        return std::nullopt;
    std::unique_ptr<int32_t[]> places = placesOf(layout, order, steps);
    const std::optional<Slots::Extent> extent = Slots::extentOf(layout, steps);
    if (!extent)
        return std::nullopt;
    return placeSlots(text, layout, Slots(layout, std::move(places), *extent), steps);
}

std::optional<int32_t> PlaceAt(osMemoryBlock& text, const Layout& layout,
                               std::unique_ptr<int32_t[]> places, Runemill::YieldSteps& steps) {
    const std::optional<Slots::Extent> extent = Slots::extentOf(layout, steps);
    if (layout.finish() > text.GetSize() || !places || !extent ||
        !placesInside(layout, places.get(), extent->total, steps))
        return std::nullopt;
    return placeSlots(text, layout, Slots(layout, std::move(places), *extent), steps);
}

} // namespace RecordPlacement
