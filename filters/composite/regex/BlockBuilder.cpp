/*
 * Enlarges the locked block behind a BlockBuilder when an append no longer fits.
 */
#include "filters/composite/regex/BlockBuilder.h"

#include "core/text/binding/LimitErrors.h"

namespace regex {

BlockBuilder::Room BlockBuilder::grown(RmHandle* handle, Room room, int64_t needed) {
    if (needed > mostBytes())
        Runemill::ThrowResultTooLarge();
    // Room for 100 becomes 150 when 120 is needed and 400 when 400 is; 64-bit arithmetic keeps
    // capacity * 3 from overflowing.
    const int32_t grownCapacity = int32_t(
        std::min<int64_t>(mostBytes(), std::max<int64_t>(needed, int64_t(room.capacity) * 3 / 2)));
    void* address = room.bytes;
    int32_t blockSize = room.capacity + kShortCopy;
    if (!ResizeActiveBlock(handle, &blockSize, &address, grownCapacity + kShortCopy))
        Runemill::ThrowNoMemory();
    return {static_cast<char*>(address), grownCapacity};
}

} // namespace regex
