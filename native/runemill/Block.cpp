// Relocatable memory blocks: the seven handle operations and ResizeActiveBlock.
#include "Block.h"
#include "MappedPages.h"
#include "MoveBytes.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <utility>

namespace {

using runemill::kHugePage;
using runemill::kPage;

// Bytes of large blocks are mappings of their own, which ask for huge pages (lists excepted,
// Block.h): a text of 100 MB then takes some fifty page faults instead of 25,600 when it is
// first written, about half the cost of reading a file into a fresh block, and grows by moving
// its pages, never its bytes.
// Bytes with a capacity from kMappedFrom on are mapped; a block's capacity never shrinks.
constexpr size_t kMappedFrom = size_t(8) << 20;
// A block that shrinks by at least this much gives the pages past its new size back to the
// system, keeping their addresses for when it grows again: a list cut down to part of its
// values, or a text to part of its bytes, then holds no more memory than it keeps. Smaller cuts,
// as in editing, keep their pages. A block the allocator holds gives back the pages that lie
// wholly in its bytes, where the allocator keeps nothing of its own.
constexpr size_t kGivenBackFrom = size_t(1) << 20;

size_t mappedLength(size_t capacity) {
    return (capacity + kPage - 1) / kPage * kPage;
}

void giveBackPast(std::byte* bytes, size_t capacity, size_t oldSize, size_t size) {
    if (mappedLength(oldSize) < mappedLength(size) + kGivenBackFrom)
        return;
    const auto from = uintptr_t(bytes) + size;
    const uintptr_t first = (from + kPage - 1) / kPage * kPage;
    const uintptr_t last = capacity >= kMappedFrom ? uintptr_t(bytes) + mappedLength(capacity)
                                                   : (uintptr_t(bytes) + capacity) / kPage * kPage;
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void* newBytes(size_t capacity, bool clear, runemill::Pages pages) {
    if (capacity < kMappedFrom)
        return clear ? std::calloc(capacity, 1) : std::malloc(capacity);
    void* mapped = ::mmap(nullptr, mappedLength(capacity), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    ::madvise(mapped, mappedLength(capacity),
              pages == runemill::Pages::Huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    return mapped;
}

void freeBytes(std::byte* bytes, size_t capacity) {
    if (capacity < kMappedFrom)
        std::free(bytes);
    else if (bytes)
        ::munmap(bytes, mappedLength(capacity));
}

// The bytes moved to a larger capacity, the first size of them kept; null, with the old bytes
// still valid, when there is no memory.
std::byte* grownBytes(std::byte* bytes, size_t capacity, size_t size, size_t larger,
                      runemill::Pages pages) {
    if (larger < kMappedFrom)
        return static_cast<std::byte*>(std::realloc(bytes, larger));
    if (capacity >= kMappedFrom) {
        void* moved = ::mremap(bytes, mappedLength(capacity), mappedLength(larger), MREMAP_MAYMOVE);
        if (moved != MAP_FAILED)
            return static_cast<std::byte*>(moved);
        // A mapping whose pages were moved before may be several mappings to the system, which
        // grows only one: the pages then move one huge page at a time.
        const size_t length = mappedLength(capacity);
        return runemill::movedPages(bytes, length, length, length, 0, mappedLength(larger),
                                    pages == runemill::Pages::Huge);
    }
    // Only the bytes of the block are copied: the rest of the old capacity would take pages of
    // the new one for nothing.
    auto* mapped = static_cast<std::byte*>(newBytes(larger, false, pages));
    if (mapped) {
        std::memcpy(mapped, bytes, size);
        std::free(bytes);
    }
    return mapped;
}

// The bytes of large blocks that were disposed are kept for the next large blocks. Filters
// build a new text beside the old one and then dispose the old one, so the next text of about
// that size comes soon; the allocator would return such blocks to the system and take fresh
// pages again, whose page faults cost more than writing the text into them. One block of at
// most 160 MB is kept: the program can stay open for days, and a larger reserve would hold
// memory that no document uses any more.
class SpareBytes {
public:
    static constexpr size_t kMostKept = size_t(160) << 20;

    // Kept bytes for a block of size bytes, with their capacity; null when none fit. Bytes
    // more than twice the size stay kept for a larger block.
    std::byte* take(size_t size, size_t& capacity) {
        if (size < kMappedFrom)
            return nullptr;
        const std::lock_guard<std::mutex> lock(mutex_);
        for (Kept& kept : kept_) {
            if (kept.bytes && kept.capacity >= size && kept.capacity / 2 <= size) {
                keptTotal_ -= kept.capacity;
                capacity = kept.capacity;
                return std::exchange(kept.bytes, nullptr);
            }
        }
        return nullptr;
    }

    // Keeps bytes of a disposed block, or frees them, or frees older bytes in their place.
    void give(std::byte* bytes, size_t capacity) {
        if (capacity >= kMappedFrom && capacity <= kMostKept) {
            const std::lock_guard<std::mutex> lock(mutex_);
            Kept& slot = kept_[next_];
            next_ = (next_ + 1) % kept_.size();
            if (slot.bytes)
                keptTotal_ -= slot.capacity;
            freeBytes(std::exchange(slot.bytes, nullptr), slot.capacity);
            if (keptTotal_ + capacity <= kMostKept) {
                slot = {bytes, capacity};
                keptTotal_ += capacity;
                return;
            }
        }
        freeBytes(bytes, capacity);
    }

private:
    struct Kept {
        std::byte* bytes;
        size_t capacity;
    };

    std::mutex mutex_;
    std::array<Kept, 1> kept_{};
    size_t next_ = 0;
    size_t keptTotal_ = 0;
};

// Never destroyed, so that blocks disposed while the program exits still find it.
SpareBytes& spareBytes() {
    static SpareBytes* const spare = new SpareBytes;
    return *spare;
}

// Opens room bytes of room (whole huge pages) at offset of a text's block by moving its pages from
// the first huge-page bound after offset on, and copying the bytes before that bound; false, the
// block unchanged, when its bytes are not mapped or no new mapping can be had.
bool openRoomByPages(RunemillBlock& block, size_t offset, size_t room) {
    const auto capacity = size_t(block.capacity);
    const auto size = size_t(block.size);
    if (capacity < kMappedFrom || size + room > size_t(BlockSizeMax))
        return false;
    const auto address = uintptr_t(block.bytes);
    const size_t bound = (address + offset + kHugePage - 1) / kHugePage * kHugePage - address;
    const size_t used = mappedLength(size);
    if (bound >= used)
        return false;
    const size_t larger = std::max(capacity, size + room);
    std::byte* moved = runemill::movedPages(block.bytes, mappedLength(capacity), used, bound, room,
                                            mappedLength(larger), true);
    if (!moved)
        return false;
    std::memcpy(moved + offset + room, moved + offset, bound - offset);
    block.bytes = moved;
    block.size = int32_t(size + room);
    block.capacity = int32_t(larger);
    return true;
}

RmHandle allocate(int32_t size, bool clear) {
    if (size < 0 || size > BlockSizeMax)
        return nullptr;
    auto* handle = static_cast<RunemillBlock*>(std::malloc(sizeof(RunemillBlock)));
    if (!handle)
        return nullptr;
    size_t bytes = size > 0 ? size_t(size) : 1;
    // Kept bytes hold old text: a cleared block takes fresh ones, which come zeroed.
    void* memory = clear ? nullptr : spareBytes().take(bytes, bytes);
    if (!memory)
        memory = newBytes(bytes, clear, runemill::Pages::Huge);
    if (!memory) {
        std::free(handle);
        return nullptr;
    }
    *handle = {static_cast<std::byte*>(memory), size, int32_t(bytes), 0};
    return handle;
}

} // namespace

namespace runemill {

bool resizeBlock(RmHandle handle, int32_t size, Pages pages) {
    if (!handle || size < 0 || size > BlockSizeMax)
        return false;
    // A locked block keeps its bytes where its holder sees them: it may shrink, never grow.
    if (handle->lockCount > 0 && size > handle->size)
        return false;
    if (size <= handle->capacity) {
        if (size < handle->size)
            giveBackPast(handle->bytes, size_t(handle->capacity), size_t(handle->size),
                         size_t(size));
        handle->size = size;
        return true;
    }
    std::byte* memory = grownBytes(handle->bytes, size_t(handle->capacity), size_t(handle->size),
                                   size_t(size), pages);
    if (!memory)
        return false;
    handle->bytes = memory;
    handle->size = size;
    handle->capacity = size;
    return true;
}

bool exchangeBytes(RmHandle a, RmHandle b) {
    if (!a || !b || a->lockCount > 0 || b->lockCount > 0)
        return false;
    std::swap(a->bytes, b->bytes);
    std::swap(a->size, b->size);
    std::swap(a->capacity, b->capacity);
    return true;
}

} // namespace runemill

int32_t YieldMax = 10000;
int32_t BlockSizeMax = INT32_MAX;

RmHandle NewBlock(int32_t size) {
    return allocate(size, false);
}

RmHandle NewBlockClear(int32_t size) {
    return allocate(size, true);
}

RmHandle ResizeBlock(RmHandle handle, int32_t size) {
    runemill::resizeBlock(handle, size);
    return handle;
}

int32_t GetBlockSize(RmHandle handle) {
    return runemill::blockSize(handle);
}

void* LockBlock(RmHandle handle) {
    if (!handle)
        return nullptr;
    ++handle->lockCount;
    return handle->bytes;
}

void UnlockBlock(RmHandle handle) {
    if (handle && handle->lockCount > 0)
        --handle->lockCount;
}

void DisposeBlock(RmHandle handle) {
    if (!handle)
        return;
    spareBytes().give(handle->bytes, size_t(handle->capacity));
    std::free(handle);
}

int32_t OpenBlockRoom(RmHandle handle, int32_t offset, int32_t least, int32_t wanted) {
    if (!handle || handle->lockCount > 0 || offset < 0 || offset > handle->size || least <= 0)
        return 0;
    const int64_t size = handle->size;
    wanted = std::max(wanted, least);
    if (size - offset >= LongMoveFrom) {
        const auto room = (size_t(wanted) + kHugePage - 1) / kHugePage * kHugePage;
        if (openRoomByPages(*handle, size_t(offset), room))
            return int32_t(room);
    }
    const auto grown = [&](int32_t room) {
        return size + room <= BlockSizeMax && runemill::resizeBlock(handle, int32_t(size + room));
    };
    const int32_t room = grown(wanted) ? wanted : grown(least) ? least : 0;
    if (room > 0)
        runemill::moveBytes(handle->bytes + offset, handle->bytes + offset + room,
                            size_t(size - offset));
    return room;
}

RmBool ResizeActiveBlock(RmHandle* handle, int32_t* currentSize, void** address, int32_t newSize) {
    if (!handle || !*handle || !currentSize || !address)
        return 0;
    if (*currentSize == newSize)
        return 1;
    UnlockBlock(*handle);
    const bool resized = runemill::resizeBlock(*handle, newSize);
    void* bytes = LockBlock(*handle);
    if (!resized || !bytes) {
        DisposeBlock(*handle);
        *handle = nullptr;
        return 0;
    }
    *address = bytes;
    *currentSize = newSize;
    return 1;
}
