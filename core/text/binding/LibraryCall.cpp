/*
 * Scans a locked list of Int32 records for a range that has bytes outside a text.
 */
#include "core/text/binding/LibraryCall.h"

#include <cstring>

namespace Runemill {

bool rangesInside(osMemoryBlock& list, int32_t recordValues, int32_t first, int32_t textSize) {
    const BlockLock lock(list);
    const std::span<const char> bytes = lock.bytes();
    const size_t recordBytes = size_t(recordValues) * sizeof(int32_t);
    for (size_t at = 0; at + recordBytes <= bytes.size(); at += recordBytes) {
        int32_t range[2];
        // The range is copied out, so the list's bytes need no Int32 alignment.
        std::memcpy(range, bytes.data() + at + size_t(first) * sizeof(int32_t), sizeof range);
        // Empty and reversed ranges pass whatever their bounds.
        if (range[0] < range[1] && (range[0] < 0 || range[1] > textSize))
            return false;
    }
    return true;
}

} // namespace Runemill
