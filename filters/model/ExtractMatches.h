// The last step of every Extract: [start, finish) keeps only its matches, one after another.
#pragma once

#include <cstdint>

class osMemoryBlock;

// matches is the selection list of the matches found in [start, finish) (count Int32 values;
// nullptr or count 0 when none). No match leaves the text unchanged. Text outside the range is
// never touched, and finish moves by the change in size.
void KeepOnlyMatches(osMemoryBlock& text, int32_t start, int32_t& finish, osMemoryBlock* matches,
                     int32_t count);
