// Bytes of a new text that wait for their place in it: added at the back, in runs or by short
// fixed-size copies, taken from the front, in a room of fixed size that is allocated once, so
// that neither ever allocates or fails.
#pragma once

#include "filters/composite/regex/BlockBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace regex {

class WaitingBytes {
public:
    // The room holds room bytes, and kShortCopy more that a short copy may spill into.
    explicit WaitingBytes(int32_t room)
        : bytes_(std::make_unique<char[]>(size_t(room) + BlockBuilder::kShortCopy)), room_(room) {}

    bool empty() const { return front_ == back_; }
    int32_t size() const { return back_ - front_; }
    // The waiting bytes, valid until the next change.
    std::string_view bytes() const { return {bytes_.get() + front_, size_t(size())}; }

    // Adds count bytes at the back; the caller keeps size() + count within the room.
    void add(const char* bytes, int32_t count) {
        if (count <= 0)
            return;
        makeRoom(count);
        std::memcpy(bytes_.get() + back_, bytes, size_t(count));
        back_ += count;
    }

    // Short appends at the back, into at least count free bytes; added() keeps what they made.
    // The caller keeps size() + count within the room.
    BlockBuilder::ShortAppends shortAppends(int32_t count) {
        makeRoom(count);
        return BlockBuilder::ShortAppends(bytes_.get() + back_, bytes_.get() + room_);
    }
    // Keeps the bytes that appends from shortAppends() made.
    void added(const BlockBuilder::ShortAppends& appends) {
        back_ += int32_t(appends.appended().size());
    }

    // Moves up to count bytes from the front to destination; answers how many moved.
    int32_t take(char* destination, int32_t count) {
        const int32_t taken = std::clamp(count, 0, size());
        std::memcpy(destination, bytes_.get() + front_, size_t(taken));
        front_ += taken;
        if (empty())
            front_ = back_ = 0;
        return taken;
    }

private:
    // Moves the waiting bytes to the front when fewer than count bytes are free at the back.
    void makeRoom(int32_t count) {
        if (back_ + count > room_) {
            std::memmove(bytes_.get(), bytes_.get() + front_, size_t(size()));
            back_ -= front_;
            front_ = 0;
        }
    }

    std::unique_ptr<char[]> bytes_;
    int32_t room_;
    int32_t front_ = 0;
    int32_t back_ = 0;
};

} // namespace regex
