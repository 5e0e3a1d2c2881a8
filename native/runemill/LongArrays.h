// Int32 array algorithms shared by the exports: signed lower-bound search and the quicksort
// whose exact element order (also of a carried parallel array) callers rely on.
#pragma once

#include <cstdint>

namespace runemill {

// Lower-bound search: true with the first equal index, else false with the insertion point.
bool binarySearchLongs(const int32_t* array, int32_t count, int32_t key, int32_t& index);

// Sorts [first, last) ascending (signed). When carried is given, every exchange in keys is
// made in carried at the same indexes, so the pair order is exactly this procedure's.
void quickSortLongs(int32_t* keys, int32_t* carried, int32_t first, int32_t last);

} // namespace runemill
