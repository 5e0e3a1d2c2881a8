// Relocatable memory blocks: the seven handle operations and ResizeActiveBlock.
#include "Block.h"
#include "runemill_blocks.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

RmHandle allocate(int32_t size, bool clear) {
    if (size < 0)
        return nullptr;
    auto* handle = static_cast<RunemillBlock*>(std::malloc(sizeof(RunemillBlock)));
    if (!handle)
        return nullptr;
    const size_t bytes = size > 0 ? size_t(size) : 1;
    void* memory = clear ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!memory) {
        std::free(handle);
        return nullptr;
    }
    *handle = {static_cast<std::byte*>(memory), size, int32_t(bytes), 0};
    return handle;
}

} // namespace

namespace runemill {

bool resizeBlock(RmHandle handle, int32_t size) {
    if (!handle || size < 0)
        return false;
    // A locked block keeps its bytes where its holder sees them: it may shrink, never grow.
    if (handle->lockCount > 0 && size > handle->size)
        return false;
    if (size <= handle->capacity) {
        handle->size = size;
        return true;
    }
    void* memory = std::realloc(handle->bytes, size_t(size));
    if (!memory)
        return false;
    handle->bytes = static_cast<std::byte*>(memory);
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
    std::free(handle->bytes);
    std::free(handle);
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
