// Sorting selection lists by the text of their ranges, character by character by code point,
// each character first passing the translation table of from and to characters (none when
// they are unusable). The sorts run to their end: they cannot be cancelled and do not yield.
#pragma once

#include "core/text/osMemoryBlock.h"

#include <string>
#include <vector>

namespace Runemill {

// Reorders the (start, end) pairs of the list in place.
[[nodiscard]] bool SortSelections(osMemoryBlock& text, osMemoryBlock& selections,
                                  const std::string& fromCharacters,
                                  const std::string& toCharacters);

// The order a sort would leave the records in, as indices into the list: order[p] is the record
// that sorts at position p. SelectionOrder is the order of SortSelections; KeyOrder takes the
// key ranges of key selections alone, (start, end) pairs, and gives the key selections' order.
// The list stays as it is.
[[nodiscard]] bool SelectionOrder(osMemoryBlock& text, osMemoryBlock& selections,
                                  const std::string& fromCharacters,
                                  const std::string& toCharacters, std::vector<int32_t>& order);
[[nodiscard]] bool KeyOrder(osMemoryBlock& text, osMemoryBlock& keys,
                            const std::string& fromCharacters, const std::string& toCharacters,
                            std::vector<int32_t>& order);

// SelectionOrder for selections that follow one another, given by their starts and the end of
// the last: the block holds one value more than there are selections.
[[nodiscard]] bool FollowingOrder(osMemoryBlock& text, osMemoryBlock& starts,
                                  const std::string& fromCharacters,
                                  const std::string& toCharacters, std::vector<int32_t>& order);

} // namespace Runemill
