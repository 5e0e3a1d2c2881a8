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

TEST(SortKeySelections, RecordsMoveWithTheirKeys) {
    auto text = textBlock("2:x\n1:y\n");
    auto records = listBlock({0, 1, 0, 4, 4, 5, 4, 8});
    ASSERT_TRUE(SortKeySelections(*text, *records, "", ""));
    EXPECT_EQ(valuesOf(*records), (std::vector<int32_t>{4, 5, 4, 8, 0, 1, 0, 4}));
}
