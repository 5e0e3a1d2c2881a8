#include "BlockBuilder.h"

#include "Universals.h"

namespace regex {

void BlockBuilder::throwNoMemory() {
    Universals::ThrowError("Not enough memory for the new text.");
}

BlockBuilder::Room BlockBuilder::grown(RmHandle* handle, Room room, int64_t needed) {
    if (needed > kMostBytes)
        throwNoMemory();
    const int32_t grownCapacity = int32_t(
        std::min<int64_t>(kMostBytes, std::max<int64_t>(needed, int64_t(room.capacity) * 3 / 2)));
    void* address = room.bytes;
    int32_t blockSize = room.capacity + kShortCopy;
    if (!ResizeActiveBlock(handle, &blockSize, &address, grownCapacity + kShortCopy))
        throwNoMemory();
    return {static_cast<char*>(address), grownCapacity};
}

} // namespace regex
