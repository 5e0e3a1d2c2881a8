// What the replacement exports share: the test that sends a replacement to the wildcard writer,
// the kind of a replace record, and the replacement of a replace-all's matches.
#pragma once

#include "runemill_types.h"

#include <cstdint>

namespace runemill {

class MatchChain;

// Whether the mask (one byte per replacement character, 1 literal) holds a wildcard; a mask of
// only 1s acts as no mask.
bool maskHasWildcard(const uint8_t* replacement, int32_t length, const uint8_t* mask);

// The kind of a replace record whose replacement of length bytes takes a range of rangeLength.
int32_t replaceKind(int32_t length, int32_t rangeLength);

// Replaces every pair of matches, ordered inside the text, by the replacement, as InsertStr
// replaces the pairs of a list, whatever their number. False, with the text unchanged, when
// the new text would pass BlockSizeMax (errno EFBIG) or memory is short (errno ENOMEM).
bool replaceMatches(RmHandle* text, const MatchChain& matches, const uint8_t* replacement,
                    int32_t length, const uint8_t* mask);

} // namespace runemill
