// Puts the records of a list one directly after the other in a sorted order where the range they
// come from begins, inside the text itself: a sort of a large text then holds one copy of it,
// its list, the order and a scratch block of a sixteenth of the range instead of a second copy.
// The records are moved out to the scratch block a run at a time in the order given; the records
// not yet placed are packed against the range's end (in text order, so no move overwrites a
// record still to be moved), which leaves room for the run at the front. The text is never left
// half placed: everything that can fail is had before the first byte moves, and nothing yields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

class osMemoryBlock;

namespace RecordPlacement {

// The list holds records of recordValues Int32 values whose range [start, end) begins at
// rangeFirst, in text order, and order holds each record's index once. Replaces [start, finish)
// of the text by the records in that order and answers their total size; the list's ranges are
// used up on the way. A list out of text order (records that overlap), a record that leaves
// [start, finish) or an order that is no such list of indices moves nothing and answers none.
std::optional<int32_t> PlaceInOrder(osMemoryBlock& text, int32_t start, int32_t finish,
                                    osMemoryBlock& list, int32_t recordValues, int32_t rangeFirst,
                                    std::span<const int32_t> order);

} // namespace RecordPlacement
