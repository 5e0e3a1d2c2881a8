// Puts the records of a list one directly after the other in a sorted order where the range they
// come from begins, inside the text itself: a sort of a large text then holds one copy of it
// and, while it places the records, two values a record and a scratch block of a sixteenth of
// the range instead of a second copy. Where the records stand is kept in about a byte a record
// (a Layout), so that a keyed sort can give up its record ranges while it orders the keys, and
// the sort's order is given up once each record knows its place, before the scratch is taken.
// The records are copied out to the scratch block a run of places at a time; the records not
// yet placed are packed against the range's end (in text order, so no move overwrites a record
// still to be moved), which leaves room for the run at the front. The text is never left half
// placed: everything that can fail is had before the first byte moves, and a stop between two
// runs puts the range back as it was (the gaps' bytes are kept for that).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class osMemoryBlock;

namespace RecordPlacement {

// Where the records of a list stand in a range of the text, in text order: for each, the bytes
// between it and the record before (or the range's start) and its length.
class Layout {
public:
    // The records of a list of recordValues Int32 values whose range [start, end) begins at
    // rangeFirst. None for a list out of text order (records that overlap) or a record that
    // leaves [start, finish). An empty record holds no byte and may stand anywhere in the range.
    static std::optional<Layout> Of(std::span<const int32_t> values, int32_t recordValues,
                                    int32_t rangeFirst, int32_t start, int32_t finish);

    int32_t count() const { return count_; }
    int32_t start() const { return start_; }
    int32_t finish() const { return finish_; }

    // visit(gap, length) for each record, in text order.
    template <class Visit> void forEach(Visit visit) const;

private:
    Layout(int32_t count, int32_t start, int32_t finish)
        : count_(count), start_(start), finish_(finish) {}
    // Gives put the bytes of one record: counted to size a layout, then stored.
    template <class Put> static void encode(uint32_t gap, uint32_t length, Put put);
    uint32_t number(size_t& at) const;

    // A record is one byte, its length, when it follows the record before directly and is
    // shorter than kLong; otherwise a mark and base-128 numbers.
    static constexpr uint8_t kLong = 0xFE;     // then the length
    static constexpr uint8_t kAfterGap = 0xFF; // then the gap and the length

    std::vector<uint8_t> bytes_;
    int32_t count_;
    int32_t start_;
    int32_t finish_;
};

template <class Visit> void Layout::forEach(Visit visit) const {
    size_t at = 0;
    for (int32_t record = 0; record < count_; ++record) {
        const uint8_t mark = bytes_[at++];
        if (mark < kLong) {
            visit(int32_t(0), int32_t(mark));
            continue;
        }
        const uint32_t gap = mark == kAfterGap ? number(at) : 0;
        visit(int32_t(gap), int32_t(number(at)));
    }
}

// Replaces [layout.start(), layout.finish()) of the text by the layout's records in the order
// given (order[p], each record's index once, is the record at place p) and answers their total
// size. The order is given up, and storage (a block of at least two Int32 values a record, such
// as the list the layout was made of) used up, on the way. A layout the text cannot hold, an
// order that is no such list of indices or storage too small moves nothing and answers none.
// goOn(position) is asked before each run, with the offset up to which records are placed; when
// it answers false the range is put back as it was and the answer is none.
std::optional<int32_t> PlaceInOrder(osMemoryBlock& text, Layout layout, std::vector<int32_t> order,
                                    osMemoryBlock& storage,
                                    const std::function<bool(int32_t)>& goOn);

} // namespace RecordPlacement
