// Replacement with wildcards: every listed range is replaced by the replacement's characters,
// except that a wildcard position takes the range's own character at that position, so the
// output length differs from range to range and the text is built anew.
#pragma once

#include "runemill_types.h"

#include <cstdint>

namespace runemill {

// The replacement as packed characters with a mask of one byte per character (1 literal,
// anything else a wildcard; no mask: all literal).
struct MaskedReplacement {
    const int32_t* characters;
    int32_t count;
    const uint8_t* mask;
};

// A new block holding text with every pair of values[0, valueCount) replaced; the pairs must be
// ordered inside the text. Null when memory is short or the result would not fit an Int32.
RmHandle buildMasked(const uint8_t* text, int32_t size, const int32_t* values, int32_t valueCount,
                     const MaskedReplacement& replacement);

} // namespace runemill
