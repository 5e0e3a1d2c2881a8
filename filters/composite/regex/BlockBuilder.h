// A new text built by appending, in a Runemill block so that it can take the place of a text
// buffer's block without another copy. The block belongs to the caller's handle from the start,
// so a failure part-way leaves nothing behind; growth is geometric. The block keeps kShortCopy
// bytes beyond the text's room, so that a short append whose source can be read that far is
// one fixed-size copy, whatever its length.
#pragma once

#include "LibraryCall.h"

#include <cstdint>
#include <cstring>

namespace regex {

class BlockBuilder {
public:
    // Raises the out-of-memory error when the block cannot be had.
    BlockBuilder(Runemill::NewHandle& target, int32_t capacity);
    ~BlockBuilder();
    BlockBuilder(const BlockBuilder&) = delete;
    BlockBuilder& operator=(const BlockBuilder&) = delete;

    static constexpr int32_t kShortCopy = 16;

    // Appends count bytes; readable tells how many bytes from bytes on may be read. Raises the
    // out-of-memory error when the block cannot grow (or would pass 2 GiB).
    void append(const char* bytes, int32_t count, int32_t readable = 0) {
        if (count <= 0)
            return;
        if (count > capacity_ - size_)
            reserve(int64_t(size_) + count);
        if (count <= kShortCopy && readable >= kShortCopy)
            std::memcpy(bytes_ + size_, bytes, kShortCopy);
        else
            copyBytes(bytes_ + size_, bytes, count);
        size_ += count;
    }
    // Cuts the block to the bytes appended and ends the building.
    void finish();

private:
    // Most appends are a few bytes (a gap, a group, a literal): two overlapping copies of a fixed
    // size, inline, cover each short count without a library call.
    template <typename Word> static void copyTwoWords(char* to, const char* from, int32_t count) {
        Word first, last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + count - int32_t(sizeof(Word)), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + count - int32_t(sizeof(Word)), &last, sizeof(Word));
    }
    static void copyBytes(char* to, const char* from, int32_t count) {
        if (count > 16)
            std::memcpy(to, from, size_t(count));
        else if (count >= 8)
            copyTwoWords<uint64_t>(to, from, count);
        else if (count >= 4)
            copyTwoWords<uint32_t>(to, from, count);
        else if (count >= 2)
            copyTwoWords<uint16_t>(to, from, count);
        else
            *to = *from;
    }
    void reserve(int64_t needed);

    RmHandle* handle_;
    char* bytes_;
    int32_t size_ = 0;
    int32_t capacity_; // bytes the text may take, kShortCopy fewer than the block holds
};

} // namespace regex
