// Hold one lock on a text buffer for a scope and give its bytes, so that an exception can never
// leave a buffer locked. BlockLock may write; BlockReadLock only reads and so keeps the buffer's
// write generation.
#pragma once

#include "core/text/osMemoryBlock.h"

#include <string_view>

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

class BlockReadLock {
public:
    explicit BlockReadLock(osMemoryBlock& block) : block_(block), text_(block.LockForReading()) {}
    // Reads the window [from, to) only: the view has the text's length, but only the window's
    // bytes are the text's (osMemoryBlock::LockForReading).
    BlockReadLock(osMemoryBlock& block, int32_t from, int32_t to)
        : block_(block), text_(block.LockForReading(from, to)) {}
    BlockReadLock(const BlockReadLock&) = delete;
    BlockReadLock& operator=(const BlockReadLock&) = delete;
    ~BlockReadLock() { block_.Unlock(); }

    // The whole block (or the window), valid for the life of the lock.
    std::string_view text() const { return text_; }
    // The state of the bytes the lock reads (0: another holder may be writing them).
    uint64_t generation() const { return block_.GetWriteGeneration(); }

private:
    osMemoryBlock& block_;
    std::string_view text_;
};
