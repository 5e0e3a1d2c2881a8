// The character-level view of UTF-8 text in a buffer, and its translation through a table.
// A character is reported as its start offset, its packed character (its bytes in an Int32,
// first byte lowest) and the offset after it. caseFrom and caseTo form the translation table:
// usable only when both have the same number of characters, at least one.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/osMemoryBlock.h"

#include <cstdint>
#include <string>

namespace Runemill {

// The character containing offset (stepping back from a continuation byte to its lead).
[[nodiscard]] bool GetChar(osMemoryBlock& block, int32_t offset, int32_t end, int32_t& charStart,
                           int32_t& value, int32_t& nextOffset);
// The first character starting at or after offset.
[[nodiscard]] bool GetNextChar(osMemoryBlock& block, int32_t offset, int32_t end,
                               int32_t& charStart, int32_t& value, int32_t& nextOffset);
// The character ending at offset.
[[nodiscard]] bool GetPrevChar(osMemoryBlock& block, int32_t offset, int32_t end,
                               int32_t& charStart, int32_t& value, int32_t& nextOffset);

// The characters in [start, end), or those counted before a cancel.
[[nodiscard]] bool CountChars(osMemoryBlock& block, int32_t start, int32_t end, int32_t& count,
                              iYieldCallback& yieldObject);
// Steps count characters from start; true when all lay before end. count and offset hold what
// the library left in them.
[[nodiscard]] bool CountToOffset(osMemoryBlock& block, int32_t start, int32_t end, int32_t& count,
                                 int32_t& offset);

// Caret steps: one character back or forward, a CR LF pair as one when crLfAsOne is set, one
// byte where no character can be read. Never outside [0, size].
int32_t GetPrevCharOffset(osMemoryBlock& block, int32_t offset, bool crLfAsOne);
int32_t GetNextCharOffset(osMemoryBlock& block, int32_t offset, bool crLfAsOne);

// Translates [start, end) through the table; end moves by the size change. False, with the
// buffer untouched, for an unusable table or when the library fails.
[[nodiscard]] bool MaskString(osMemoryBlock& block, int32_t start, int32_t& end,
                              const std::string& caseFrom, const std::string& caseTo,
                              iYieldCallback& filter);

// Translates the ranges of a selection list (its first count Int32 values, two per range);
// sizeChange receives how much the text grew. False, with the buffer untouched, for an unusable
// table, a count the list does not hold, or when the library fails.
[[nodiscard]] bool MaskStringSelection(osMemoryBlock& block, osMemoryBlock& list, int32_t count,
                                       const std::string& caseFrom, const std::string& caseTo,
                                       int32_t& sizeChange, iYieldCallback& filter);

// The text with every control character (below 32, and 127) written as "\0x" and its decimal
// code, so that it can stand as a menu item's text.
std::string BuildMenuSafeName(const std::string& text);

} // namespace Runemill
