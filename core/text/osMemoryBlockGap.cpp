// The gap of a text buffer. The handle holds the text before the gap, GapLength bytes of room,
// and the text after it; GetSize is the text's size. An edit moves the gap to its range first,
// so its cost is the distance from the last edit, not the text's length; growing the room moves
// the bytes after the gap once (a large text's pages rather than its bytes), and then room is
// kept for many more edits. Long moves run on a few threads. A gap at the text's
// end keeps the text in one run, which is what closing it means.
#include "core/text/osMemoryBlock.h"

#include "runemill_blocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// The room an edit leaves for the next ones: a share of the text, within bounds, so that a
// large text grows its gap rarely and a small one wastes little. Every move of the bytes across
// the gap shifts them by its length, and a shift longer than about a mebibyte no longer finds
// the lines it writes still in the cache: a move of the same bytes then takes twice as long.
constexpr int64_t kLeastRoom = int64_t(64) << 10;
constexpr int64_t kMostRoom = int64_t(1) << 20;
constexpr int64_t kRoomShare = 64;
// Room beyond this many times the wanted room (a large cut) is given back. Room opened by
// moving pages comes in whole huge pages, up to one more than wanted: the wanted room of a large
// text is half of one, so that room is kept.
constexpr int64_t kRoomKept = 3;

int64_t roomFor(int64_t textSize) {
    return std::clamp(textSize / kRoomShare, kLeastRoom, kMostRoom);
}

} // namespace

std::string_view osMemoryBlock::LockForReading(int32_t from, int32_t to) {
    requireNotCheckedOut();
    if (!ID)
        raise(kNoAddress);
    const int32_t size = GetSize();
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    // Even a window of the whole text moves the gap only to its nearer end: a gap at the start
    // leaves the text one run too, after the room.
    if (gapInside(from, to)) {
        if (LockCount > 0)
            raise(kNotFree);
        moveGap(GapStart - from <= to - GapStart ? from : to);
    }
    IncrementLock(Access::Read);
    // Past the gap the text's offsets are the handle's less its length.
    const bool afterGap = GapLength > 0 && GapStart <= from && GapStart < size;
    return {afterGap ? Address + GapLength : Address, size_t(size)};
}

TextPieces osMemoryBlock::LockPiecesForReading() {
    requireNotCheckedOut();
    if (!ID)
        raise(kNoAddress);
    IncrementLock(Access::Read);
    const int32_t size = GetSize();
    const int32_t first = GapLength > 0 ? std::min(GapStart, size) : size;
    return {{Address, size_t(first)}, {Address + first + GapLength, size_t(size - first)}};
}

void osMemoryBlock::placeGap(int32_t offset) {
    if (GapLength == 0) {
        GapStart = offset;
        return;
    }
    if (offset == GapStart)
        return;
    char* bytes = static_cast<char*>(LockBlock(ID));
    if (offset < GapStart)
        MoveBytes(bytes + offset, bytes + offset + GapLength, GapStart - offset);
    else
        MoveBytes(bytes + GapStart + GapLength, bytes + GapStart, offset - GapStart);
    UnlockBlock(ID);
    GapStart = offset;
}

void osMemoryBlock::moveGap(int32_t offset) {
    const auto move = [&] { placeGap(offset); };
    if (Gate)
        Gate(*this, move);
    else
        move();
}

void osMemoryBlock::requireOneRun() {
    // A gap at the text's start leaves one run too, but not at the handle's first byte.
    if (GapLength == 0 || GapStart >= GetSize())
        return;
    if (LockCount > 0)
        raise(kNotFree);
    moveGap(GetSize());
}

void osMemoryBlock::dropRoom() {
    if (GapLength == 0)
        return;
    const int32_t size = GetSize();
    const auto drop = [&] {
        placeGap(size);
        // A smaller size keeps the handle's bytes where they are.
        ResizeBlock(ID, size);
        GapLength = 0;
    };
    if (Gate)
        Gate(*this, drop);
    else
        drop();
}

void osMemoryBlock::widenGap(int64_t length, int64_t textSize) {
    const int64_t least = length - GapLength;
    const int64_t wanted = least + roomFor(textSize);
    const int32_t added =
        least > std::numeric_limits<int32_t>::max()
            ? 0
            : OpenBlockRoom(
                  ID, GapStart + GapLength, int32_t(least),
                  int32_t(std::min<int64_t>(wanted, std::numeric_limits<int32_t>::max())));
    if (added == 0) {
        LastError = ENOMEM;
        raise(kAllocationFailed);
    }
    LastError = 0;
    GapLength += added;
}

void osMemoryBlock::trimGap(int64_t textSize) {
    const int64_t kept = roomFor(textSize);
    if (GapLength <= kRoomKept * kept)
        return;
    char* bytes = static_cast<char*>(LockBlock(ID));
    const int64_t after = GapStart + GapLength;
    MoveBytes(bytes + after, bytes + GapStart + kept, int32_t(textSize - GapStart));
    UnlockBlock(ID);
    GapLength = int32_t(kept);
    ResizeBlock(ID, int32_t(textSize + kept));
}

void osMemoryBlock::ReplaceAtGap(std::string_view text, int32_t start, int32_t finish) {
    requireFree();
    if (!ID)
        raise(kNoAddress);
    if (finish < start)
        finish = start;
    const int32_t size = GetSize();
    if (start < 0 || finish > size)
        raise(kBadRange);
    const int64_t n = int64_t(text.size());
    const int64_t newSize = int64_t(size) + n - (finish - start);
    if (newSize > std::numeric_limits<int32_t>::max())
        raise(kAllocationFailed);
    if (GapLength == 0)
        GapStart = size;
    // Moving the gap changes no text, so a growth that fails after it leaves the text whole.
    if (GapStart < start)
        placeGap(start);
    else if (GapStart > finish)
        placeGap(finish);
    const int64_t spare = int64_t(GapLength) + (finish - start);
    if (spare < n)
        widenGap(n - (finish - start), newSize);
    GapLength += finish - start;
    GapStart = start;
    if (n > 0) {
        char* bytes = static_cast<char*>(LockBlock(ID));
        std::memcpy(bytes + start, text.data(), size_t(n));
        UnlockBlock(ID);
    }
    GapStart += int32_t(n);
    GapLength -= int32_t(n);
    trimGap(newSize);
    Generation = freshGeneration();
}
