/*
 * Checks literal finding, counting, listing and replacing on small texts whose byte offsets can be
 * worked out by hand. Each test builds a block with textBlock, runs operations over a range and
 * compares results, output arguments or text. Offsets and size changes count bytes, so an accented
 * character counts as two. Tests that expect IsFree require the block to be free again after the
 * operation, also after a cancel or a thrown error.
 */
#include "core/text/binding/RunemillLiteral.h"

#include "core/text/TestErrors.h"
#include "core/text/TestYield.h"

#include <gtest/gtest.h>

using namespace Runemill;

namespace {

struct Search {
    const char* text;
    const char* find;
    const char* caseFrom;
    const char* caseTo;
    const char* breaks;
    bool endBreak;
    int32_t matchStart; // -1: no match
    // Compared only when matchStart is not negative; the 0 in rows without a match is filler.
    int32_t matchEnd;
};

} // namespace

TEST(FindString, DecodesFindStringTablesAndBreaks) {
    // In the second row b is at 1, the two-byte character at 2 and 3, and c at 4, so the match is
    // 1 to 5. In "concat cat" the first cat, at 3, follows an n and is no whole word; the one at 7
    // has a space before it, and endBreak lets the range end close it.
    const Search cases[] = {
        {"xxabc", "a*c", "", "", "", false, 2, 5},
        {"ab\xC3\xA9"
         "c",
         "b*c", "", "", "", false, 1, 5},               // wildcard takes a 2-byte char
        {"abc a*c", "a\\*c", "", "", "", false, 4, 7},  // escaped: a literal asterisk
        {"x\\y", "x\\\\y", "", "", "", false, 0, 3},    // two backslashes: one literal
        {"a*", "*", "", "", "", false, 1, 2},           // a lone asterisk is literal
        {"ABC", "abc", "ABC", "abc", "", false, 0, 3},  // case table on the text only
        {"ABC", "ABC", "ABC", "abc", "", false, -1, 0}, // find string not translated
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\x89", "\xC3\xA9", "", false, 0, 5},
        {"ABC", "abc", "AB", "abc", "", false, -1, 0}, // unequal table: none
        {"cat concat", "cat", "", "", " ", true, 0, 3},
        {"concat cat", "cat", "", "", " ", true, 7, 10},
        {"concat", "cat", "", "", " ", false, -1, 0},
        {"", "a", "", "", "", false, -1, 0},
        {"abc", "", "", "", "", false, -1, 0},
    };
    CountingYield yield;
    for (const auto& c : cases) {
        auto block = textBlock(c.text);
        // No match can start at -7, so finding it again below shows that a failed search leaves
        // matchStart alone.
        int32_t matchStart = -7;
        const int32_t end = FindString(*block, 0, block->GetSize(), c.find, c.caseFrom, c.caseTo,
                                       c.breaks, c.endBreak, false, yield, matchStart);
        if (c.matchStart < 0) {
            EXPECT_EQ(end, -1) << c.text << " / " << c.find;
            EXPECT_EQ(matchStart, -7) << c.text << " / " << c.find;
        } else {
            EXPECT_EQ(end, c.matchEnd) << c.text << " / " << c.find;
            EXPECT_EQ(matchStart, c.matchStart) << c.text << " / " << c.find;
        }
        EXPECT_TRUE(block->IsFree());
    }
}

TEST(LiteralSearch, PrevNthCountAndAll) {
    // The accented characters start at 0, 6 and 12, ab at 3 and 9, and the size is 14; the numbers
    // expected below follow from this.
    auto block = textBlock("\xC3\xA9 ab \xC3\xA9 ab \xC3\xA9");
    const int32_t size = block->GetSize();
    CountingYield yield;
    int32_t matchStart = -1;

    EXPECT_EQ(
        FindStringPrev(*block, 0, size, "\xC3\xA9", "", "", "", false, false, yield, matchStart),
        12);
    EXPECT_EQ(matchStart, 12);
    EXPECT_EQ(CountStringAll(*block, 0, size, "\xC3\xA9", "", "", "", false, false, yield), 3);
    EXPECT_EQ(CountStringAll(*block, 0, size, "zz", "", "", "", false, false, yield), 0);

    // n is input and output, so it is set anew before each call.
    int32_t n = 2;
    EXPECT_EQ(FindStringNth(*block, 0, size, "ab", "", "", "", false, false, n, matchStart, yield),
              11);
    EXPECT_EQ(matchStart, 9);
    EXPECT_EQ(n, 1);
    // Only two matches exist, so the result is -1 and n becomes the 2 that were found.
    n = 3;
    EXPECT_EQ(FindStringNth(*block, 0, size, "ab", "", "", "", false, false, n, matchStart, yield),
              -1);
    EXPECT_EQ(n, 2);

    std::shared_ptr<osMemoryBlock> list;
    int32_t count = -1;
    EXPECT_EQ(FindStringAll(*block, 0, size, "ab", "", "", "", false, false, list, count, yield),
              size);
    ASSERT_TRUE(list);
    EXPECT_EQ(count, 4);
    // Little-endian Int32 pairs of start and end, in octal: 3, 5, 9 (\11) and 11 (\13). The length
    // 16 is given because a plain C string would end at the first zero byte.
    EXPECT_EQ(list->GetText(0, 0), std::string("\3\0\0\0\5\0\0\0\11\0\0\0\13\0\0\0", 16));

    // No match: the caller's list stays as it was.
    auto kept = list;
    EXPECT_EQ(FindStringAll(*block, 0, size, "zz", "", "", "", false, false, list, count, yield),
              size);
    // Unlike the list, count is written when nothing matches, so a caller must go by count and not
    // by the list pointer.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list, kept);
    EXPECT_TRUE(block->IsFree());
}

TEST(LiteralSearch, RangeOutsideTextFailsWithoutReading) {
    auto block = textBlock("abc");
    CountingYield yield;
    int32_t matchStart = 0;
    EXPECT_EQ(FindString(*block, 0, 4, "c", "", "", "", false, false, yield, matchStart), -1);
    EXPECT_EQ(FindString(*block, -1, 3, "c", "", "", "", false, false, yield, matchStart), -1);
    // A count answers -1 for a bad range, which keeps it apart from the 0 that means no match.
    EXPECT_EQ(CountStringAll(*block, 0, 100, "c", "", "", "", false, false, yield), -1);
    EXPECT_TRUE(block->IsFree());
}

TEST(LiteralSearch, CheckedOutTextRaisesError3) {
    auto block = textBlock("abc");
    CountingYield yield;
    int32_t matchStart = 0;
    // While the handle is out the search cannot have the text; this is raised as error 3, not
    // returned as -1.
    const RmHandle handle = block->CheckOutID();
    EXPECT_EQ(raisedNumber([&] {
                  return FindString(*block, 0, 3, "c", "", "", "", false, false, yield, matchStart);
              }),
              3);
    block->CheckInID(handle, true);
}

TEST(LiteralSearch, CancelKeepsWhatWasCounted) {
    // Every byte matches, so a full count would be 30000. The text is long enough for the yield
    // object to be asked before the end is reached.
    auto block = textBlock(std::string(30000, 'a'));
    CountingYield yield(1);
    const int32_t count =
        CountStringAll(*block, 0, block->GetSize(), "a", "", "", "", false, false, yield);
    EXPECT_EQ(yield.Calls, 1);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 30000);
    EXPECT_TRUE(block->IsFree());
}

TEST(LiteralSearch, ThrowingYieldReachesCallerAfterUnlock) {
    auto block = textBlock(std::string(30000, 'a'));
    // The 42 expected below is the number of the error this object throws; it must come out of the
    // search as a raised error, not as -1.
    ThrowingYield yield;
    std::shared_ptr<osMemoryBlock> list;
    int32_t count = 0;
    EXPECT_EQ(raisedNumber([&] {
                  return FindStringAll(*block, 0, block->GetSize(), "a", "", "", "", false, false,
                                       list, count, yield);
              }),
              42);
    EXPECT_EQ(yield.Calls, 1); // never asked again once it threw
    EXPECT_TRUE(block->IsFree());
    EXPECT_FALSE(list); // the partial list was released, not handed out
}

TEST(ReplaceStringAll, ReplacesAndMovesEnd) {
    // A wildcard is paired by its place: in "*-*!" the asterisks stand at 0 and 2, so abc gives a,
    // -, c and !. Each of the two matches grows by 1 byte, hence the change of 2.
    struct Case {
        const char* text;
        const char* find;
        const char* replace;
        const char* caseFrom;
        const char* caseTo;
        const char* result;
        int32_t change;
    } cases[] = {
        {"ab-ab-ab", "ab", "xyz", "", "", "xyz-xyz-xyz", 3},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9", "e", "", "", "ete", -2},
        {"abc abd", "ab*", "*-*!", "", "", "a-c! a-d!", 2}, // wildcards keep the matched character
        {"a*b", "\\*", "\\\\", "", "", "a\\b", 0},          // escapes on both sides
        {"AB ab", "ab", "-", "AB", "ab", "- -", -2},        // through a case table
        {"abc", "zz", "y", "", "", "abc", 0},
        {"abc", "", "y", "", "", "abc", 0},
    };
    CountingYield yield;
    for (const auto& c : cases) {
        auto block = textBlock(c.text);
        // Kept apart because the call moves end.
        const int32_t size = block->GetSize();
        int32_t end = size;
        EXPECT_EQ(ReplaceStringAll(*block, 0, end, c.find, c.replace, c.caseFrom, c.caseTo, "",
                                   false, false, yield),
                  c.change)
            << c.text << " / " << c.find;
        EXPECT_EQ(textOf(*block), c.result) << c.text << " / " << c.find;
        EXPECT_EQ(end, size + c.change);
        EXPECT_TRUE(block->IsFree());
    }
}

// The wildcard replacement makes the library build a new text and dispose the old handle; the
// buffer takes the new one without disposing the old one a second time (the sanitizer would
// report it), and keeps its text.
TEST(ReplaceStringAll, GrowingReplaceLeavesOneOwnerOfTheNewHandle) {
    // Each a becomes a->, 2 bytes more, so 3000 matches add 6000 and the 3001 bytes become 9001.
    auto block = textBlock(std::string(3000, 'a') + "b");
    // Checked out and straight back in, just to learn the handle for the comparison below.
    const RmHandle before = block->CheckOutID();
    block->CheckInID(before, true);
    int32_t end = block->GetSize();
    CountingYield yield;
    EXPECT_EQ(ReplaceStringAll(*block, 0, end, "a", "*->", "", "", "", false, false, yield), 6000);
    EXPECT_EQ(end, 9001);
    const RmHandle after = block->CheckOutID();
    block->CheckInID(after, true);
    EXPECT_NE(after, before);
    EXPECT_TRUE(block->IsFree());
    const std::string text = textOf(*block);
    EXPECT_EQ(text.substr(0, 7), "a->a->a");
    EXPECT_EQ(text.substr(text.size() - 4), "a->b");
}

TEST(ReplaceStringAll, ThrowingYieldReachesCallerAfterCheckIn) {
    auto block = textBlock(std::string(30000, 'a'));
    int32_t end = block->GetSize();
    ThrowingYield yield;
    EXPECT_EQ(raisedNumber([&] {
                  ReplaceStringAll(*block, 0, end, "a", "b*", "", "", "", false, false, yield);
              }),
              42);
    EXPECT_TRUE(block->IsFree());
    // Buffer and end must agree after the throw as well, however many matches were replaced before
    // it.
    EXPECT_EQ(block->GetSize(), end);

    // A locked text cannot be taken for replacing, which raises error 2, where searching a
    // checked-out text raises 3.
    block->Lock();
    EXPECT_EQ(raisedNumber([&] {
                  ReplaceStringAll(*block, 0, end, "a", "b", "", "", "", false, false, yield);
              }),
              2);
    EXPECT_TRUE(block->Unlock() == false);
}

TEST(ByteExactReplace, ReplaceAllAndSwap) {
    CountingYield yield;
    auto block = textBlock("aXbXc\\X");
    int32_t end = block->GetSize();
    // Three X become two bytes each, so the size grows from 7 to 10.
    EXPECT_EQ(byteReplaceStringAll(*block, 0, end, "X", "--", yield), 3);
    EXPECT_EQ(textOf(*block), "a--b--c\\--");
    EXPECT_EQ(end, 10);
    // The find string arrives as two backslashes and two hyphens and decodes to one backslash and
    // two hyphens. Its 3 bytes become 1, hence -2.
    EXPECT_EQ(byteReplaceStringAll(*block, 0, end, "\\\\--", "/", yield), -2);
    EXPECT_EQ(textOf(*block), "a--b--c/");
    // ReplaceStringAll answers 0 when nothing is found; this call answers -1.
    EXPECT_EQ(byteReplaceStringAll(*block, 0, end, "zz", "y", yield), -1);
    EXPECT_EQ(textOf(*block), "a--b--c/");

    // Two hyphens and one accented character both take 2 bytes, so they can be swapped although
    // the character counts differ.
    EXPECT_TRUE(ByteSwap(*block, 0, block->GetSize(), "--", "\xC3\xA9", yield));
    EXPECT_EQ(textOf(*block), "a\xC3\xA9"
                              "b\xC3\xA9"
                              "c/");
    block->Lock(); // unequal lengths are refused before the buffer is touched
    EXPECT_FALSE(ByteSwap(*block, 0, block->GetSize(), "b", "\xC3\xA9", yield));
    block->Unlock();
    // The lengths agree here, but the range ends one byte past the text.
    EXPECT_FALSE(ByteSwap(*block, 0, block->GetSize() + 1, "b", "c", yield));
    EXPECT_TRUE(block->IsFree());
}
