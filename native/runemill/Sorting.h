// Ordering ranges of text by code point, and the heapsort whose exact tie order every sort of
// the library keeps.
#pragma once

#include "Translation.h"
#include "YieldCounter.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>

namespace runemill {

struct TextRange {
    int32_t start;
    int32_t end;
};

// The ranges a sort compares: the first two values of each record of a list of records of
// stride values. (Ranges that follow one another are FollowingRanges.)
struct RangeList {
    const int32_t* values;
    int32_t stride;

    // Fetches what range i is read from, ahead of reading it.
    void fetch(int32_t i) const { __builtin_prefetch(values + size_t(i) * size_t(stride)); }

    TextRange operator[](int32_t i) const {
        const int32_t* record = values + size_t(i) * size_t(stride);
        return {record[0], record[1]};
    }
};

// The comparison of two ranges with 0 <= start <= end (CompareSelections).
int32_t compareRanges(const uint8_t* text, TextRange a, TextRange b, const TranslationTable& table);

// The code point of the character that begins at p (p < end), translated through the table
// when it has one; p moves past the character.
int32_t readCode(const uint8_t* text, int32_t& p, int32_t end, const TranslationTable& table);

// Where a sort stands, for its callback: the start of the range at the share done of total of a
// pass over n ranges (n >= 1), which moves through the text as the pass does over a list in text
// order.
template <class Ranges>
int32_t positionAt(const Ranges& ranges, int32_t n, int64_t done, int64_t total) {
    const int64_t index = total > 0 ? std::min<int64_t>(done, total - 1) * n / total : 0;
    return ranges[int32_t(index)].start;
}

// A light pass over records counts a step of the yield protocol every kRecordsPerStep records,
// so that it calls back about as often, by time, as the comparisons of a sort do, and counts them
// kRecordsPerCount records at a time, so that the loop over those is the pass's own alone.
constexpr int32_t kRecordsPerStep = 32;
constexpr int32_t kRecordsPerCount = 1024;

// Runs body(i) for the records i of [first, last) in order, counting their steps a chunk at a
// time at position(i) of the chunk's last record; false once steps has stopped, the records
// after that chunk left out.
template <class Position, class Body>
bool stepThrough(int32_t first, int32_t last, YieldCounter& steps, const Position& position,
                 const Body& body) {
    for (int32_t chunk = first; chunk < last;) {
        const int32_t end = last - chunk > kRecordsPerCount ? chunk + kRecordsPerCount : last;
        for (int32_t i = chunk; i < end; ++i)
            body(i);
        if (!steps.batchTo((end - chunk + kRecordsPerStep - 1) / kRecordsPerStep,
                           [&] { return position(end - 1); }))
            return false;
        chunk = end;
    }
    return true;
}

// Heapsort over positions 1 to n: compare(i, j) < 0 when position i sorts before j; swap(i, j)
// exchanges two positions. Every caller runs this one procedure, so equal records end in the
// same order whatever is being moved. step(done, total) is asked at every level of a sift, done
// of total sifts begun; false stops the sort part-way and is answered.
template <class Compare, class Swap, class Step>
bool heapSort(int64_t n, Compare compare, Swap swap, Step step) {
    if (n < 2)
        return true;
    const int64_t total = n / 2 + n - 1;
    int64_t l = n / 2 + 1;
    int64_t r = n;
    for (;;) {
        int64_t i;
        if (l > 1) {
            i = --l;
        } else {
            swap(1, r);
            if (--r == 1)
                return true;
            i = 1;
        }
        const int64_t done = n / 2 - l + n - r;
        // Sift position i down the heap [1, r].
        for (int64_t j = 2 * i; j <= r; j = 2 * i) {
            if (!step(done, total))
                return false;
            if (j < r && compare(j, j + 1) < 0)
                ++j;
            if (compare(i, j) >= 0)
                break;
            swap(i, j);
            i = j;
        }
    }
}

// The step of a sort that nothing stops: a type of its own, so that the sort inlines it away.
inline constexpr auto neverStop = [](int64_t, int64_t) { return true; };

} // namespace runemill
