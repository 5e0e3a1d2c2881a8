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
// How many records ahead of the copy a record's span, and then its bytes, are asked for: the
// span must have come before its start can be read.
constexpr int32_t kSpanLead = 16;
constexpr int32_t kTextLead = 8;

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

// Where a record stands while it moves.
struct Span {
    int32_t start, length;
};

// The records in text order (stable, so records at one place keep the list's order), where the
// moves keep their places, and where each record of the list stands in that order.
struct TextOrder {
    std::vector<Span> spans;
    std::vector<int32_t> ofRecord;
};

TextOrder textOrder(const Records& records) {
    const int32_t count = records.count();
    // Sorted as spans that hold each record's index in place of its length until the end, so
    // that the passes read their input in order and never the list.
    std::vector<Span> spans(static_cast<size_t>(count));
    std::vector<Span> byLow(static_cast<size_t>(count));
    std::vector<int32_t> lowPlaces(size_t(kDigitMask) + 2), highPlaces(size_t(kDigitMask) + 2);
    const auto digit = [](const Span& span, int shift) {
        return (uint32_t(span.start) >> shift) & kDigitMask;
    };
    for (int32_t record = 0; record < count; ++record) {
        const Span span{records.start(record), record};
        spans[size_t(record)] = span;
        ++lowPlaces[digit(span, 0) + 1];
        ++highPlaces[digit(span, kDigitBits) + 1];
    }
    for (size_t d = 1; d < lowPlaces.size(); ++d) {
        lowPlaces[d] += lowPlaces[d - 1];
        highPlaces[d] += highPlaces[d - 1];
    }
    for (const Span& span : spans)
        byLow[size_t(lowPlaces[digit(span, 0)]++)] = span;
    for (const Span& span : byLow)
        spans[size_t(highPlaces[digit(span, kDigitBits)]++)] = span;
    byLow = {};
    TextOrder made{.spans = std::move(spans),
                   .ofRecord = std::vector<int32_t>(static_cast<size_t>(count))};
    for (int32_t place = 0; place < count; ++place) {
        Span& span = made.spans[size_t(place)];
        const int32_t record = span.length;
        made.ofRecord[size_t(record)] = place;
        span.length = records.end(record) - span.start;
    }
    return made;
}

// No record overlapping the next in text order. An empty record holds no byte and may stand
// anywhere.
bool disjoint(const TextOrder& order) {
    int32_t reached = 0;
    for (const Span& span : order.spans) {
        if (span.length == 0)
            continue;
        if (span.start < reached)
            return false;
        reached = span.start + span.length;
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
    for (auto span = order.spans.rbegin(); span != order.spans.rend(); ++span) {
        if (span->start == kPlaced)
            continue;
        const int32_t end = span->start + span->length;
        if (end != runStart) {
            moveRun();
            runEnd = end;
            shift = write - end;
        }
        runStart = span->start;
        span->start += shift;
    }
    moveRun();
}

// Copies records from next on, in list order, to the scratch block while they fit, and answers
// the bytes copied. The spans and the text are read in list order, which jumps: each is asked
// for some records ahead of its use.
int64_t takeRun(const char* bytes, TextOrder& order, int32_t& next, char* scratch, int64_t room) {
    const int32_t count = int32_t(order.ofRecord.size());
    const auto spanOf = [&order](int32_t record) -> Span& {
        return order.spans[size_t(order.ofRecord[size_t(record)])];
    };
    int64_t filled = 0;
    for (; next < count; ++next) {
        if (next + kSpanLead < count)
            __builtin_prefetch(&spanOf(next + kSpanLead));
        if (next + kTextLead < count)
            __builtin_prefetch(bytes + spanOf(next + kTextLead).start);
        Span& span = spanOf(next);
        if (filled + span.length > room)
            break;
        std::memcpy(scratch + filled, bytes + span.start, size_t(span.length));
        filled += span.length;
        span.start = kPlaced;
    }
    return filled;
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
        for (const Span& span : order.spans) {
            total += span.length;
            longest = std::max(longest, span.length);
        }
        const int64_t room =
            std::max<int64_t>({longest, (finish - start) / kScratchShare, int64_t(1)});
        const auto scratch = std::make_unique_for_overwrite<char[]>(size_t(room));

        const BlockLock textLock(text);
        char* const bytes = textLock.bytes().data();
        int32_t placeAt = start;
        for (int32_t next = 0; next < records.count();) {
            const int64_t filled = takeRun(bytes, order, next, scratch.get(), room);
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
