/*
 * Sorts, trims and searches lists of strings in place and keeps recently-used lists. Sorting
 * inserts each element into a second list at the index that the binary search reports, with letter
 * case ignored. The loops over elements yield, so the caller's list must not change while one of
 * them runs.
 */
#include "common/ArrayExt.h"

#include "common/CaseFold.h"

#include <algorithm>

namespace ArrayExt {

bool BinarySearch(const std::vector<std::string>& sorted, const std::string& text, int32_t& index) {
    return BinarySearch(sorted, text, index, CaseFold::Compare);
}

void BinarySort(std::vector<std::string>& array, bool unique) {
    if (array.size() < 2)
        return;
    std::vector<std::string> sorted;
    for (const std::string& element : array) {
        int32_t index = 0;
        // The index is set whether or not the text was found. With unique the first of equal
        // spellings stays: "Beta" then "beta" leaves "Beta".
        if (!BinarySearch(sorted, element, index) || !unique)
            sorted.insert(sorted.begin() + index, element);
        Universals::Yield();
    }
    array = std::move(sorted);
}

void TrimStrings(std::vector<std::string>& array, bool removeEmpty) {
    constexpr const char* kBlanks = " \t\r\n\v\f";
    // Runs from the back, so an erase shifts only elements already handled.
    for (size_t i = array.size(); i-- > 0;) {
        std::string& element = array[i];
        const size_t first = element.find_first_not_of(kBlanks);
        if (first == std::string::npos)
            element.clear();
        else
            element = element.substr(first, element.find_last_not_of(kBlanks) - first + 1);
        if (removeEmpty && element.empty())
            array.erase(array.begin() + std::ptrdiff_t(i));
        Universals::Yield();
    }
}

int32_t GetMax(const std::vector<int32_t>& array) {
    return array.empty() ? -1 : *std::max_element(array.begin(), array.end());
}

std::vector<std::string>& AppendRecent(std::vector<std::string>& list, const std::string& item,
                                       int32_t max) {
    // Compares exactly, so "A" and "a" are two items here.
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    } else {
        // A negative max counts as 0, which leaves the new item alone in the list.
        const size_t keep = size_t(std::max(max, 0));
        if (list.size() > keep)
            list.erase(list.begin(), list.end() - std::ptrdiff_t(keep));
    }
    list.push_back(item);
    return list;
}

} // namespace ArrayExt
