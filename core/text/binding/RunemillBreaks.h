// Break characters and wrap points: widening a selection to the characters of two break sets,
// and the points at which line breaks wrap a range (after every n characters, or after the
// last space within every n bytes).
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/osMemoryBlock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Runemill {

// Widens [selectionStart, selectionEnd) within [rangeStart, rangeEnd): a side whose flag is set
// steps over the characters of its set, a side whose flag is clear steps up to the first one;
// a side with an empty set stays. found tells whether both sides stopped at a character of
// their set rather than at the range limit.
[[nodiscard]] bool SearchBreaks(osMemoryBlock& text, int32_t rangeStart, int32_t rangeEnd,
                                const std::string& leftBreaks, bool leftFlag,
                                const std::string& rightBreaks, bool rightFlag,
                                int32_t& selectionStart, int32_t& selectionEnd, bool& found,
                                iYieldCallback& yieldObject);

// The hard-wrap points of [start, finish), every charactersPerLine characters, as a new list of
// empty ranges in breaks; breaks is left as it was when the library fails.
[[nodiscard]] bool ComputeBreaks(osMemoryBlock& text, int32_t start, int32_t finish,
                                 int32_t charactersPerLine, std::shared_ptr<osMemoryBlock>& breaks,
                                 iYieldCallback& filter);

// The word-wrap points of [start, finish) for lines of bytesPerLine bytes, as ComputeBreaks.
[[nodiscard]] bool ComputeSpaceBreaks(osMemoryBlock& text, int32_t start, int32_t finish,
                                      int32_t bytesPerLine, std::shared_ptr<osMemoryBlock>& breaks,
                                      iYieldCallback& filter);

// Inserts breakString, as it stands, at the hard-wrap points (wordWrap false) or the word-wrap
// points of [start, finish) in one call, without a list; the text is left as it was when the
// library fails.
[[nodiscard]] bool InsertBreaks(osMemoryBlock& text, int32_t start, int32_t finish, int32_t perLine,
                                bool wordWrap, const std::string& breakString,
                                iYieldCallback& filter);

} // namespace Runemill
