// Offsets the editor is given are made safe before use: clamped to the text, ordered, and moved
// back to the start of the character they fall in, so that no caret, copy or edit splits a
// well-formed UTF-8 character. A byte that begins no well-formed character is one of its own.
#pragma once

#include <cstdint>
#include <string_view>

class osMemoryBlock;

namespace EditorOffsets {

// The start of the well-formed character that holds offset; offset itself otherwise.
int32_t CharacterStart(std::string_view text, int32_t offset);

// Clamps start and finish to 0..size, swaps a reversed pair and moves both to character starts.
void Normalize(std::string_view text, int32_t& start, int32_t& finish);

// An offset between a CR and its LF moves past the LF: nothing may stand inside the pair.
int32_t OutsideCrLf(std::string_view text, int32_t offset);

// The same on a buffer, which each reads only in a window around its offset, so that a gap
// elsewhere in the text stays where it is.
int32_t CharacterStart(osMemoryBlock& text, int32_t offset);
void Normalize(osMemoryBlock& text, int32_t& start, int32_t& finish);
int32_t OutsideCrLf(osMemoryBlock& text, int32_t offset);

} // namespace EditorOffsets
