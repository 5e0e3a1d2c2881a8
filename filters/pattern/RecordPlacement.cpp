#include "filters/pattern/RecordPlacement.h"

#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The scratch block holds this share of the range (or the largest record, when that is more):
// each run but the last packs what is left once, so a smaller share costs more moves, and a
// larger one more memory beside the text.
constexpr int64_t kScratchShare = 16;
// The start of a placed record: its bytes are in the scratch block or at their place, and its
// old place may be overwritten.
constexpr int32_t kPlaced = -1;
// How many records ahead of the copy a record's range, and then its bytes, are asked for: the
// range must have come before its start can be read.
constexpr int32_t kRangeLead = 16;
constexpr int32_t kTextLead = 8;

// The records of a list, in text order, each with where it stands while it moves.
class Records {
public:
    Records(std::span<char> list, int32_t recordValues, int32_t rangeFirst)
        : values_(reinterpret_cast<int32_t*>(list.data()) + rangeFirst), stride_(recordValues),
          count_(int32_t(list.size() / (size_t(recordValues) * sizeof(int32_t)))) {}

    int32_t count() const { return count_; }
    int32_t start(int32_t record) const { return values_[size_t(record) * stride_]; }
    int32_t end(int32_t record) const { return values_[size_t(record) * stride_ + 1]; }
    int32_t length(int32_t record) const { return end(record) - start(record); }
    const int32_t* address(int32_t record) const { return values_ + size_t(record) * stride_; }

    void move(int32_t record, int32_t shift) {
        values_[size_t(record) * stride_] += shift;
        values_[size_t(record) * stride_ + 1] += shift;
    }
    void markPlaced(int32_t record) { values_[size_t(record) * stride_] = kPlaced; }
    bool placed(int32_t record) const { return start(record) == kPlaced; }

    // Every record inside [start, finish), none ending before it starts, and each record that
    // holds bytes after the one before it that does. An empty record holds no byte and may stand
    // anywhere.
    bool inTextOrder(int32_t start, int32_t finish) const {
        int32_t reached = start;
        for (int32_t record = 0; record < count_; ++record) {
            const int32_t first = this->start(record), last = end(record);
            if (first < start || last > finish || last < first)
                return false;
            if (first == last)
                continue;
            if (first < reached)
                return false;
            reached = last;
        }
        return true;
    }

private:
    int32_t* values_;
    int32_t stride_;
    int32_t count_;
};

// Each record of the list exactly once.
bool takesEveryRecordOnce(std::span<const int32_t> order, int32_t count) {
    if (order.size() != size_t(count))
        return false;
    std::vector<bool> seen(order.size());
    for (const int32_t record : order) {
        if (record < 0 || record >= count || seen[size_t(record)])
            return false;
        seen[size_t(record)] = true;
    }
    return true;
}

// Moves the records not yet placed, in text order, to end at finish. Records that lie one
// directly after the other move together, in one move.
void packAgainstEnd(char* bytes, Records& records, int32_t finish) {
    int32_t write = finish;
    int32_t runStart = finish, runEnd = finish, shift = 0;
    const auto moveRun = [&] {
        if (shift != 0)
            std::memmove(bytes + runStart + shift, bytes + runStart, size_t(runEnd - runStart));
        write = runStart + shift;
    };
    // From the back: each run moves up or stays, never onto a record still to be moved.
    for (int32_t record = records.count() - 1; record >= 0; --record) {
        if (records.placed(record))
            continue;
        const int32_t end = records.end(record);
        if (end != runStart) {
            moveRun();
            runEnd = end;
            shift = write - end;
        }
        runStart = records.start(record);
        records.move(record, shift);
    }
    moveRun();
}

// Copies records from order[next] on to the scratch block while they fit, and answers the bytes
// copied. The records' ranges and bytes are read in the order given, which jumps: each is asked
// for some records ahead of its use.
int64_t takeRun(const char* bytes, Records& records, std::span<const int32_t> order,
                size_t& next, char* scratch, int64_t room) {
    int64_t filled = 0;
    for (; next < order.size(); ++next) {
        if (next + kRangeLead < order.size())
            __builtin_prefetch(records.address(order[next + kRangeLead]));
        if (next + kTextLead < order.size())
            __builtin_prefetch(bytes + records.start(order[next + kTextLead]));
        const int32_t record = order[next];
        const int32_t length = records.length(record);
        if (filled + length > room)
            break;
        std::memcpy(scratch + filled, bytes + records.start(record), size_t(length));
        filled += length;
        records.markPlaced(record);
    }
    return filled;
}

} // namespace

namespace RecordPlacement {

std::optional<int32_t> PlaceInOrder(osMemoryBlock& text, int32_t start, int32_t finish,
                                    osMemoryBlock& list, int32_t recordValues, int32_t rangeFirst,
                                    std::span<const int32_t> order) {
    int64_t total = 0;
    {
        const BlockLock listLock(list);
        Records records(listLock.bytes(), recordValues, rangeFirst);
        if (start < 0 || finish > text.GetSize() || !records.inTextOrder(start, finish) ||
            !takesEveryRecordOnce(order, records.count()))
            return std::nullopt;
        int32_t longest = 0;
        for (int32_t record = 0; record < records.count(); ++record) {
            total += records.length(record);
            longest = std::max(longest, records.length(record));
        }
        const int64_t room =
            std::max<int64_t>({longest, (finish - start) / kScratchShare, int64_t(1)});
        const auto scratch = std::make_unique_for_overwrite<char[]>(size_t(room));

        const BlockLock textLock(text);
        char* const bytes = textLock.bytes().data();
        int32_t placeAt = start;
        for (size_t next = 0; next < order.size();) {
            const int64_t filled = takeRun(bytes, records, order, next, scratch.get(), room);
            // The records left make room in front of them for the run just taken out.
            if (next < order.size())
                packAgainstEnd(bytes, records, finish);
            std::memcpy(bytes + placeAt, scratch.get(), size_t(filled));
            placeAt += int32_t(filled);
        }
    }
    const int32_t placedEnd = start + int32_t(total);
    if (placedEnd < finish)
        text.InsertText({}, placedEnd, finish);
    return int32_t(total);
}

} // namespace RecordPlacement
