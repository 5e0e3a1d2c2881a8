// Ordering ranges of text by code point, and the heapsort whose exact tie order every sort of
// the library keeps.
#pragma once

#include "Translation.h"

#include <cstddef>
#include <cstdint>

namespace runemill {

struct TextRange {
    int32_t start;
    int32_t end;
};

// The ranges a sort compares: the first two values of each record of a list of records of
// stride values or, with stride 0, ranges that follow one another, given by their starts: range
// i ends where range i + 1 begins, so the values hold one more than the ranges.
struct RangeList {
    const int32_t* values;
    int32_t stride;

    TextRange operator[](int32_t i) const {
        if (stride == 0)
            return {values[i], values[i + 1]};
        const int32_t* record = values + size_t(i) * size_t(stride);
        return {record[0], record[1]};
    }
};

// The comparison of two ranges with 0 <= start <= end (CompareSelections).
int32_t compareRanges(const uint8_t* text, TextRange a, TextRange b, const TranslationTable& table);

// The code point of the character that begins at p (p < end), translated through the table
// when it has one; p moves past the character.
int32_t readCode(const uint8_t* text, int32_t& p, int32_t end, const TranslationTable& table);

// Heapsort over positions 1 to n: compare(i, j) < 0 when position i sorts before j; swap(i, j)
// exchanges two positions. Every caller runs this one procedure, so equal records end in the
// same order whatever is being moved.
template <class Compare, class Swap> void heapSort(int64_t n, Compare compare, Swap swap) {
    if (n < 2)
        return;
    int64_t l = n / 2 + 1;
    int64_t r = n;
    for (;;) {
        int64_t i;
        if (l > 1) {
            i = --l;
        } else {
            swap(1, r);
            if (--r == 1)
                return;
            i = 1;
        }
        // Sift position i down the heap [1, r].
        for (int64_t j = 2 * i; j <= r; j = 2 * i) {
            if (j < r && compare(j, j + 1) < 0)
                ++j;
            if (compare(i, j) >= 0)
                break;
            swap(i, j);
            i = j;
        }
    }
}

} // namespace runemill
