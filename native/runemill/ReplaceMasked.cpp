// Wildcard fill into a new block: one pass to size it, one to write it.
#include "ReplaceMasked.h"

#include "Utf8Step.h"
#include "runemill_blocks.h"

#include <cstring>

namespace runemill {

namespace {

// Hands emit the bytes of every output character for the range [start, end). The range's
// characters are read as the forward step reads them and end at the first that does not fit;
// a wildcard beyond them takes the replacement's own character.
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
template <class Emit>
void forEachOutputPiece(const uint8_t* text, int32_t size, const int32_t* values,
                        int32_t valueCount, const MaskedReplacement& replacement, Emit emit) {
    int32_t copied = 0;
    for (int32_t i = 0; i + 1 < valueCount; i += 2) {
        emit(text + copied, values[i] - copied);
        forEachOutputChar(text, values[i], values[i + 1], replacement, emit);
        copied = values[i + 1];
    }
    emit(text + copied, size - copied);
}

} // namespace

RmHandle buildMasked(const uint8_t* text, int32_t size, const int32_t* values, int32_t valueCount,
                     const MaskedReplacement& replacement) {
    int64_t total = 0;
    forEachOutputPiece(text, size, values, valueCount, replacement,
                       [&total](const uint8_t*, int32_t length) { total += length; });
    if (total > INT32_MAX)
        return nullptr;
    RmHandle out = NewBlock(int32_t(total));
    if (!out)
        return nullptr;
    auto* write = static_cast<uint8_t*>(LockBlock(out));
    forEachOutputPiece(text, size, values, valueCount, replacement,
                       [&write](const uint8_t* bytes, int32_t length) {
                           if (length > 0)
                               std::memcpy(write, bytes, size_t(length));
                           write += length;
                       });
    UnlockBlock(out);
    return out;
}

} // namespace runemill
