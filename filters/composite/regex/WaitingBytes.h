// Bytes of a new text that wait for their place in it: added at the back, in runs or by the short
// copies of a match, taken from the front, in a room of fixed size that is allocated once, so
// that neither ever allocates or fails. Up to a mark the bytes may grow freely; past it the room
// left is that of one match's copies, so the owner takes bytes and settles the rest at the front.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace regex {

class WaitingBytes {
public:
    // mark bytes may wait before the owner settles them; copiesRoom more are free after them
    // for a match's copies.
    WaitingBytes(int32_t mark, int32_t copiesRoom)
        : bytes_(std::make_unique<char[]>(size_t(mark) + size_t(copiesRoom))), mark_(mark),
          room_(mark + copiesRoom) {}

    bool empty() const { return front_ == back_; }
    int32_t size() const { return back_ - front_; }
    // The waiting bytes, valid until the next change.
    std::string_view bytes() const { return {bytes_.get() + front_, size_t(size())}; }
    const char* front() const { return bytes_.get() + front_; }

    // Adds count bytes at the back; the caller keeps size() + count within the room.
    void add(const char* bytes, int32_t count) {
        if (count <= 0)
            return;
        if (back_ + count > room_)
            settle();
        std::memcpy(bytes_.get() + back_, bytes, size_t(count));
        back_ += count;
    }

    // Where a match's copies go, with the copies' room free after it while the bytes are not
    // past the mark.
    char* back() { return bytes_.get() + back_; }
    // Keeps the bytes copied from back() up to end.
    void keepTo(const char* end) { back_ = int32_t(end - bytes_.get()); }
    // Whether the bytes reach past the mark, so that the copies' room is no longer free.
    bool pastMark() const { return back_ > mark_; }

    // Moves up to count bytes from the front to destination; answers how many moved.
    int32_t take(char* destination, int32_t count) {
        const int32_t taken = std::clamp(count, 0, size());
        std::memcpy(destination, bytes_.get() + front_, size_t(taken));
        front_ += taken;
        if (empty())
            front_ = back_ = 0;
        return taken;
    }
    // Moves the waiting bytes to the front of the room.
    void settle() {
        std::memmove(bytes_.get(), bytes_.get() + front_, size_t(size()));
        back_ -= front_;
        front_ = 0;
    }

private:
    std::unique_ptr<char[]> bytes_;
    int32_t mark_;
    int32_t room_;
    int32_t front_ = 0;
    int32_t back_ = 0;
};

} // namespace regex
