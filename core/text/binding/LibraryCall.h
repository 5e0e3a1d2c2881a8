// What the wrappers share around a library call beside the yield frame and the check-out: the
// address of a locked text, the bounds only the binding can check (an export that reads through
// an address cannot see the block's size), and the handles the library creates.
#pragma once

#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "runemill_blocks.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Runemill {

inline const uint8_t* textAddress(const BlockLock& lock) {
    return reinterpret_cast<const uint8_t*>(lock.bytes().data());
}

// How a call with the yield path went: the export's answer, and whether it was told to stop.
struct LibraryRun {
    bool Ok;
    bool Stopped;

    explicit operator bool() const { return Ok; }
};

// Whether an export may read [start, end) of the block: start not negative, end inside it.
// Everything else about the range (start after end and the like) the export checks itself.
inline bool readable(const osMemoryBlock& block, int32_t start, int32_t end) {
    return start >= 0 && end <= block.GetSize();
}

// Whether every range with bytes in a list of records (recordValues Int32 values each, the
// range at values first and first + 1) lies inside a text of textSize bytes; list sizes that
// are not whole records the library refuses itself.
bool rangesInside(osMemoryBlock& list, int32_t recordValues, int32_t first, int32_t textSize);

// Whether a selection bit map is large enough for a text of textLength bytes.
inline bool mapHolds(const osMemoryBlock& map, int32_t textLength) {
    return map.GetSize() >= textLength / 8 + 2;
}

// A handle that the library creates for the caller. It is disposed unless taken, so it never
// leaks when a failure is rethrown before the wrapper adopts it.
class NewHandle {
public:
    NewHandle() = default;
    NewHandle(const NewHandle&) = delete;
    NewHandle& operator=(const NewHandle&) = delete;
    ~NewHandle() {
        if (Handle)
            DisposeBlock(Handle);
    }

    // Where the export writes the handle.
    RmHandle* out() { return &Handle; }
    explicit operator bool() const { return Handle != nullptr; }
    RmHandle release() { return std::exchange(Handle, nullptr); }
    // A new block owning the handle; null for no handle.
    std::shared_ptr<osMemoryBlock> adopt() {
        RmHandle handle = release();
        return handle ? std::make_shared<osMemoryBlock>(handle) : nullptr;
    }

private:
    RmHandle Handle = nullptr;
};

} // namespace Runemill
