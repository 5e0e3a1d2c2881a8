#include "core/text/binding/RunemillSorting.h"

#include "core/text/TestYield.h"
#include "core/text/binding/TestLists.h"

#include <gtest/gtest.h>

using namespace Runemill;

TEST(SortSelections, OrdersRangesByTheirText) {
    // b, a, é, A, ab
    auto text = textBlock("b a \xC3\xA9 A ab");
    struct Case {
        const char* from;
        const char* to;
        std::vector<int32_t> sorted;
    } cases[] = {
        {"", "", {7, 8, 2, 3, 9, 11, 0, 1, 4, 6}},
        {"\xC3\xA9", "", {7, 8, 2, 3, 9, 11, 0, 1, 4, 6}},  // unequal table: no translation
        {"\xC3\xA9", "0", {4, 6, 7, 8, 2, 3, 9, 11, 0, 1}}, // é sorts as a digit, first
        {"b", "\xC3\xB0", {7, 8, 2, 3, 9, 11, 4, 6, 0, 1}}, // b sorts as eth, after é
    };
    for (const auto& c : cases) {
        auto list = listBlock({0, 1, 2, 3, 4, 6, 7, 8, 9, 11});
        ASSERT_TRUE(SortSelections(*text, *list, c.from, c.to)) << c.from;
        EXPECT_EQ(valuesOf(*list), c.sorted) << c.from;
        EXPECT_TRUE(list->IsFree());
    }
    auto beyond = listBlock({0, 1, 9, 40});
    EXPECT_FALSE(SortSelections(*text, *beyond, "", ""));
    EXPECT_EQ(valuesOf(*beyond), (std::vector<int32_t>{0, 1, 9, 40}));
    EXPECT_TRUE(text->IsFree());
}

// The orders name the records by index and leave the lists as they are; a range past the text
// is refused before the order is written.
TEST(SelectionOrder, NamesTheRecordsInSortedOrderAndLeavesTheList) {
    auto text = textBlock("2:x\n1:y\n");
    auto keys = listBlock({0, 1, 4, 5});
    std::vector<int32_t> order;
    ASSERT_TRUE(KeyOrder(*text, *keys, "", "", order));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(valuesOf(*keys), (std::vector<int32_t>{0, 1, 4, 5}));

    auto lines = listBlock({0, 4, 4, 8});
    ASSERT_TRUE(SelectionOrder(*text, *lines, "", "", order));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(valuesOf(*lines), (std::vector<int32_t>{0, 4, 4, 8}));

    std::vector<int32_t> untouched = {-1, -1};
    auto beyond = listBlock({0, 4, 4, 40});
    EXPECT_FALSE(SelectionOrder(*text, *beyond, "", "", untouched));
    EXPECT_EQ(untouched, (std::vector<int32_t>{-1, -1}));
    EXPECT_TRUE(text->IsFree());
}
