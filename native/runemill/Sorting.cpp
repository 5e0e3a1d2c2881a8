// Sorting selections by their text. Every sort leaves the order of the one heapsort of
// Sorting.h, so records that compare equal always end in the same order whatever the sort
// moves, as far as their text shows.
#include "Sorting.h"

#include "Block.h"
#include "FollowingRanges.h"
#include "OrderPlaces.h"
#include "RankedSort.h"
#include "StartsList.h"
#include "Utf8Step.h"
#include "YieldCounter.h"
#include "runemill_blocks.h"
#include "runemill_patterns.h"
#include "runemill_sort.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

namespace runemill {

int32_t readCode(const uint8_t* text, int32_t& p, int32_t end, const TranslationTable& table) {
    const uint8_t* character = text + p;
    const int32_t length = charLength(character, end - p);
    p += length;
    if (!table.active())
        return codePoint(character, length);
    // The translated character is decoded from its bytes as they would be written back.
    uint8_t bytes[4];
    const int32_t written = writePacked(bytes, maskChar(packChar(character, length), table));
    return codePoint(bytes, charLength(bytes, written));
}

int32_t compareRanges(const uint8_t* text, TextRange a, TextRange b,
                      const TranslationTable& table) {
    const int32_t lengthA = a.end - a.start;
    const int32_t lengthB = b.end - b.start;
    if (std::min(lengthA, lengthB) <= 0)
        return lengthA - lengthB;
    int32_t pa = a.start;
    int32_t pb = b.start;
    while (pa < a.end && pb < b.end) {
        const int32_t codeA = readCode(text, pa, a.end, table);
        const int32_t codeB = readCode(text, pb, b.end, table);
        if (codeA != codeB)
            return codeA - codeB;
    }
    return lengthA - lengthB;
}

namespace {

TextRange firstRange(const int32_t* record) {
    return {record[0], record[1]};
}

// Heapsorts whole records in place; false when step stopped it.
template <class Compare, class Step>
bool heapSortRecords(int32_t* records, int64_t n, int32_t recordValues, Compare compare,
                     Step step) {
    auto at = [&](int64_t position) { return records + (position - 1) * recordValues; };
    return heapSort(
        n, [&](int64_t i, int64_t j) { return compare(at(i), at(j)); },
        [&](int64_t i, int64_t j) { std::swap_ranges(at(i), at(i) + recordValues, at(j)); }, step);
}

// The step of a sort of n ranges that yields through counter.
template <class Ranges> auto stepsOf(YieldCounter& counter, const Ranges& ranges, int32_t n) {
    return [&counter, &ranges, n](int64_t done, int64_t total) {
        return counter.stepTo([&] { return positionAt(ranges, n, done, total); });
    };
}

// The records of a list whose compared ranges must lie in [0, textSize], checked whole before
// anything is sorted; -1 for a list that cannot be sorted.
int32_t checkedRecords(const uint8_t* text, int32_t textSize, const int32_t* records,
                       int32_t listBytes, int32_t recordValues, const TranslationTable& table) {
    const int32_t recordBytes = recordValues * int32_t(sizeof(int32_t));
    if (listBytes < 0 || listBytes % recordBytes != 0 || (table.count > 0 && !table.active()))
        return -1;
    const int32_t n = listBytes / recordBytes;
    if (n > 0 && (!text || !records))
        return -1;
    for (int32_t i = 0; i < n; ++i) {
        const TextRange r = firstRange(records + size_t(i) * recordValues);
        if (r.start < 0 || r.end < r.start || r.end > textSize)
            return -1;
    }
    return n;
}

// Key selections are four values, the key's range first: their records are never compared.
constexpr int32_t kSelectionValues = 2;
constexpr int32_t kKeySelectionValues = 4;

// False for a list that cannot be sorted, and after a stop (the records then in any order).
RmBool sortList(const uint8_t* text, int32_t textSize, int32_t* records, int32_t listBytes,
                int32_t recordValues, const TranslationTable& table, YieldCounter& counter) {
    const int32_t n = checkedRecords(text, textSize, records, listBytes, recordValues, table);
    if (n < 0)
        return 0;
    if (n < 2 || sortByRanks(text, records, n, recordValues, recordValues == kKeySelectionValues,
                             table, counter))
        return 1;
    return !counter.stopped() &&
           heapSortRecords(
               records, n, recordValues,
               [&](const int32_t* a, const int32_t* b) {
                   return compareRanges(text, firstRange(a), firstRange(b), table);
               },
               stepsOf(counter, RangeList{records, recordValues}, n));
}

// sortList for the exports that have no callback.
RmBool sortListToItsEnd(const uint8_t* text, int32_t textSize, int32_t* records, int32_t listBytes,
                        int32_t recordValues, const TranslationTable& table) {
    YieldCounter silent(0, nullptr);
    return sortList(text, textSize, records, listBytes, recordValues, table, silent);
}

// The order sortList would leave n checked ranges in, as their indices; the ranges stay. Ranges
// that are keys are ordered as their key selections would be. False after a stop too.
template <class Ranges>
RmBool orderRanges(const uint8_t* text, const Ranges& ranges, int32_t n, bool rangesAreKeys,
                   const TranslationTable& table, int32_t* order, YieldCounter& counter) {
    if (n < 0 || (n > 0 && !order))
        return 0;
    if (n > 1 && orderByRanks(text, ranges, n, rangesAreKeys, table, order, counter))
        return 1;
    if (counter.stopped())
        return 0;
    std::iota(order, order + n, 0);
    // The heapsort exchanging indices in place of the records leaves them in the same order.
    const auto record = [&](int64_t position) { return ranges[order[position - 1]]; };
    return heapSort(
        n, [&](int64_t i, int64_t j) { return compareRanges(text, record(i), record(j), table); },
        [&](int64_t i, int64_t j) { std::swap(order[i - 1], order[j - 1]); },
        stepsOf(counter, ranges, n));
}

RmBool orderList(const uint8_t* text, int32_t textSize, const int32_t* ranges, int32_t listBytes,
                 bool rangesAreKeys, const TranslationTable& table, int32_t* order,
                 YieldCounter& counter) {
    const int32_t n = checkedRecords(text, textSize, ranges, listBytes, kSelectionValues, table);
    return orderRanges(text, RangeList{ranges, kSelectionValues}, n, rangesAreKeys, table, order,
                       counter);
}

// The count of ranges that starts[0, count] make, or -1 when they do not follow one another
// inside the text or the table cannot be used.
int32_t checkedStarts(const uint8_t* text, int32_t textSize, const int32_t* starts, int32_t count,
                      const TranslationTable& table) {
    if (count < 0 || (table.count > 0 && !table.active()) || (count > 0 && (!text || !starts)))
        return -1;
    if (count == 0)
        return 0;
    if (starts[0] < 0 || starts[count] > textSize)
        return -1;
    for (int32_t i = 0; i < count; ++i)
        if (starts[i + 1] < starts[i])
            return -1;
    return count;
}

// Whether the packed key of each of the n ranges that starts[0, n] make lies in its range.
bool keysInside(const int32_t* starts, const uint32_t* keys, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (int64_t(KeyedStartsList::keyOffset(keys[i])) + KeyedStartsList::keyLength(keys[i]) >
            int64_t(starts[i + 1]) - starts[i])
            return false;
    return true;
}

// The sorts that are given no text size trust their caller that the ranges lie in the text.
constexpr int32_t kSizeUnknown = INT32_MAX;

} // namespace
} // namespace runemill

using namespace runemill;

int32_t CompareSelections(const int32_t* a, const int32_t* b, const uint8_t* text,
                          const int32_t* tableFrom, const int32_t* tableTo, int32_t tableCount) {
    if (!a || !b)
        return 0;
    const TextRange ra = firstRange(a);
    const TextRange rb = firstRange(b);
    if (!text || ra.start < 0 || rb.start < 0 || ra.end < ra.start || rb.end < rb.start) {
        const int64_t difference = (int64_t(ra.end) - ra.start) - (int64_t(rb.end) - rb.start);
        return difference < 0 ? -1 : difference > 0 ? 1 : 0;
    }
    return compareRanges(text, ra, rb, TranslationTable{tableFrom, tableTo, tableCount});
}

void qSortV(int32_t* records, int32_t count, int32_t recordSize, RmCompareRecords compare,
            const uint8_t* text, const int32_t* tableFrom, const int32_t* tableTo,
            int32_t tableCount) {
    if (!records || !compare || recordSize < 4 || recordSize % 4 != 0)
        return;
    heapSortRecords(
        records, count, recordSize / 4,
        [&](const int32_t* a, const int32_t* b) {
            return compare(a, b, text, tableFrom, tableTo, tableCount);
        },
        neverStop);
}

RmBool utf8_SortSelections(const uint8_t* text, int32_t* records, int32_t listBytes,
                           const int32_t* tableFrom, const int32_t* tableTo, int32_t tableCount) {
    return sortListToItsEnd(text, kSizeUnknown, records, listBytes, kSelectionValues,
                            TranslationTable{tableFrom, tableTo, tableCount});
}

RmBool utf8_SortKeySelections(const uint8_t* text, int32_t* records, int32_t listBytes,
                              const int32_t* tableFrom, const int32_t* tableTo,
                              int32_t tableCount) {
    return sortListToItsEnd(text, kSizeUnknown, records, listBytes, kKeySelectionValues,
                            TranslationTable{tableFrom, tableTo, tableCount});
}

RmBool utf8_SortSelectionsInText(const uint8_t* text, int32_t textSize, int32_t* records,
                                 int32_t listBytes, const int32_t* tableFrom,
                                 const int32_t* tableTo, int32_t tableCount, intptr_t context,
                                 RmYieldCallback callback) {
    YieldCounter counter(context, callback);
    return sortList(text, textSize, records, listBytes, kSelectionValues,
                    TranslationTable{tableFrom, tableTo, tableCount}, counter);
}

RmBool utf8_SortKeySelectionsInText(const uint8_t* text, int32_t textSize, int32_t* records,
                                    int32_t listBytes, const int32_t* tableFrom,
                                    const int32_t* tableTo, int32_t tableCount, intptr_t context,
                                    RmYieldCallback callback) {
    YieldCounter counter(context, callback);
    return sortList(text, textSize, records, listBytes, kKeySelectionValues,
                    TranslationTable{tableFrom, tableTo, tableCount}, counter);
}

RmBool utf8_OrderSelectionsInText(const uint8_t* text, int32_t textSize, const int32_t* records,
                                  int32_t listBytes, const int32_t* tableFrom,
                                  const int32_t* tableTo, int32_t tableCount, int32_t* order,
                                  intptr_t context, RmYieldCallback callback) {
    YieldCounter counter(context, callback);
    return orderList(text, textSize, records, listBytes, false,
                     TranslationTable{tableFrom, tableTo, tableCount}, order, counter);
}

RmBool utf8_OrderKeysInText(const uint8_t* text, int32_t textSize, const int32_t* keys,
                            int32_t listBytes, const int32_t* tableFrom, const int32_t* tableTo,
                            int32_t tableCount, int32_t* order, intptr_t context,
                            RmYieldCallback callback) {
    YieldCounter counter(context, callback);
    return orderList(text, textSize, keys, listBytes, true,
                     TranslationTable{tableFrom, tableTo, tableCount}, order, counter);
}

RmBool utf8_PlaceFollowingInText(const uint8_t* text, int32_t textSize, RmHandle* starts,
                                 RmHandle* keys, int32_t count, const int32_t* tableFrom,
                                 const int32_t* tableTo, int32_t tableCount, int32_t* places,
                                 intptr_t context, RmYieldCallback callback) {
    const TranslationTable table{tableFrom, tableTo, tableCount};
    if (!starts || count < 0 || blockSize(*starts) / int32_t(sizeof(int32_t)) <= count ||
        (keys && blockSize(*keys) != count * int32_t(sizeof(int32_t))))
        return 0;
    auto* values = reinterpret_cast<int32_t*>(blockBytes(*starts));
    const auto* keyWords = keys ? reinterpret_cast<const uint32_t*>(blockBytes(*keys)) : nullptr;
    const int32_t n = checkedStarts(text, textSize, values, count, table);
    if (n < 0 || (n > 0 && !places) || (keys && !keysInside(values, keyWords, n)))
        return 0;
    // The blocks are the work's memory, emptied whatever comes next.
    struct Emptied {
        RmHandle* starts;
        RmHandle* keys;
        ~Emptied() {
            resizeBlock(*starts, 0);
            if (keys)
                resizeBlock(*keys, 0);
        }
    } emptied{starts, keys};
    YieldCounter counter(context, callback);
    try {
        // The order is had from the ranges in a quarter of the starts' memory, and the places
        // from the ranges in sorted order: the order itself becomes the places.
        const FollowingRanges ranges = FollowingRanges::ofStarts(values, n, counter);
        if (counter.stopped())
            return 0;
        resizeBlock(*starts,
                    int32_t(std::min(FollowingRanges::bytesFor(n), size_t(blockSize(*starts)))));
        if (!(keyWords ? orderRanges(text, KeysOfRanges{ranges, keyWords}, n, true, table, places,
                                     counter)
                       : orderRanges(text, ranges, n, false, table, places, counter)))
            return 0;
        if (keys)
            resizeBlock(*keys, 0);
        const FollowingRanges sorted = inOrder(ranges, places, n, counter);
        resizeBlock(*starts, 0);
        return !counter.stopped() && placesOfOrder(places, n, sorted, counter);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

RmBool utf8_SortPattern(RmHandle* text, int32_t start, int32_t end, RmPattern parts,
                        int32_t partCount, int32_t* stop, intptr_t context,
                        RmYieldCallback callback) {
    if (!text || !*text || start < 0 || start >= end || partCount == 0 || blockSize(*text) < 1)
        return 1;
    if (end > blockSize(*text))
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(LockBlock(*text));
    RmHandle matches = nullptr;
    int32_t values = 0;
    const RmBool result = utf8_FindPatternAll(bytes, start, end, parts, partCount, &matches,
                                              &values, stop, context, callback);
    DisposeBlock(matches);
    UnlockBlock(*text);
    return result;
}
