/*
 * Checks the selection functions on short texts and hand-made lists, comparing both the result and
 * what has to stay untouched: the list, the text after a refusal or stop, and the locks.
 */
#include "core/text/binding/RunemillSelections.h"

#include "core/text/TestErrors.h"
#include "core/text/TestYield.h"
#include "core/text/binding/TestLists.h"

#include <gtest/gtest.h>

using namespace Runemill;

TEST(SelectionLists, InvertAndDelete) {
    auto list = listBlock({2, 4});
    ASSERT_TRUE(InvertSelection(*list, 0, 10));
    EXPECT_EQ(valuesOf(*list), (std::vector<int32_t>{0, 2, 4, 10}));

    auto text = textBlock("a\xC3\xA9"
                          "bcdef");
    list = listBlock({1, 3, 4, 5});
    // Both ranges count in the original text: 1 to 3 is the two-byte é and 4 to 5 is "c", even
    // though the first removal shifts what follows.
    ASSERT_TRUE(DeleteSelection(*text, *list));
    EXPECT_EQ(textOf(*text), "abdef");
    EXPECT_EQ(valuesOf(*list), (std::vector<int32_t>{1, 3, 4, 5}));
    EXPECT_TRUE(text->IsFree());
    EXPECT_TRUE(list->IsFree());
}

TEST(SelectionLists, MergeThroughBitMap) {
    const int32_t length = 10;
    osMemoryBlock map(length / 8 + 2, true);
    auto first = listBlock({0, 2, 6, 7});
    auto second = listBlock({2, 4});
    EXPECT_TRUE(MapIndexes(map, length, first.get()));
    EXPECT_TRUE(MapIndexes(map, length, second.get()));
    EXPECT_TRUE(MapIndexes(map, length, nullptr));
    std::shared_ptr<osMemoryBlock> merged;
    int32_t count = 0;
    // The bits of both lists lie in one map, so the touching ranges 0 to 2 and 2 to 4 come back as
    // one, 0 to 4.
    ASSERT_TRUE(MapToIndexList(map, length, merged, count));
    EXPECT_EQ(count, 4);
    ASSERT_TRUE(merged);
    EXPECT_EQ(valuesOf(*merged), (std::vector<int32_t>{0, 4, 6, 7}));

    // A map too small for the length is refused before the library touches it.
    osMemoryBlock small(1, true);
    EXPECT_FALSE(MapIndexes(small, length, first.get()));
    EXPECT_FALSE(MapToIndexList(small, length, merged, count));

    osMemoryBlock empty(length / 8 + 2, true);
    auto kept = merged;
    ASSERT_TRUE(MapToIndexList(empty, length, merged, count));
    EXPECT_EQ(count, 0);
    // Without runs the caller's pointer must still name the earlier block; only count says that
    // nothing was found.
    EXPECT_EQ(merged, kept);
}

TEST(ExtractSelection, ReplacesTextByWrappedRanges) {
    CountingYield yield;
    auto text = textBlock("ab\xC3\xA9"
                          "def");
    auto list = listBlock({0, 2, 5, 7});
    ASSERT_TRUE(ExtractSelection(*text, *list, "[", "\xC2\xBB", yield));
    EXPECT_EQ(textOf(*text), "[ab\xC2\xBB[ef\xC2\xBB");
    EXPECT_EQ(valuesOf(*list), (std::vector<int32_t>{0, 2, 5, 7}));
    EXPECT_TRUE(text->IsFree());
    EXPECT_TRUE(list->IsFree());

    // A range beyond the text is refused: nothing is read and the text stays.
    auto beyond = listBlock({0, 2, 4, 40});
    EXPECT_FALSE(ExtractSelection(*text, *beyond, "[", "]", yield));
    EXPECT_EQ(textOf(*text), "[ab\xC2\xBB[ef\xC2\xBB");
}

TEST(ExtractSelection, CancelLeavesTextAsItWas) {
    // Long enough, with 15000 one-byte ranges, for the library to yield during the work.
    const std::string original(30000, 'x');
    auto text = textBlock(original);
    std::vector<int32_t> pairs;
    for (int32_t i = 0; i < 30000; i += 2)
        pairs.insert(pairs.end(), {i, i + 1});
    auto list = listBlock(pairs);
    CountingYield cancel(1);
    // A stop still returns true, so the unchanged text is the only sign of it here. The single
    // call shows that nothing more is asked after the stop.
    EXPECT_TRUE(ExtractSelection(*text, *list, "(", ")", cancel));
    EXPECT_EQ(cancel.Calls, 1);
    EXPECT_EQ(textOf(*text), original);
    EXPECT_TRUE(text->IsFree());
}
