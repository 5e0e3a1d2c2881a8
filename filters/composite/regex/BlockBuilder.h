// A new text built by appending, in a Runemill block so that it can take the place of a text
// buffer's block without another copy. Growth is geometric; a block it still owns is disposed.
#pragma once

#include "OwnedBlock.h"

#include <cstdint>
#include <cstring>

namespace regex {

class BlockBuilder {
public:
    // Raises the out-of-memory error when the first block cannot be had.
    explicit BlockBuilder(int32_t capacity);
    ~BlockBuilder();
    BlockBuilder(const BlockBuilder&) = delete;
    BlockBuilder& operator=(const BlockBuilder&) = delete;

    // Raises the out-of-memory error when the block cannot grow (or would pass 2 GiB).
    void append(const char* bytes, int32_t count) {
        if (count <= 0)
            return;
        if (count > capacity_ - size_)
            reserve(int64_t(size_) + count);
        std::memcpy(bytes_ + size_, bytes, size_t(count));
        size_ += count;
    }
    int32_t size() const { return size_; }
    const char* data() const { return bytes_; }
    // Hands over the block, cut to the bytes appended.
    OwnedBlock release();

private:
    void reserve(int64_t needed);

    RmHandle handle_;
    char* bytes_;
    int32_t size_ = 0;
    int32_t capacity_;
};

} // namespace regex
