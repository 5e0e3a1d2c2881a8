// Selection lists handed to the string library: inverting, deleting, merging through a bit
// map, extracting and copying the selected text. A selection list is a buffer of Int32 (start,
// end) pairs ascending by start; a key-selection list holds records of key start, key end,
// record start, record end; a selection bit map holds text byte b as bit b + 1 and has at
// least length / 8 + 2 bytes for a text of length bytes.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/osMemoryBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Runemill {

// Int32 values of one selection, of one key selection, and where a key selection's record range
// begins among them.
inline constexpr int32_t kSelectionValues = 2;
inline constexpr int32_t kKeySelectionValues = 4;
inline constexpr int32_t kKeySelectionRecordFirst = 2;

// Turns the list into its complement within [start, finish).
[[nodiscard]] bool InvertSelection(osMemoryBlock& selections, int32_t start, int32_t finish);

// Removes the selected bytes from the text; the list is left as it was.
[[nodiscard]] bool DeleteSelection(osMemoryBlock& text, osMemoryBlock& selections);

// Sets the bits of every selected byte in the map (bits already set stay set, so several lists
// merge). True at once for a text length of 0 or no list.
[[nodiscard]] bool MapIndexes(osMemoryBlock& bitMap, int32_t textLength, osMemoryBlock* selections);

// Reads the runs of set bits back as a list: selections becomes a new block when there is at
// least one run and is left as it was otherwise; count receives the number of Int32 values.
[[nodiscard]] bool MapToIndexList(osMemoryBlock& bitMap, int32_t textLength,
                                  std::shared_ptr<osMemoryBlock>& selections, int32_t& count);

// Replaces the text by its selected ranges in list order, each between before and after.
// The text is left as it was when the library fails or is stopped.
[[nodiscard]] bool ExtractSelection(osMemoryBlock& text, osMemoryBlock& selections,
                                    const std::string& before, const std::string& after,
                                    iYieldCallback& filter);

// Copies the ranges of several selection lists, each sorted, to the start of destination in
// one sorted order; among ranges that compare equal the earlier list's comes first. That is
// the order one list sorted whole would give as far as the text shows, when ranges that compare
// equal hold the same bytes: without a translation table. copied receives the bytes copied, and
// destination is shrunk to them. False, with destination as it stands, when a range lies
// outside the text, the ranges do not fit destination, or yieldObject asked to stop.
[[nodiscard]] bool CopyMergedSelections(osMemoryBlock& text, osMemoryBlock& destination,
                                        const std::vector<std::shared_ptr<osMemoryBlock>>& lists,
                                        int32_t& copied, iYieldCallback& yieldObject);

} // namespace Runemill
