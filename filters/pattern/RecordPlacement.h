// Puts the records of a list one directly after the other in a sorted order where the range they
// come from begins, inside the text itself: a sort of a large text then holds one copy of it
// and, while it places the records, one value a record beside the layout and a scratch block of a
// sixteenth of the range instead of a second copy. Where the records stand is kept in about a
// byte a record (a Layout), so that a sort can give up its list of records while it orders them,
// and the sort's order is given up once each record knows its place, before the scratch is taken.
// The records are copied out to the scratch block a run of places at a time; the records not
// yet placed are packed against the range's end (in text order, so no move overwrites a record
// still to be moved), which leaves room for the run at the front. The text is never left half
// placed: everything that can fail is had before the first byte moves, and a stop, between two
// runs or inside one, puts the range back as it was (the gaps' bytes are kept for that). Every
// pass over the records yields, a step a record.
#pragma once

#include "core/text/binding/YieldSteps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class osMemoryBlock;

namespace RecordPlacement {

// Where the records of a list stand in a range of the text, in text order: for each, the bytes
// between it and the record before (or the range's start) and its length.
class Layout {
public:
    // The records of lists of recordValues Int32 values, one list after the other, whose range
    // [start, end) begins at rangeFirst. None for lists out of text order (records that overlap)
    // or a record that leaves [start, finish). An empty record holds no byte and may stand
    // anywhere in the range. None after a stop too.
    static std::optional<Layout> Of(std::span<const std::span<const int32_t>> lists,
                                    int32_t recordValues, int32_t rangeFirst, int32_t start,
                                    int32_t finish, Runemill::YieldSteps& steps);
    static std::optional<Layout> Of(std::span<const int32_t> values, int32_t recordValues,
                                    int32_t rangeFirst, int32_t start, int32_t finish,
                                    Runemill::YieldSteps& steps) {
        return Of(std::span(&values, 1), recordValues, rangeFirst, start, finish, steps);
    }

    // The records (starts[i], starts[i + 1]) of starts that follow one another in [start, finish).
    static std::optional<Layout> OfStarts(std::span<const int32_t> starts, int32_t start,
                                          int32_t finish, Runemill::YieldSteps& steps);

    int32_t count() const { return int32_t(lengths_.size()); }
    int32_t start() const { return start_; }
    int32_t finish() const { return finish_; }

    int32_t length(int32_t record) const {
        const uint8_t length = lengths_[size_t(record)];
        return length < kLong ? length : longLength(record);
    }

    // visit(gap, length) for each record, in text order.
    template <class Visit> void forEach(Visit visit) const;

private:
    Layout(int32_t start, int32_t finish) : start_(start), finish_(finish) {}
    int32_t longLength(int32_t record) const;
    // Adds the record [first, last) after those that end at reached, which moves to its end;
    // false when it does not lie in the range after them.
    bool add(int32_t first, int32_t last, int32_t& reached);

    // A record's length is one byte, unless it is kLong or more: then its length is kept beside,
    // as is every gap, which records without one (most, in a list of lines) do not need.
    static constexpr uint8_t kLong = 0xFF;
    struct Beside {
        int32_t record;
        int32_t value;
    };

    std::vector<uint8_t> lengths_;
    std::vector<Beside> longs_; // by record
    std::vector<Beside> gaps_;  // by record: the gap before it
    int32_t start_;
    int32_t finish_;
};

template <class Visit> void Layout::forEach(Visit visit) const {
    size_t nextLong = 0, nextGap = 0;
    for (int32_t record = 0; record < count(); ++record) {
        int32_t gap = 0;
        if (nextGap < gaps_.size() && gaps_[nextGap].record == record)
            gap = gaps_[nextGap++].value;
        const uint8_t length = lengths_[size_t(record)];
        visit(gap, length < kLong ? int32_t(length) : longs_[nextLong++].value);
    }
}

// Replaces [layout.start(), layout.finish()) of the text by the layout's records in the order
// given (order[p], each record's index once, is the record at place p) and answers their total
// size. The order is given up on the way, once each record's place is known. A layout the text
// cannot hold or an order that is no such list of indices moves nothing and answers none.
// Each pass steps once a record, with the offset up to which records are placed; when the steps
// stop, the range is put back as it was and the answer is none.
std::optional<int32_t> PlaceInOrder(osMemoryBlock& text, const Layout& layout,
                                    std::vector<int32_t> order, Runemill::YieldSteps& steps);

// PlaceInOrder for an order given as each record's place: its offset from the layout's start
// once the records stand in that order, as the library's sort of records that follow one another
// gives them, which puts the records one directly after the other. A place that would put its
// record before the start or past the records' total moves nothing and answers none.
std::optional<int32_t> PlaceAt(osMemoryBlock& text, const Layout& layout,
                               std::unique_ptr<int32_t[]> places, Runemill::YieldSteps& steps);

} // namespace RecordPlacement
