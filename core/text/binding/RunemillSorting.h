// Sorting selection lists by the text of their ranges, character by character by code point,
// each character first passing the translation table of from and to characters (none when
// they are unusable). The sorts yield through the object given, as the searches do, and end
// at a stop: the run then says it was stopped, and the list or order holds nothing of use.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/osMemoryBlock.h"

#include <string>
#include <vector>

namespace Runemill {

// Reorders the (start, end) pairs of the list in place.
[[nodiscard]] LibraryRun SortSelections(osMemoryBlock& text, osMemoryBlock& selections,
                                        const std::string& fromCharacters,
                                        const std::string& toCharacters, iYieldCallback& filter);

// The order a sort would leave the records in, as indices into the list: order[p] is the record
// that sorts at position p. SelectionOrder is the order of SortSelections; KeyOrder takes the
// key ranges of key selections alone, (start, end) pairs, and gives the key selections' order.
// The list stays as it is.
[[nodiscard]] LibraryRun SelectionOrder(osMemoryBlock& text, osMemoryBlock& selections,
                                        const std::string& fromCharacters,
                                        const std::string& toCharacters,
                                        std::vector<int32_t>& order, iYieldCallback& filter);
[[nodiscard]] LibraryRun KeyOrder(osMemoryBlock& text, osMemoryBlock& keys,
                                  const std::string& fromCharacters,
                                  const std::string& toCharacters, std::vector<int32_t>& order,
                                  iYieldCallback& filter);

// SelectionOrder for selections that follow one another, given by their starts and the end of
// the last: the block holds one value more than there are selections.
[[nodiscard]] LibraryRun FollowingOrder(osMemoryBlock& text, osMemoryBlock& starts,
                                        const std::string& fromCharacters,
                                        const std::string& toCharacters,
                                        std::vector<int32_t>& order, iYieldCallback& filter);

} // namespace Runemill
