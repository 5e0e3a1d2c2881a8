// Replacement with wildcards: every listed range is replaced by the replacement's characters,
// except that a wildcard position takes the range's own character at that position, so the
// output length differs from range to range and the text is built anew: one pass to size it,
// one to write it.
#pragma once

#include "Utf8Step.h"
#include "runemill_blocks.h"
#include "runemill_types.h"

#include <cstdint>
#include <cstring>

namespace runemill {

// The replacement as packed characters with a mask of one byte per character (1 literal,
// anything else a wildcard; no mask: all literal).
struct MaskedReplacement {
    const int32_t* characters;
    int32_t count;
    const uint8_t* mask;
};

// The pairs of one list's values, as the writers below read pairs.
struct ListPairs {
    const int32_t* values;
    int32_t count; // values, two per pair

    int64_t pairs() const { return count / 2; }
    int32_t start(int64_t pair) const { return values[2 * pair]; }
    int32_t end(int64_t pair) const { return values[2 * pair + 1]; }
};

// Hands emit the bytes of every output character for the range [start, end). The range's
// characters are read as the forward step reads them; a wildcard beyond them takes the
// replacement's own character.
template <class Emit>
void forEachOutputChar(const uint8_t* text, int32_t start, int32_t end,
                       const MaskedReplacement& replacement, Emit emit) {
    int32_t q = start;
    bool rangeLeft = true;
    for (int32_t j = 0; j < replacement.count; ++j) {
        StepResult r;
        if (rangeLeft) {
            rangeLeft = stepForward(text, q, end, r);
            q = r.next;
        }
        if (rangeLeft && replacement.mask && replacement.mask[j] != 1) {
            emit(text + r.start, r.length);
        } else {
            uint8_t bytes[4];
            emit(bytes, writePacked(bytes, replacement.characters[j]));
        }
    }
}

// Hands emit every piece of the output in order: the text between ranges and each range's
// characters.
template <class Pairs, class Emit>
void forEachOutputPiece(const uint8_t* text, int32_t size, const Pairs& pairs,
                        const MaskedReplacement& replacement, Emit emit) {
    int32_t copied = 0;
    for (int64_t i = 0; i < pairs.pairs(); ++i) {
        emit(text + copied, pairs.start(i) - copied);
        forEachOutputChar(text, pairs.start(i), pairs.end(i), replacement, emit);
        copied = pairs.end(i);
    }
    emit(text + copied, size - copied);
}

// The size of the text with every pair replaced.
template <class Pairs>
int64_t maskedSize(const uint8_t* text, int32_t size, const Pairs& pairs,
                   const MaskedReplacement& replacement) {
    int64_t total = 0;
    forEachOutputPiece(text, size, pairs, replacement,
                       [&total](const uint8_t*, int32_t length) { total += length; });
    return total;
}

// A new block holding text with every pair replaced; the pairs must be ordered inside the
// text. Null when memory is short or the result would pass BlockSizeMax.
template <class Pairs>
RmHandle buildMasked(const uint8_t* text, int32_t size, const Pairs& pairs,
                     const MaskedReplacement& replacement) {
    const int64_t total = maskedSize(text, size, pairs, replacement);
    if (total > BlockSizeMax)
        return nullptr;
    RmHandle out = NewBlock(int32_t(total));
    if (!out)
        return nullptr;
    auto* write = static_cast<uint8_t*>(LockBlock(out));
    forEachOutputPiece(text, size, pairs, replacement,
                       [&write](const uint8_t* bytes, int32_t length) {
                           if (length > 0)
                               std::memcpy(write, bytes, size_t(length));
                           write += length;
                       });
    UnlockBlock(out);
    return out;
}

} // namespace runemill
