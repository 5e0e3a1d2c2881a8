#include "filters/pattern/RecordPlacement.h"

#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The scratch block holds this share of the range (or the largest record, when that is more):
// each run but the last packs what is left once, so a smaller share costs more moves.
constexpr int64_t kScratchShare = 4;
// Starts are sorted into text order by two passes of a radix sort on half their bits each.
constexpr int kDigitBits = 16;
constexpr uint32_t kDigitMask = (uint32_t(1) << kDigitBits) - 1;
// The start of a placed record: its bytes are in the scratch block or at their place, and its
// old place may be overwritten.
constexpr int32_t kPlaced = -1;

// The start and end of each record of a list.
class Records {
public:
    Records(std::string_view list, int32_t recordValues, int32_t rangeFirst)
        : values_(reinterpret_cast<const int32_t*>(list.data()) + rangeFirst),
          stride_(recordValues),
          count_(int32_t(list.size() / (size_t(recordValues) * sizeof(int32_t)))) {}

    int32_t count() const { return count_; }
    int32_t start(int32_t record) const { return values_[size_t(record) * stride_]; }
    int32_t end(int32_t record) const { return values_[size_t(record) * stride_ + 1]; }

    // Every record inside [start, finish), none ending before it starts.
    bool inside(int32_t start, int32_t finish) const {
        for (int32_t record = 0; record < count_; ++record)
            if (this->start(record) < start || end(record) > finish ||
                end(record) < this->start(record))
                return false;
        return true;
    }

private:
    const int32_t* values_;
    int32_t stride_;
    int32_t count_;
};

// The records in text order (stable, so records at one place keep the list's order), where the
// moves keep their places, and where each record of the list stands in that order.
struct TextOrder {
    std::vector<int32_t> starts, lengths;
    std::vector<int32_t> ofRecord;
};

TextOrder textOrder(const Records& records) {
    const int32_t count = records.count();
    std::vector<int32_t> byLow(size_t(count), 0);
    std::vector<int32_t> order(size_t(count), 0);
    std::vector<int32_t> places(size_t(kDigitMask) + 2);
    const auto pass = [&](int shift, auto recordAt, std::vector<int32_t>& into) {
        std::fill(places.begin(), places.end(), 0);
        for (int32_t i = 0; i < count; ++i)
            ++places[((uint32_t(records.start(recordAt(i))) >> shift) & kDigitMask) + 1];
        for (size_t digit = 1; digit < places.size(); ++digit)
            places[digit] += places[digit - 1];
        for (int32_t i = 0; i < count; ++i) {
            const int32_t record = recordAt(i);
            into[size_t(places[(uint32_t(records.start(record)) >> shift) & kDigitMask]++)] =
                record;
        }
    };
    const auto inListOrder = [](int32_t i) { return i; };
    const auto byLowDigits = [&byLow](int32_t i) { return byLow[size_t(i)]; };
    pass(0, inListOrder, byLow);
    pass(kDigitBits, byLowDigits, order);
    TextOrder made{.starts = std::move(order),
                   .lengths = std::vector<int32_t>(size_t(count)),
                   .ofRecord = std::move(byLow)};
    for (int32_t place = 0; place < count; ++place) {
        const int32_t record = made.starts[size_t(place)];
        made.ofRecord[size_t(record)] = place;
        made.starts[size_t(place)] = records.start(record);
        made.lengths[size_t(place)] = records.end(record) - records.start(record);
    }
    return made;
}

// No record overlapping the next in text order. An empty record holds no byte and may stand
// anywhere.
bool disjoint(const TextOrder& order) {
    int32_t reached = 0;
    for (size_t place = 0; place < order.starts.size(); ++place) {
        if (order.lengths[place] == 0)
            continue;
        if (order.starts[place] < reached)
            return false;
        reached = order.starts[place] + order.lengths[place];
    }
    return true;
}

// Moves the records not yet placed, in text order, to end at finish. Records that lie one
// directly after the other move together, in one move.
void packAgainstEnd(char* bytes, TextOrder& order, int32_t finish) {
    int32_t write = finish;
    int32_t runStart = finish, runEnd = finish, shift = 0;
    const auto moveRun = [&] {
        if (shift != 0)
            std::memmove(bytes + runStart + shift, bytes + runStart, size_t(runEnd - runStart));
        write = runStart + shift;
    };
    // From the back: each run moves up or stays, never onto a record still to be moved.
    for (size_t place = order.starts.size(); place-- > 0;) {
        const int32_t start = order.starts[place];
        if (start == kPlaced)
            continue;
        const int32_t end = start + order.lengths[place];
        if (end != runStart) {
            moveRun();
            runEnd = end;
            shift = write - end;
        }
        runStart = start;
        order.starts[place] = start + shift;
    }
    moveRun();
}

} // namespace

namespace RecordPlacement {

std::optional<int32_t> PlaceInListOrder(osMemoryBlock& text, int32_t start, int32_t finish,
                                        osMemoryBlock& list, int32_t recordValues,
                                        int32_t rangeFirst) {
    int64_t total = 0;
    {
        const BlockReadLock listLock(list);
        const Records records(listLock.text(), recordValues, rangeFirst);
        if (start < 0 || finish > text.GetSize() || !records.inside(start, finish))
            return std::nullopt;
        TextOrder order = textOrder(records);
        if (!disjoint(order))
            return std::nullopt;
        int32_t longest = 0;
        for (const int32_t length : order.lengths) {
            total += length;
            longest = std::max(longest, length);
        }
        const int64_t room =
            std::max<int64_t>({longest, (finish - start) / kScratchShare, int64_t(1)});
        const auto scratch = std::make_unique_for_overwrite<char[]>(size_t(room));

        const BlockLock textLock(text);
        char* const bytes = textLock.bytes().data();
        int32_t placeAt = start;
        for (int32_t next = 0; next < records.count();) {
            int64_t filled = 0;
            for (; next < records.count(); ++next) {
                const size_t place = size_t(order.ofRecord[size_t(next)]);
                const int32_t length = order.lengths[place];
                if (filled + length > room)
                    break;
                std::memcpy(scratch.get() + filled, bytes + order.starts[place], size_t(length));
                filled += length;
                order.starts[place] = kPlaced;
            }
            // The records left make room in front of them for the run just taken out.
            if (next < records.count())
                packAgainstEnd(bytes, order, finish);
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
