// The relocatable block behind every RmHandle. The handle points at this master record, so it
// stays valid when the bytes move; the bytes move only while lockCount is 0.
#pragma once

#include "runemill_blocks.h"
#include "runemill_types.h"

#include <cstddef>
#include <cstdint>

struct RunemillBlock {
    std::byte* bytes; // never null: at least one byte is reserved, so a lock always has an address
    int32_t size;
    int32_t capacity;
    int32_t lockCount;
};

namespace runemill {

// The bytes of a block, for internal callers that hold it locked.
inline std::byte* blockBytes(RmHandle handle) {
    return handle ? handle->bytes : nullptr;
}
inline int32_t blockSize(RmHandle handle) {
    return handle ? handle->size : 0;
}

// The pages a block's bytes take once they are mapped. Huge pages pay for a text, which is
// written whole as soon as it is made; a list is written value by value as it grows, and a
// huge page would hold up to 2 MB ahead of its values.
enum class Pages { Huge, Small };

// Resizes a block; false (block unchanged) when memory is short or the block is locked and
// would grow. Bytes that come to be mapped take the pages asked for.
bool resizeBlock(RmHandle handle, int32_t size, Pages pages = Pages::Huge);

// The bytes of a caller's block, kept from moving until the guard goes.
class LockedText {
public:
    explicit LockedText(RmHandle text)
        : text_(text), bytes_(static_cast<const uint8_t*>(LockBlock(text))) {}
    ~LockedText() { UnlockBlock(text_); }
    LockedText(const LockedText&) = delete;
    LockedText& operator=(const LockedText&) = delete;

    const uint8_t* bytes() const { return bytes_; }

private:
    RmHandle text_;
    const uint8_t* bytes_;
};

// Exchanges the bytes of two unlocked blocks, each handle staying where it is; false, with
// both unchanged, when either is locked.
bool exchangeBytes(RmHandle a, RmHandle b);

} // namespace runemill
