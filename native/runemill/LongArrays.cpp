// Bits and Int32 arrays.
#include "LongArrays.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <utility>

namespace runemill {

bool binarySearchLongs(const int32_t* array, int32_t count, int32_t key, int32_t& index) {
    if (count <= 0 || !array) {
        index = 0;
        return false;
    }
    int32_t low = 0;
    int32_t high = count - 1;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (key > array[middle])
            low = middle + 1;
        else
            high = middle;
    }
    if (array[low] == key) {
        index = low;
        return true;
    }
    index = array[low] > key ? low : count;
    return false;
}

namespace {

// Partitions [first, last) around keys[first]; answers the pivot's final index. Elements
// equal to the pivot end on its left.
int32_t partition(int32_t* keys, int32_t* carried, int32_t first, int32_t last) {
    const int32_t pivot = keys[first];
    int32_t i = first + 1;
    int32_t j = last;
    while (j > i) {
        if (keys[i] <= pivot) {
            ++i;
        } else {
            --j;
            std::swap(keys[i], keys[j]);
            if (carried)
                std::swap(carried[i], carried[j]);
        }
    }
    std::swap(keys[first], keys[i - 1]);
    if (carried)
        std::swap(carried[first], carried[i - 1]);
    return i - 1;
}

} // namespace

void quickSortLongs(int32_t* keys, int32_t* carried, int32_t first, int32_t last) {
    // The two sides are independent, so recursing into the smaller one only bounds the stack
    // depth without changing the resulting order.
    while (last - first >= 2) {
        const int32_t pivot = partition(keys, carried, first, last);
        if (pivot - first < last - (pivot + 1)) {
            quickSortLongs(keys, carried, first, pivot);
            first = pivot + 1;
        } else {
            quickSortLongs(keys, carried, pivot + 1, last);
            last = pivot;
        }
    }
}

} // namespace runemill

RmBool BitTest(const void* bits, int32_t index) {
    if (!bits || index < 0)
        return 0;
    return (static_cast<const uint8_t*>(bits)[index >> 3] >> (index & 7)) & 1;
}

void BitSet(void* bits, int32_t index) {
    if (bits && index >= 0)
        static_cast<uint8_t*>(bits)[index >> 3] |= uint8_t(1u << (index & 7));
}

void BitClear(void* bits, int32_t index) {
    if (bits && index >= 0)
        static_cast<uint8_t*>(bits)[index >> 3] &= uint8_t(~(1u << (index & 7)));
}

void SwapLongs(int32_t* a, int32_t* b) {
    if (a && b)
        std::swap(*a, *b);
}

RmBool BinarySearchLongs(const int32_t* array, int32_t count, int32_t key, int32_t* index) {
    int32_t found = 0;
    const bool result = runemill::binarySearchLongs(array, count, key, found);
    if (index)
        *index = found;
    return result;
}

void SortLongs(int32_t* array, int32_t first, int32_t last) {
    // Equal Int32 values are indistinguishable, so any correct sort gives this export's result.
    if (array && first >= 0 && last - first >= 2)
        std::sort(array + first, array + last);
}
