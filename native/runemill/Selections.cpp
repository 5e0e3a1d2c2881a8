// The selection-list exports: they move bytes and never decode UTF-8. Lists are checked once
// at entry (whole pairs, and where an operation edits a text, ascending pairs inside it);
// the loops then trust them.
#include "SelectionList.h"
#include "Workers.h"
#include "YieldCounter.h"
#include "runemill_selections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using runemill::Slice;
using runemill::YieldCounter;

// memmove that accepts empty pieces with null addresses.
void moveBytes(uint8_t* destination, const uint8_t* source, int64_t count) {
    if (count > 0)
        std::memmove(destination, source, size_t(count));
}

bool validPiece(const uint8_t* bytes, int32_t length) {
    return length == 0 || (bytes && length > 0);
}

// Checks a list as an edited text needs it: whole pairs, ascending, inside [0, size].
bool orderedList(RmHandle list, int32_t size, const int32_t*& values, int32_t& count) {
    return runemill::listValues(list, 2, values, count) &&
           runemill::pairsOrderedWithin(values, count, 0, size);
}

// The bytes a copy of records [first, last) takes, and whether their ranges can be read: each
// non-empty range must start at 0 or later.
struct RangeBytes {
    bool readable;
    int64_t bytes;
};

RangeBytes rangeBytes(const uint8_t* source, const int32_t* values, int64_t first, int64_t last,
                      int stride, int firstValue) {
    int64_t bytes = 0;
    for (int64_t r = first; r < last; ++r) {
        const int32_t start = values[r * stride + firstValue];
        const int32_t end = values[r * stride + firstValue + 1];
        if (end > start) {
            if (start < 0 || !source)
                return {false, 0};
            bytes += end - start;
        }
    }
    return {true, bytes};
}

bool readableRanges(const uint8_t* source, const int32_t* values, int32_t records, int stride,
                    int first) {
    return records >= 0 && (records == 0 || values) &&
           rangeBytes(source, values, 0, records, stride, first).readable;
}

constexpr int64_t kReadAhead = 8;

// Copies the ranges of records [first, last) one after another from destination + at, one
// step per record, until the buffer is full (a buffer filled exactly ends the copy as done),
// the counter stops, or a range does not fit (false).
bool copyRecords(const uint8_t* source, uint8_t* destination, int32_t capacity, int64_t& at,
                 const int32_t* values, Slice records, int stride, int firstValue,
                 YieldCounter& counter) {
    for (int64_t r = records.first; r < records.last && at < capacity; ++r) {
        // The ranges lie anywhere in the source: the bytes of one further on are fetched
        // while this one is copied.
        if (r + kReadAhead < records.last)
            __builtin_prefetch(source + values[(r + kReadAhead) * stride + firstValue]);
        const int32_t start = values[r * stride + firstValue];
        const int32_t end = values[r * stride + firstValue + 1];
        if (end > start) {
            if (end - start > capacity - at)
                return false;
            std::memcpy(destination + at, source + start, size_t(end - start));
            at += end - start;
        }
        if (!counter.step(int32_t(r + 1)))
            break;
    }
    return true;
}

// A long list is copied on several threads, block by block, each block of records to the place
// the bytes before it give, when all of it fits. A stop by the calling thread's callback stops
// every thread; the copy is then the bytes of the blocks done from the first on, and as much
// of the next as was copied.
RmBool copyRanges(const uint8_t* source, uint8_t* destination, int32_t capacity, int32_t* copied,
                  const int32_t* values, int32_t records, int stride, int first, intptr_t context,
                  RmYieldCallback callback) {
    if (capacity < 1 || !copied || !destination || records < 0 || (records > 0 && !values))
        return 0;
    const int32_t workers = runemill::workersFor(records, runemill::kRecordsPerWorker);
    const int32_t blockSize = workers > 1 ? runemill::kRecordsPerBlock : std::max(records, 1);
    const int32_t blocks = std::max(runemill::blockCount(records, blockSize), 1);
    // blockStarts[b]: where block b's bytes go; reached[b]: where its copy ended.
    const std::unique_ptr<int64_t[]> blockStarts(new (std::nothrow) int64_t[size_t(blocks) + 1]);
    const std::unique_ptr<int64_t[]> reached(new (std::nothrow) int64_t[size_t(blocks)]);
    if (!blockStarts || !reached)
        return 0;
    blockStarts[0] = 0;
    for (int32_t block = 0; block < blocks; ++block) {
        const Slice slice = runemill::blockOf(records, block, blockSize);
        const RangeBytes bytes = rangeBytes(source, values, slice.first, slice.last, stride, first);
        if (!bytes.readable)
            return 0;
        blockStarts[size_t(block) + 1] = blockStarts[size_t(block)] + bytes.bytes;
    }
    *copied = 0;
    YieldCounter counter(context, callback);
    if (blocks == 1 || blockStarts[size_t(blocks)] > capacity) {
        int64_t at = 0;
        const bool fits = copyRecords(source, destination, capacity, at, values, {0, records},
                                      stride, first, counter);
        *copied = int32_t(at);
        return fits;
    }
    for (int32_t block = 0; block < blocks; ++block)
        reached[size_t(block)] = blockStarts[size_t(block)];
    runemill::runBlocks(workers, blocks, counter, [&](int32_t block, YieldCounter& steps) {
        copyRecords(source, destination, capacity, reached[size_t(block)], values,
                    runemill::blockOf(records, block, blockSize), stride, first, steps);
    });
    int32_t done = 0;
    while (done < blocks && reached[size_t(done)] == blockStarts[size_t(done) + 1])
        ++done;
    *copied = int32_t(done < blocks ? reached[size_t(done)] : blockStarts[size_t(blocks)]);
    return 1;
}

// Sets bits first to last - 1 of a bit map.
void setBits(uint8_t* map, int64_t first, int64_t last) {
    if (first >= last)
        return;
    const int64_t firstByte = first >> 3, lastByte = (last - 1) >> 3;
    const uint8_t firstMask = uint8_t(0xFF << (first & 7));
    const uint8_t lastMask = uint8_t(0xFF >> (7 - ((last - 1) & 7)));
    if (firstByte == lastByte) {
        map[firstByte] |= firstMask & lastMask;
        return;
    }
    map[firstByte] |= firstMask;
    std::memset(map + firstByte + 1, 0xFF, size_t(lastByte - firstByte - 1));
    map[lastByte] |= lastMask;
}

// Marks every pair (s, e) of a list as bits s + 1 to e; empty and reversed pairs mark
// nothing. False, with the map untouched, when a pair with bytes lies outside [0, length].
bool markPairs(uint8_t* map, int32_t length, const int32_t* values, int32_t count) {
    for (int32_t i = 0; i + 1 < count; i += 2)
        if (values[i] < values[i + 1] && (values[i] < 0 || values[i + 1] > length))
            return false;
    for (int32_t i = 0; i + 1 < count; i += 2)
        setBits(map, int64_t(values[i]) + 1, int64_t(values[i + 1]) + 1);
    return true;
}

// The first bit at or after k, below limit, that is set (or clear when wanted is false);
// limit when there is none. Whole bytes and words without one are passed over at once.
int64_t nextBit(const uint8_t* map, int64_t k, int64_t limit, bool wanted) {
    const uint8_t flip = wanted ? 0x00 : 0xFF;
    while (k < limit) {
        const uint8_t bits = uint8_t((map[k >> 3] ^ flip) & (0xFF << (k & 7)));
        if (bits)
            return std::min(limit, (k & ~int64_t(7)) + __builtin_ctz(bits));
        k = (k | 7) + 1;
        uint64_t word;
        const uint64_t none = wanted ? 0 : ~uint64_t(0);
        while (k + 64 <= limit && (std::memcpy(&word, map + (k >> 3), 8), word == none))
            k += 64;
    }
    return limit;
}

// Hands every run of set bits among bits 1 to length to onRun as the range (p - 1, q - 1),
// in ascending order; false as soon as onRun answers false.
template <class OnRun> bool decodeMap(const uint8_t* map, int32_t length, OnRun onRun) {
    const int64_t limit = int64_t(length) + 1;
    for (int64_t k = nextBit(map, 1, limit, true); k < limit; k = nextBit(map, k, limit, true)) {
        const int64_t end = nextBit(map, k, limit, false);
        if (!onRun(int32_t(k - 1), int32_t(end - 1)))
            return false;
        k = end;
    }
    return true;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

} // namespace

RmBool DelSel(RmHandle* text, RmHandle list) {
    if (!text)
        return 0;
    const int32_t size = runemill::blockSize(*text);
    const int32_t* values = nullptr;
    int32_t count = 0;
    if (!orderedList(list, size, values, count))
        return 0;
    if (size == 0 || count == 0)
        return 1;
    auto* bytes = reinterpret_cast<uint8_t*>(runemill::blockBytes(*text));
    // The kept bytes between the ranges move down, each once; those before the first stay.
    int32_t write = values[0];
    for (int32_t i = 0; i < count; i += 2) {
        const int32_t keepEnd = i + 2 < count ? values[i + 2] : size;
        moveBytes(bytes + write, bytes + values[i + 1], keepEnd - values[i + 1]);
        write += keepEnd - values[i + 1];
    }
    runemill::resizeBlock(*text, write);
    return 1;
}

RmBool InsertDualStr(RmHandle* text, RmHandle list, const uint8_t* before, int32_t beforeLength,
                     const uint8_t* after, int32_t afterLength) {
    if (!text || !*text)
        return 0;
    const int32_t size = runemill::blockSize(*text);
    const int32_t* values = nullptr;
    int32_t count = 0;
    if (!orderedList(list, size, values, count) || count < 2 || !validPiece(before, beforeLength) ||
        !validPiece(after, afterLength))
        return 0;
    const int64_t newSize = size + int64_t(count / 2) * (int64_t(beforeLength) + afterLength);
    if (newSize > INT32_MAX || !runemill::resizeBlock(*text, int32_t(newSize)))
        return 0;
    auto* bytes = reinterpret_cast<uint8_t*>(runemill::blockBytes(*text));
    // Filled from the back: every piece lands at or above where it was, so nothing is
    // overwritten before it has moved.
    int64_t write = newSize - (size - values[count - 1]);
    moveBytes(bytes + write, bytes + values[count - 1], size - values[count - 1]);
    for (int32_t i = count - 2; i >= 0; i -= 2) {
        const int32_t start = values[i], end = values[i + 1];
        write -= afterLength;
        moveBytes(bytes + write, after, afterLength);
        write -= end - start;
        moveBytes(bytes + write, bytes + start, end - start);
        write -= beforeLength;
        moveBytes(bytes + write, before, beforeLength);
        if (i > 0) {
            write -= start - values[i - 1];
            moveBytes(bytes + write, bytes + values[i - 1], start - values[i - 1]);
        }
    }
    return 1;
}

RmBool CopySelectionsTo(const uint8_t* source, uint8_t* destination, int32_t capacity,
                        int32_t* copied, const int32_t* pairs, int32_t pairCount, intptr_t context,
                        RmYieldCallback callback) {
    return copyRanges(source, destination, capacity, copied, pairs, pairCount, 2, 0, context,
                      callback);
}

RmBool CopySuperSelectionsTo(const uint8_t* source, uint8_t* destination, int32_t capacity,
                             int32_t* copied, const int32_t* records, int32_t recordCount,
                             intptr_t context, RmYieldCallback callback) {
    return copyRanges(source, destination, capacity, copied, records, recordCount, 4, 2, context,
                      callback);
}

RmBool InvertSelections(RmHandle* list, int32_t start, int32_t end) {
    if (!list)
        return 0;
    if (!*list)
        return 1;
    const int32_t* values = nullptr;
    int32_t count = 0;
    if (!runemill::listValues(*list, 2, values, count))
        return 0;
    if (count == 0)
        return 1;
    if (start > end || !runemill::pairsOrderedWithin(values, count, start, end))
        return 0;
    // The complement's values are the list's values shifted by one place, with start in front
    // unless the first range begins there and end behind unless the last range ends there.
    const bool openStart = values[0] != start, openEnd = values[count - 1] != end;
    const int64_t newCount = int64_t(count) + (openStart ? 1 : -1) + (openEnd ? 1 : -1);
    if (newCount > count &&
        (newCount * 4 > INT32_MAX || !runemill::resizeBlock(*list, int32_t(newCount * 4))))
        return 0;
    auto* v = reinterpret_cast<int32_t*>(runemill::blockBytes(*list));
    if (openStart) {
        std::memmove(v + 1, v, size_t(count - (openEnd ? 0 : 1)) * 4);
        v[0] = start;
    } else {
        std::memmove(v, v + 1, size_t(count - 1) * 4);
    }
    if (openEnd)
        v[newCount - 1] = end;
    if (newCount < count)
        runemill::resizeBlock(*list, int32_t(newCount * 4));
    return 1;
}

RmBool SelectionToMap(uint8_t* map, int32_t length, RmHandle list) {
    if (!list || length < 1)
        return 1;
    const int32_t* values = nullptr;
    int32_t count = 0;
    return map && runemill::listValues(list, 2, values, count) &&
           markPairs(map, length, values, count);
}

RmBool MapToSelection(const uint8_t* map, int32_t length, RmHandle* list, int32_t* count) {
    if (!list || !count)
        return 0;
    if (length < 1)
        return 1;
    if (!map)
        return 0;
    runemill::SelectionListBuilder builder;
    if (!builder.allocated() || !decodeMap(map, length, [&](int32_t start, int32_t end) {
            return builder.append(start, end);
        }))
        return 0;
    *count = builder.values();
    *list = builder.release();
    return 1;
}

RmBool ExtractSelections(const uint8_t* text, RmHandle list, const uint8_t* before,
                         int32_t beforeLength, const uint8_t* after, int32_t afterLength,
                         RmHandle* result, intptr_t context, RmYieldCallback callback) {
    const int32_t* values = nullptr;
    int32_t count = 0;
    if (!result || !runemill::listValues(list, 2, values, count) || count < 2 ||
        !validPiece(before, beforeLength) || !validPiece(after, afterLength) ||
        !readableRanges(text, values, count / 2, 2, 0))
        return 0;
    int64_t size = 0;
    for (int32_t i = 0; i < count; i += 2)
        if (values[i] < values[i + 1])
            size += int64_t(beforeLength) + (values[i + 1] - values[i]) + afterLength;
    if (size > INT32_MAX)
        return 0;
    RmHandle out = NewBlock(int32_t(size));
    if (!out)
        return 0;
    auto* bytes = reinterpret_cast<uint8_t*>(runemill::blockBytes(out));
    YieldCounter counter(context, callback);
    int64_t write = 0;
    for (int32_t i = 0; i < count; i += 2) {
        const int32_t start = values[i], end = values[i + 1];
        if (start < end) {
            moveBytes(bytes + write, before, beforeLength);
            moveBytes(bytes + write + beforeLength, text + start, end - start);
            moveBytes(bytes + write + beforeLength + (end - start), after, afterLength);
            write += int64_t(beforeLength) + (end - start) + afterLength;
        }
        if (!counter.step(i + 2)) {
            DisposeBlock(out);
            out = nullptr;
            break;
        }
    }
    *result = out;
    return 1;
}

RmBool OrderSelections(RmHandle* list, int32_t length) {
    if (!list)
        return 0;
    if (!*list || length < 1)
        return 1;
    const int32_t* values = nullptr;
    int32_t count = 0;
    if (!runemill::listValues(*list, 2, values, count))
        return 0;
    std::unique_ptr<uint8_t, FreeDeleter> map(
        static_cast<uint8_t*>(std::calloc(size_t(length) / 8 + 2, 1)));
    if (!map || !markPairs(map.get(), length, values, count))
        return 0;
    // Each run holds the bits of at least one marked pair, so the runs never outnumber the
    // pairs and are written back over the list from its start.
    auto* out = reinterpret_cast<int32_t*>(runemill::blockBytes(*list));
    int32_t written = 0;
    decodeMap(map.get(), length, [&](int32_t start, int32_t end) {
        out[written++] = start;
        out[written++] = end;
        return true;
    });
    runemill::resizeBlock(*list, written * 4);
    return 1;
}
