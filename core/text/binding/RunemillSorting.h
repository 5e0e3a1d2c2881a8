// Sorting selection lists by the text of their ranges, character by character by code point,
// each character first passing the translation table of from and to characters (none when
// they are unusable). The sorts yield through the object given, as the searches do, and end
// at a stop: the run then says it was stopped, and the list or order holds nothing of use.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/binding/LibraryCall.h"
#include "core/text/osMemoryBlock.h"

#include <memory>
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

// Where selections that follow one another, given by their starts and the end of the last (the
// block holds one value more than there are selections), land once they are put one directly
// after the other in the order SelectionOrder gives them or, with their keys as
// FindKeyPatternStarts gives them, the order KeyOrder gives those keys: places[i] is the offset of
// selection i from where the first of them is put; its memory is taken as the work writes it.
// The blocks are the work's memory: they are left empty.
[[nodiscard]] LibraryRun FollowingPlaces(osMemoryBlock& text, osMemoryBlock& starts,
                                         osMemoryBlock* keys, const std::string& fromCharacters,
                                         const std::string& toCharacters,
                                         std::unique_ptr<int32_t[]>& places,
                                         iYieldCallback& filter);

} // namespace Runemill
