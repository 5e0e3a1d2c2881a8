// Holds one lock on a text buffer for a scope and gives its bytes, so that an exception can
// never leave a buffer locked.
#pragma once

#include "osMemoryBlock.h"

class BlockLock {
public:
    explicit BlockLock(osMemoryBlock& block) : block_(block), bytes_(block.LockMemoryBlock(0)) {}
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    ~BlockLock() { block_.Unlock(); }

    // The whole block, valid for the life of the lock.
    std::span<char> bytes() const { return bytes_; }

private:
    osMemoryBlock& block_;
    std::span<char> bytes_;
};
