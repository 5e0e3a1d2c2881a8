// Reading and writing the bytes of a text buffer. Reading works on a free or locked block, and
// copies read around a gap without moving it; writing may resize it and so requires a free one.
// Every operation locks for exactly as long as it touches the bytes (for reading only where it only
// reads, so that reading keeps the write generation), checks its ranges before any change, and
// moves each byte once.
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"

#include <cstring>
#include <limits>

std::span<char> osMemoryBlock::GetMemoryBlock(int32_t offset) const {
    char* first = GetAddress(0);
    const int32_t size = GetSize();
    if (offset < 0 || offset > size)
        raise(kBadRange);
    return {first + offset, size_t(size - offset)};
}

std::span<char> osMemoryBlock::LockMemoryBlock(int32_t offset) {
    return lockedFor([&] { return GetMemoryBlock(offset); });
}

int32_t osMemoryBlock::readCount(int32_t offset, int32_t count) const {
    const int32_t size = GetSize();
    if (offset < 0 || count < 0)
        raise(kBadRange);
    if (count == 0)
        return offset < size ? size - offset : 0;
    if (int64_t(offset) + count > size)
        raise(kBadRange);
    return count;
}

void osMemoryBlock::growTo(int64_t size) {
    if (size > std::numeric_limits<int32_t>::max())
        raise(kAllocationFailed);
    if (GetSize() < size)
        SetSize(int32_t(size));
}

void osMemoryBlock::GetBytes(std::span<char> destination, int32_t offset, int32_t count) {
    requireNotCheckedOut();
    const int32_t n = readCount(offset, count);
    if (destination.size() < size_t(n))
        raise(kBadRange);
    if (n == 0)
        return;
    // Read around the gap: a copy moves nothing.
    const TextPieces pieces = LockPiecesForReading();
    pieces.Copy(offset, n, destination.data());
    Unlock();
}

void osMemoryBlock::GetBytes(std::shared_ptr<osMemoryBlock>& destination, int32_t offset,
                             int32_t count) {
    requireNotCheckedOut();
    const int32_t n = readCount(offset, count);
    if (!destination) {
        destination = std::make_shared<osMemoryBlock>(n);
    } else {
        destination->requireNotCheckedOut();
        destination->growTo(n);
    }
    if (n == 0)
        return;
    BlockLock lock(*destination);
    GetBytes(lock.bytes(), offset, n);
}

std::string osMemoryBlock::GetText(int32_t offset, int32_t count) {
    requireNotCheckedOut();
    const int32_t n = readCount(offset, count);
    if (n == 0)
        return {};
    std::string text;
    text.reserve(size_t(n));
    const TextPieces pieces = LockPiecesForReading();
    pieces.Append(offset, n, text);
    Unlock();
    return text;
}

void osMemoryBlock::PutText(std::string_view text, int32_t offset) {
    requireFree();
    if (text.empty())
        return;
    if (offset < 0)
        raise(kBadRange);
    growTo(int64_t(offset) + int64_t(text.size()));
    BlockLock lock(*this);
    std::memcpy(lock.bytes().data() + offset, text.data(), text.size());
}

void osMemoryBlock::PutBytes(osMemoryBlock& source, int32_t offset, int32_t count) {
    requireFree();
    source.requireNotCheckedOut();
    // Copying a block onto itself is refused as if it were locked, as the copy would lock it.
    if (&source == this)
        raise(kNotFree);
    const int32_t sourceSize = source.GetSize();
    if (count < 0 || count > sourceSize)
        raise(kBadRange);
    const int32_t n = count == 0 ? sourceSize : count;
    if (n <= 0)
        return;
    if (offset < 0)
        raise(kBadRange);
    growTo(int64_t(offset) + n);
    const TextPieces pieces = source.LockPiecesForReading();
    ScopeGuard unlock([&] { source.Unlock(); });
    BlockLock lock(*this);
    pieces.Copy(0, n, lock.bytes().data() + offset);
}

void osMemoryBlock::InsertText(std::string_view text, int32_t start, int32_t finish) {
    requireFree();
    if (finish < start)
        finish = start;
    const int32_t size = GetSize();
    if (start < 0 || finish > (size > 0 ? size : 0))
        raise(kBadRange);
    const int64_t n = int64_t(text.size());
    const int64_t newSize = size + n - (finish - start);
    if (size <= 0 && newSize <= 0)
        return;
    growTo(newSize);
    {
        // One lock: the tail moves right when the text grows, left when it shrinks.
        BlockLock lock(*this);
        char* bytes = lock.bytes().data();
        std::memmove(bytes + start + n, bytes + finish, size_t(size - finish));
        if (n > 0)
            std::memcpy(bytes + start, text.data(), size_t(n));
    }
    if (newSize < size)
        SetSize(int32_t(newSize));
}

void osMemoryBlock::InsertBytes(osMemoryBlock& source, int32_t start, int32_t finish) {
    requireFree();
    source.requireNotCheckedOut();
    if (source.GetSize() <= 0) {
        InsertText({}, start, finish);
        return;
    }
    BlockReadLock lock(source);
    InsertText(lock.text(), start, finish);
}

void osMemoryBlock::AppendBytes(std::string_view bytes) {
    PutText(bytes, AppendOffset);
    AppendOffset += int32_t(bytes.size());
}

void osMemoryBlock::AppendCheckSize(int32_t count) {
    if (AppendOffset < 0)
        raise(kBadRange);
    growTo(int64_t(AppendOffset) + count);
}

void osMemoryBlock::ShiftBytes(int32_t from, int32_t count, int32_t to) {
    requireFree();
    if (count <= 0)
        return;
    if (from < 0 || to < 0 || int64_t(from) + count > GetSize())
        raise(kBadRange);
    growTo(int64_t(to) + count);
    BlockLock lock(*this);
    std::memmove(lock.bytes().data() + to, lock.bytes().data() + from, size_t(count));
}
