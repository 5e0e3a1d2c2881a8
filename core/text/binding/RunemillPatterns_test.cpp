/*
 * Runs the pattern search, replace, word lookup and insertion calls on short texts whose offsets
 * can be counted by hand, then compares the resulting text or list of Int32 values. Offsets are
 * bytes, so é counts two and € three. The IsFree checks make sure a finished call leaves no lock
 * on its block.
 */
#include "core/text/binding/RunemillPatterns.h"

#include "core/text/TestErrors.h"
#include "core/text/TestYield.h"
#include "core/text/binding/TestLists.h"
#include "core/text/binding/TestPatterns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Runemill;

namespace {

const TestPart kDigits{"0123456789", 1, 0, true};

} // namespace

TEST(PatternSearch, FindsCountsAndListsOnMultiByteText) {
    // "é12 ab 345 €6": digits at [2, 4), [8, 11) and [15, 16).
    auto text = textBlock("\xC3\xA9"
                          "12 ab 345 \xE2\x82\xAC"
                          "6");
    const int32_t size = text->GetSize();
    const auto digits = testPattern({kDigits});
    CountingYield yield;
    int32_t matchStart = -1, matchEnd = -1;

    // A forward search returns the end of the match and hands back its start; a backward search
    // does the reverse. "12" gives 4 with start 2, and "6" gives 15 with end 16.
    EXPECT_EQ(FindPattern(*text, 0, size, digits, matchStart, matchEnd, yield), 4);
    EXPECT_EQ(matchStart, 2);
    EXPECT_EQ(FindPatternPrev(*text, 0, size, digits, matchStart, matchEnd, yield), 15);
    EXPECT_EQ(matchEnd, 16);
    EXPECT_EQ(CountPatternAll(*text, 0, size, digits, yield), 3);

    std::shared_ptr<osMemoryBlock> selections;
    int32_t count = 0;
    EXPECT_EQ(FindPatternAll(*text, 0, size, digits, selections, count, yield), size);
    EXPECT_EQ(count, 6);
    ASSERT_TRUE(selections);
    EXPECT_EQ(valuesOf(*selections), (std::vector<int32_t>{2, 4, 8, 11, 15, 16}));

    // A class of multi-byte characters, and no match: the list passed in is released.
    const auto signs = testPattern({{"\xE2\x82\xAC\xC3\xA9", 1, 0, true}});
    EXPECT_EQ(CountPatternAll(*text, 0, size, signs, yield), 2);
    // Finish 14 falls inside the €, which spans 12 to 15, so the cut character must not match.
    EXPECT_EQ(FindPattern(*text, 4, 14, signs, matchStart, matchEnd, yield), -1);
    EXPECT_EQ(FindPatternAll(*text, 4, 8, digits, selections, count, yield), 8);
    EXPECT_FALSE(selections);
    EXPECT_EQ(count, 0);

    // A finish past the text gives -1, which stays distinct from a count of 0.
    EXPECT_EQ(CountPatternAll(*text, 0, size + 1, digits, yield), -1);
    EXPECT_TRUE(text->IsFree());
}

TEST(PatternSearch, KeySelectionsOfRecordsHoldingAKey) {
    auto text = textBlock("ab\n12x\ncd\nx9\n");
    const auto records = testPattern({{"\n", 1, 0, false}});
    const auto keys = testPattern({kDigits});
    CountingYield yield;
    std::shared_ptr<osMemoryBlock> keySelections;
    int32_t count = 0;
    EXPECT_EQ(
        FindKeyPatternAll(*text, 0, text->GetSize(), records, keys, keySelections, count, yield),
        text->GetSize());
    EXPECT_EQ(count, 8);
    ASSERT_TRUE(keySelections);
    // "12x" spans 3 to 6 without its line feed and has its key at 3 to 5. "ab" and "cd" hold no
    // digit and give no record.
    EXPECT_EQ(valuesOf(*keySelections), (std::vector<int32_t>{3, 5, 3, 6, 11, 12, 10, 12}));
}

TEST(PatternReplace, ReplacesAndMovesFinish) {
    CountingYield yield;
    auto text = textBlock("a12b345c|99");
    int32_t finish = 8;
    // Finish 8 lies before "|99", so those digits stay. Two digits, then three, each become the
    // four bytes of <é>: 8 - 2 + 4 - 3 + 4 = 11.
    EXPECT_EQ(ReplacePatternAll(*text, 0, finish, testPattern({kDigits}), "<\xC3\xA9>", yield), 11);
    EXPECT_EQ(finish, 11);
    EXPECT_EQ(textOf(*text), "a<\xC3\xA9>b<\xC3\xA9>c|99");

    finish = text->GetSize();
    EXPECT_EQ(ReplacePatternAll(*text, 0, finish, testPattern({{"x", 1, 0, true}}), "y", yield),
              finish);
    EXPECT_EQ(textOf(*text), "a<\xC3\xA9>b<\xC3\xA9>c|99");
    EXPECT_TRUE(text->IsFree());
}

TEST(WordTableReplace, LooksWordsUpThroughTheTable) {
    CountingYield yield;
    const auto words =
        testPattern({{"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\xA9", 1, 0, true}});
    // "cats" has no entry of its own and is expected to take the one for "cat", not the shorter
    // "ca"; "cow" finds none and stays.
    const auto table =
        testWordTable({{"cat", "dog"}, {"ca", "x"}, {"\xC3\xA9t\xC3\xA9", "summer"}});
    struct Case {
        const char* from;
        const char* to;
        const char* text;
        const char* result;
    } cases[] = {
        {"CAT", "cat", "CAT cats ca cow", "dog dog x cow"},
        {"CA", "cat", "CAT cats ca cow", "CAT dog x cow"}, // unequal table: no translation
        {"", "", "\xC3\xA9t\xC3\xA9 ok", "summer ok"},
    };
    for (const auto& c : cases) {
        auto text = textBlock(c.text);
        int32_t finish = text->GetSize();
        const int32_t expected = int32_t(std::strlen(c.result));
        EXPECT_EQ(WordTableReplace(*text, 0, finish, words, table, c.from, c.to, yield), expected)
            << c.text;
        EXPECT_EQ(finish, expected);
        EXPECT_EQ(textOf(*text), c.result);
        EXPECT_TRUE(text->IsFree());
    }
}

TEST(SelectionInsert, StringIntoEveryRange) {
    auto text = textBlock("abcdef");
    auto list = listBlock({1, 2, 4, 4});
    // Offsets refer to the text before the insertion: [ goes in at 1 and é at 2, while the empty
    // range at 4 gets both side by side.
    ASSERT_TRUE(InsertDualString(*text, list.get(), "[", "\xC3\xA9"));
    EXPECT_EQ(textOf(*text), "a[b\xC3\xA9"
                             "cd[\xC3\xA9"
                             "ef");
    EXPECT_TRUE(InsertDualString(*text, nullptr, "[", "]"));

    text = textBlock("abcdef");
    list = listBlock({0, 2, 4, 6});
    // The escaped star is literal, so "ab" becomes "a*" and "ef" becomes "e*"; lengths do not
    // change and the list still fits.
    ASSERT_TRUE(InsertString(*text, *list, "*\\*", true)); // wildcard keeps the first character
    EXPECT_EQ(textOf(*text), "a*cde*");
    EXPECT_EQ(valuesOf(*list), (std::vector<int32_t>{0, 2, 4, 6}));
    EXPECT_TRUE(text->IsFree());
    EXPECT_TRUE(list->IsFree());

    // While the text is locked the call raises, and it must still leave the text unchanged and the
    // list free.
    text->Lock();
    EXPECT_EQ(raisedNumber([&] { return InsertString(*text, *list, "x", false); }), 2);
    text->Unlock();
    EXPECT_EQ(textOf(*text), "a*cde*");
    EXPECT_TRUE(list->IsFree());
}
