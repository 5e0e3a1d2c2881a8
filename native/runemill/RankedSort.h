// The fast path of the list sorts. When every compared range reads as characters whose byte
// length is the standard UTF-8 length of their (translated) code point, the comparison is a
// plain lexicographic order, so each record can be given a rank by any fast sort, on several
// threads; the library's heapsort then runs over the ranks alone and leaves equal records in
// exactly the order it would have left them in over the text. It runs only when two equal
// records may differ in their bytes: equal selections of the very same bytes read the same in
// either order, and keep their list order. Equal key selections always take the heapsort's
// order, since their record ranges are never read.
#pragma once

#include "Sorting.h"
#include "Translation.h"
#include "YieldCounter.h"

#include <cstdint>

namespace runemill {

// Fills order[p] with the index of the range that sorts at position p among n ranges, as
// heapSort with compareRanges would but for the order among ranges of the same bytes. When the
// ranges are keys of records the list does not show, equal keys always take the heapsort's
// order. False, order undefined, when a range does not qualify or memory is short; the caller
// then sorts over the text. The work yields through counter, a step every few records (on the
// calling thread, the others following it), and false after a stop too: counter.stopped().
// Ranges is a RangeList, FollowingRanges or KeysOfRanges.
template <class Ranges>
bool orderByRanks(const uint8_t* text, const Ranges& ranges, int32_t n, bool rangesAreKeys,
                  const TranslationTable& table, int32_t* order, YieldCounter& counter);

// Sorts the records themselves in that order. False, the records untouched, as above.
bool sortByRanks(const uint8_t* text, int32_t* records, int32_t n, int32_t recordValues,
                 bool rangesAreKeys, const TranslationTable& table, YieldCounter& counter);

} // namespace runemill
