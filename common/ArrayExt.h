// Sorted lists kept by binary insertion, binary search with the insertion point, and the
// recently-used lists. A sorted list is always searched with the comparison that sorted it:
// names compare without regard to letter case (CaseFold), other keys with the caller's
// comparison, which answers below 0, 0 or above 0. Every loop yields to the program's threads
// once per element or search step, so long lists do not hold them up.
#pragma once

#include "common/Universals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ArrayExt {

// True when the value is in the sorted list; index receives its position (the first of equal
// elements) or the position where it would be inserted.
template <class T, class Compare>
bool BinarySearch(const std::vector<T>& sorted, const T& value, int32_t& index, Compare compare) {
    if (sorted.empty()) {
        index = 0;
        return false;
    }
    size_t low = 0;
    size_t high = sorted.size() - 1;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (compare(value, sorted[middle]) > 0)
            low = middle + 1;
        else
            high = middle;
        Universals::Yield();
    }
    const int order = compare(value, sorted[low]);
    index = int32_t(order > 0 ? low + 1 : low);
    return order == 0;
}

bool BinarySearch(const std::vector<std::string>& sorted, const std::string& text, int32_t& index);

// Sorts ascending by binary insertion; an element equal to one already placed goes before it,
// or, with unique, is dropped.
void BinarySort(std::vector<std::string>& array, bool unique);

// Sorts the keys ascending and moves each value with its key; equal keys end up in the reverse
// of their order. values must hold at least as many elements as keys.
template <class Key, class Value, class Compare>
void BinarySortByKey(std::vector<Key>& keys, std::vector<Value>& values, Compare compare) {
    if (keys.size() < 2)
        return;
    std::vector<Key> sortedKeys;
    std::vector<Value> sortedValues;
    for (size_t i = 0; i < keys.size(); ++i) {
        int32_t index = 0;
        BinarySearch(sortedKeys, keys[i], index, compare);
        sortedKeys.insert(sortedKeys.begin() + index, keys[i]);
        sortedValues.insert(sortedValues.begin() + index, values.at(i));
        Universals::Yield();
    }
    keys = std::move(sortedKeys);
    values = std::move(sortedValues);
}

// Trims blanks from both ends of every element and, with removeEmpty, removes the elements left
// empty.
void TrimStrings(std::vector<std::string>& array, bool removeEmpty);

// The largest element; -1 for an empty list.
int32_t GetMax(const std::vector<int32_t>& array);

// Moves an item already in the list to its end; otherwise drops the oldest entries down to max
// and appends the item, so the list holds at most max + 1 entries, the newest last.
std::vector<std::string>& AppendRecent(std::vector<std::string>& list, const std::string& item,
                                       int32_t max);

} // namespace ArrayExt
