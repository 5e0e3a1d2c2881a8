// What the replacement exports share: the test that sends a replacement to the wildcard writer,
// the kind of a replace record, and the lock a text block holds while a search reads it.
#pragma once

#include "runemill_blocks.h"

#include <cstdint>

namespace runemill {

// Whether the mask (one byte per replacement character, 1 literal) holds a wildcard; a mask of
// only 1s acts as no mask.
bool maskHasWildcard(const uint8_t* replacement, int32_t length, const uint8_t* mask);

// The kind of a replace record whose replacement of length bytes takes a range of rangeLength.
int32_t replaceKind(int32_t length, int32_t rangeLength);

// The bytes of a text block, locked until the guard goes.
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

} // namespace runemill
