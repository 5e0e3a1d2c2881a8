#include "core/text/binding/RunemillSorting.h"

#include "core/text/TestYield.h"
#include "core/text/binding/TestLists.h"

#include "platform/runtime/RuntimeException.h"
#include "runemill_blocks.h"

#include <gtest/gtest.h>

#include <functional>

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
    CountingYield never;
    for (const auto& c : cases) {
        auto list = listBlock({0, 1, 2, 3, 4, 6, 7, 8, 9, 11});
        ASSERT_TRUE(SortSelections(*text, *list, c.from, c.to, never)) << c.from;
        EXPECT_EQ(valuesOf(*list), c.sorted) << c.from;
        EXPECT_TRUE(list->IsFree());
    }
    auto beyond = listBlock({0, 1, 9, 40});
    EXPECT_FALSE(SortSelections(*text, *beyond, "", "", never));
    EXPECT_EQ(valuesOf(*beyond), (std::vector<int32_t>{0, 1, 9, 40}));
    EXPECT_TRUE(text->IsFree());
}

// The orders name the records by index and leave the lists as they are, the places of lines
// take the records' own; a range past the text is refused before the order is written.
TEST(SelectionOrder, NamesTheRecordsInSortedOrderAndLeavesTheList) {
    auto text = textBlock("2:x\n1:y\n");
    auto keys = listBlock({0, 1, 4, 5});
    std::vector<int32_t> order;
    CountingYield never;
    ASSERT_TRUE(KeyOrder(*text, *keys, "", "", order, never));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(valuesOf(*keys), (std::vector<int32_t>{0, 1, 4, 5}));

    auto lines = listBlock({0, 4, 4, 8});
    ASSERT_TRUE(SelectionOrder(*text, *lines, "", "", order, never));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(valuesOf(*lines), (std::vector<int32_t>{0, 4, 4, 8}));

    // Lines given by their starts land at their places, and their block is the work's memory.
    auto starts = listBlock({0, 4, 8});
    std::unique_ptr<int32_t[]> places;
    ASSERT_TRUE(FollowingPlaces(*text, *starts, nullptr, "", "", places, never));
    EXPECT_EQ((std::vector<int32_t>{places[0], places[1]}), (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(starts->GetSize(), 0);

    std::vector<int32_t> untouched = {-1, -1};
    auto beyond = listBlock({0, 4, 4, 40});
    EXPECT_FALSE(SelectionOrder(*text, *beyond, "", "", untouched, never));
    EXPECT_EQ(untouched, (std::vector<int32_t>{-1, -1}));
    EXPECT_TRUE(text->IsFree());
}

// A sort yields through the object given: one that asks to stop makes the run say it stopped, and
// one that throws has its error rethrown once the buffers are free again.
TEST(SelectionOrder, StopsAndFailsThroughTheYieldObject) {
    const int32_t saved = YieldMax;
    YieldMax = 1;
    auto text = textBlock("c\nb\na\nd\n");
    auto lines = listBlock({0, 2, 2, 4, 4, 6, 6, 8});
    std::vector<int32_t> order;
    const std::function<LibraryRun(iYieldCallback&)> sorts[] = {
        [&](iYieldCallback& y) { return SelectionOrder(*text, *lines, "", "", order, y); },
        [&](iYieldCallback& y) { return KeyOrder(*text, *lines, "", "", order, y); },
        [&](iYieldCallback& y) {
            auto starts = listBlock({0, 2, 4, 6, 8});
            std::unique_ptr<int32_t[]> places;
            return FollowingPlaces(*text, *starts, nullptr, "", "", places, y);
        },
        [&](iYieldCallback& y) { return SortSelections(*text, *lines, "", "", y); },
    };
    for (const auto& sort : sorts) {
        CountingYield stopping(1);
        const LibraryRun run = sort(stopping);
        EXPECT_FALSE(run.Ok);
        EXPECT_TRUE(run.Stopped);
        EXPECT_EQ(stopping.Calls, 1);
        ThrowingYield throwing;
        EXPECT_THROW((void)sort(throwing), RuntimeException);
        EXPECT_EQ(throwing.Calls, 1);
        EXPECT_TRUE(text->IsFree());
        EXPECT_TRUE(lines->IsFree());
    }
    YieldMax = saved;
}
