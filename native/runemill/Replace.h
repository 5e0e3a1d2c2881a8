// What the replacement exports share: the test that sends a replacement to the wildcard writer,
// and the kind of a replace record.
#pragma once

#include <cstdint>

namespace runemill {

// Whether the mask (one byte per replacement character, 1 literal) holds a wildcard; a mask of
// only 1s acts as no mask.
bool maskHasWildcard(const uint8_t* replacement, int32_t length, const uint8_t* mask);

// The kind of a replace record whose replacement of length bytes takes a range of rangeLength.
int32_t replaceKind(int32_t length, int32_t rangeLength);

} // namespace runemill
