// Puts the records of a sorted list one directly after the other where the range they come from
// begins, inside the text itself: a sort of a large text then holds one copy of it, its list and
// a scratch block of a quarter of the range instead of a second copy.
// The records are moved out to the scratch block a run at a time in list order; the records not
// yet placed are packed against the range's end (in text order, so no move overwrites a record
// still to be moved), which leaves room for the run at the front. The text is never left half
// placed: everything that can fail is had before the first byte moves, and nothing yields.
#pragma once

#include <cstdint>
#include <optional>

class osMemoryBlock;

namespace RecordPlacement {

// The list holds records of recordValues Int32 values whose range [start, end) begins at
// rangeFirst. Replaces [start, finish) of the text by the records in the list's order and
// answers their total size. Records that overlap or leave [start, finish) move nothing and
// answer none.
std::optional<int32_t> PlaceInListOrder(osMemoryBlock& text, int32_t start, int32_t finish,
                                        osMemoryBlock& list, int32_t recordValues,
                                        int32_t rangeFirst);

} // namespace RecordPlacement
