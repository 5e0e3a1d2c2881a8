// A new text built by appending, in a Runemill block so that it can take the place of a text
// buffer's block without another copy. The block belongs to the caller's handle from the start,
// so a failure part-way leaves nothing behind; growth is geometric. The block keeps kShortCopy
// bytes beyond the text's room, so that a short append whose source can be read that far is
// one fixed-size copy, whatever its length.
// Every member that an append runs is inline and the out-of-line helpers take values, never the
// builder: a builder that lives in a loop's frame then keeps its place in registers, where a
// builder whose address escaped would be reloaded after every byte store (a char store may
// alias it).
#pragma once

#include "core/text/binding/LibraryCall.h"
#include "core/text/binding/LimitErrors.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace regex {

class BlockBuilder {
public:
    // Raises the out-of-memory error when the block cannot be had.
    BlockBuilder(Runemill::NewHandle& target, int32_t capacity) : handle_(target.out()) {
        capacity = std::clamp(capacity, 1, mostBytes());
        *handle_ = NewBlock(capacity + kShortCopy);
        if (!*handle_)
            Runemill::ThrowNoMemory();
        bytes_ = static_cast<char*>(LockBlock(*handle_));
        at_ = bytes_;
        limit_ = bytes_ + capacity;
    }
    ~BlockBuilder() {
        if (!finished_)
            UnlockBlock(*handle_);
    }
    BlockBuilder(const BlockBuilder&) = delete;
    BlockBuilder& operator=(const BlockBuilder&) = delete;

    static constexpr int32_t kShortCopy = 16;

    // Appends count bytes; readable tells how many bytes from bytes on may be read. Raises the
    // out-of-memory error when the block cannot grow, the limit's error when it would pass 2 GiB.
    void append(const char* bytes, int32_t count, int32_t readable = 0) {
        if (appendShort(at_, limit_, bytes, count, readable))
            return;
        if (count <= 0)
            return;
        if (count > limit_ - at_) {
            const int32_t size = int32_t(at_ - bytes_);
            const Room room =
                grown(handle_, {bytes_, int32_t(limit_ - bytes_)}, int64_t(size) + count);
            bytes_ = room.bytes;
            at_ = bytes_ + size;
            limit_ = bytes_ + room.capacity;
        }
        moveBytes(at_, bytes, count);
        at_ += count;
    }
    // Moves count bytes (count >= 1), which may overlap. Most moves of a replace are a few bytes
    // (a gap, a group, a literal): two overlapping copies of a fixed size, both read before
    // either is written, cover each short count inline, without a library call.
    static void moveBytes(char* to, const char* from, int32_t count) {
        if (count > 16)
            std::memmove(to, from, size_t(count));
        else if (count >= 8)
            moveTwoWords<uint64_t>(to, from, count);
        else if (count >= 4)
            moveTwoWords<uint32_t>(to, from, count);
        else if (count >= 2)
            moveTwoWords<uint16_t>(to, from, count);
        else
            *to = *from;
    }

    // The usual append, of 0 to kShortCopy bytes readable that far with room before limit (the
    // copy stays inside the block, which holds kShortCopy bytes past the room), as one
    // fixed-size copy; its tests are joined without short-circuits for fewer branches. False,
    // appending nothing, for any other.
    static bool appendShort(char*& at, const char* limit, const char* bytes, int32_t count,
                            int32_t readable) {
        if ((uint32_t(count) <= uint32_t(kShortCopy)) & (readable >= kShortCopy) &
            (count <= limit - at)) {
            std::memcpy(at, bytes, kShortCopy);
            at += count;
            return true;
        }
        return false;
    }

    // The bytes appended so far, valid until the next append.
    std::string_view appended() const { return {bytes_, size_t(at_ - bytes_)}; }
    // Starts the text anew in the room the block has.
    void clear() { at_ = bytes_; }
    // Cuts the block to the bytes appended and ends the building.
    void finish() {
        UnlockBlock(*handle_);
        finished_ = true;
        ResizeBlock(*handle_, int32_t(at_ - bytes_));
    }

private:
    // The most text bytes a block may take beside its spare copy bytes.
    static int32_t mostBytes() { return BlockSizeMax - kShortCopy; }

    template <typename Word> static void moveTwoWords(char* to, const char* from, int32_t count) {
        Word first, last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + count - int32_t(sizeof(Word)), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + count - int32_t(sizeof(Word)), &last, sizeof(Word));
    }

    struct Room {
        char* bytes;
        int32_t capacity;
    };

    // The handle's locked block, now room, grown to hold at least needed bytes; a block that
    // cannot grow is disposed, the handle cleared and the out-of-memory error raised.
    static Room grown(RmHandle* handle, Room room, int64_t needed);

    RmHandle* handle_;
    char* bytes_;
    char* at_;    // where the next append goes
    char* limit_; // the end of the text's room, kShortCopy bytes before the block's end
    bool finished_ = false;
};

} // namespace regex
