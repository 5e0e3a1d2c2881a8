/*
 * Checks the list helpers against small literal lists. The cases concentrate on what is easily
 * broken: which of several equal elements is found, where a missing one belongs, how equal
 * elements end up ordered, and what an empty list gives.
 */
#include "common/ArrayExt.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

TEST(ArrayExt, BinarySearchFindsFirstEqualOrInsertionPoint) {
    // "bb" is above both "b" at 1 and 2 and below "c" at 3, so its insertion point is 3. "B" finds
    // the first "b", since letter case does not count.
    const Strings sorted = {"a", "b", "b", "c"};
    struct Case {
        const char* text;
        bool found;
        int32_t index;
    } cases[] = {{"b", true, 1},  {"bb", false, 3}, {"d", false, 4},
                 {"0", false, 0}, {"B", true, 1},   {"c", true, 3}};
    for (const auto& c : cases) {
        // No case expects -1, so an index left unset would show.
        int32_t index = -1;
        EXPECT_EQ(ArrayExt::BinarySearch(sorted, c.text, index), c.found) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
    int32_t index = -1;
    EXPECT_FALSE(ArrayExt::BinarySearch(Strings{}, "a", index));
    EXPECT_EQ(index, 0);
}

TEST(ArrayExt, BinarySort) {
    Strings names = {"c", "a", "b", "a"};
    ArrayExt::BinarySort(names, false);
    EXPECT_EQ(names, (Strings{"a", "a", "b", "c"}));
    names = {"c", "a", "b", "a"};
    ArrayExt::BinarySort(names, true);
    EXPECT_EQ(names, (Strings{"a", "b", "c"}));
    // "ALPHA" equals the "alpha" already placed and therefore goes before it.
    names = {"Beta", "alpha", "ALPHA"};
    ArrayExt::BinarySort(names, false);
    EXPECT_EQ(names, (Strings{"ALPHA", "alpha", "Beta"}));
}

TEST(ArrayExt, BinarySortByKeyMovesValuesWithKeys) {
    // The second key 2 is found at index 1, where the first one stands, and pushes it back; "z"
    // thus lands before "x".
    std::vector<int> keys = {2, 1, 2};
    Strings values = {"x", "y", "z"};
    ArrayExt::BinarySortByKey(keys, values, [](int a, int b) { return a - b; });
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(values, (Strings{"y", "z", "x"}));
}

TEST(ArrayExt, AppendRecentKeepsAtMostMaxPlusOne) {
    Strings list;
    for (int i = 0; i < 25; ++i)
        list.push_back(std::to_string(i));
    // 25 entries do not exceed the max of 25, so nothing is dropped and the list grows to 26.
    ArrayExt::AppendRecent(list, "new", 25);
    EXPECT_EQ(list.size(), 26u);
    EXPECT_EQ(list.front(), "0");
    // Now 26 exceed 25, so "0" goes before the new item is added.
    ArrayExt::AppendRecent(list, "newer", 25);
    EXPECT_EQ(list.size(), 26u);
    EXPECT_EQ(list.front(), "1");
    EXPECT_EQ(list.back(), "newer");
    // "5" is already listed and only moves, so "1" stays in front.
    ArrayExt::AppendRecent(list, "5", 25);
    EXPECT_EQ(list.size(), 26u);
    EXPECT_EQ(list.front(), "1");
    EXPECT_EQ(list.back(), "5");
    EXPECT_EQ(std::count(list.begin(), list.end(), "5"), 1);
}

TEST(ArrayExt, TrimStringsAndGetMax) {
    Strings lines = {"  a ", "\t", "b\t", ""};
    ArrayExt::TrimStrings(lines, true);
    EXPECT_EQ(lines, (Strings{"a", "b"}));
    lines = {" a", "  "};
    ArrayExt::TrimStrings(lines, false);
    EXPECT_EQ(lines, (Strings{"a", ""}));
    EXPECT_EQ(ArrayExt::GetMax({7}), 7);
    EXPECT_EQ(ArrayExt::GetMax({}), -1);
    // The -1 of an empty list is no lower bound: negative maxima come back as they are.
    EXPECT_EQ(ArrayExt::GetMax({-5, -9}), -5);
}
