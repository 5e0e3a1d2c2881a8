// The in-place rewrite behind every replacement without wildcards: each listed range of a text
// block is replaced by its own bytes in one forward and one backward sweep, without a second
// buffer. The forward sweep writes every replacement that is not longer than its range and
// closes the gaps behind it; ranges that will grow keep their old bytes, moved along. The
// backward sweep then opens room for the growing ranges from the tail down, so no byte is
// overwritten before it has moved, and each byte moves at most twice. The block is grown
// before anything is written, so a block that cannot grow leaves the text as it was.
#pragma once

#include "Block.h"

#include <cstdint>
#include <cstring>

namespace runemill {

// One range of the text and what takes its place; keep leaves the range as it is.
struct Edit {
    int32_t start;
    int32_t end;
    const uint8_t* bytes;
    int32_t length;
    bool keep;

    bool grows() const { return !keep && length > end - start; }
    // Bytes the range gives up in the forward sweep.
    int32_t shrink() const { return keep || length > end - start ? 0 : end - start - length; }
};

// Whether edits can be applied to a text of size bytes: ranges inside it, ascending and not
// overlapping (touching and empty ranges allowed), lengths not negative, bytes present when
// there are any, and a final size that fits an Int32.
template <class Edits> bool editsFit(const Edits& edits, int32_t size) {
    int32_t previousEnd = 0;
    int64_t finalSize = size;
    for (int32_t i = 0; i < int32_t(edits.size()); ++i) {
        const Edit e = edits[i];
        if (e.start < previousEnd || e.end < e.start || e.end > size || e.length < 0 ||
            (e.length > 0 && !e.bytes))
            return false;
        if (!e.keep)
            finalSize += e.length - (e.end - e.start);
        previousEnd = e.end;
    }
    return finalSize <= INT32_MAX;
}

// memmove, with the short moves that dominate replacements of words done inline: every byte
// is loaded before any is stored, so overlapping moves in either direction are safe.
inline void moveBytes(uint8_t* to, const uint8_t* from, int32_t n) {
    if (n > 16) {
        std::memmove(to, from, size_t(n));
    } else if (n >= 8) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        const uint8_t first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    }
}

// Applies edits that editsFit has accepted to an unlocked text block. False, with the text
// unchanged, when the block cannot grow.
template <class Edits> bool rewriteInPlace(RmHandle text, const Edits& edits) {
    const int32_t n = int32_t(edits.size());
    const int32_t size = blockSize(text);
    int64_t shrinkTotal = 0;
    int64_t growthTotal = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Edit e = edits[i];
        shrinkTotal += e.shrink();
        if (e.grows())
            growthTotal += e.length - (e.end - e.start);
    }
    const int32_t finalSize = int32_t(size - shrinkTotal + growthTotal);
    if (finalSize > size && !resizeBlock(text, finalSize))
        return false;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(blockBytes(text));

    // Forward: the bytes from pending on have not moved yet and move down by shift. Kept and
    // growing ranges move with the text between them, so only a written replacement ends a
    // move.
    int32_t shift = 0;
    int32_t pending = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Edit e = edits[i];
        if (e.keep || e.grows())
            continue;
        if (shift > 0)
            moveBytes(bytes + pending - shift, bytes + pending, e.start - pending);
        moveBytes(bytes + e.start - shift, e.bytes, e.length);
        shift += e.shrink();
        pending = e.end;
    }
    if (shift > 0)
        moveBytes(bytes + pending - shift, bytes + pending, size - pending);

    // Backward: the bytes below readEnd move up by up, which shrinks at each growing range.
    int32_t up = int32_t(growthTotal);
    int32_t readEnd = int32_t(size - shrinkTotal);
    int32_t shrinkBefore = int32_t(shrinkTotal);
    for (int32_t i = n - 1; i >= 0 && up > 0; --i) {
        const Edit e = edits[i];
        shrinkBefore -= e.shrink();
        if (!e.grows())
            continue;
        const int32_t start = e.start - shrinkBefore;
        const int32_t end = e.end - shrinkBefore;
        moveBytes(bytes + end + up, bytes + end, readEnd - end);
        up -= e.length - (e.end - e.start);
        moveBytes(bytes + start + up, e.bytes, e.length);
        readEnd = start;
    }
    resizeBlock(text, finalSize);
    return true;
}

} // namespace runemill
