/*
 * Tests the character functions on texts that mix characters of one, two and three bytes, CR LF
 * pairs and ill-formed bytes. Tables of cases give the expected offsets. The translation tests
 * cover the path that works in place and the one that builds a new text, and repeatedly check that
 * the block is free afterwards, whether a call succeeded, was refused, was cancelled or threw.
 */
#include "core/text/binding/RunemillCharacters.h"

#include "core/text/TestErrors.h"
#include "core/text/TestYield.h"
#include "core/text/binding/TestLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Runemill;

namespace {

// a, e acute (2 bytes), euro sign (3 bytes), CR LF, b.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\r\nb";

} // namespace

// In kMixed, a is at 0, e acute at 1, the euro sign at 3, CR at 6, LF at 7 and b at 8, with 9
// bytes in all. The euro sign's bytes E2 82 AC give 0xAC82E2 because the first byte is the lowest.
TEST(CharacterReaders, ReportStartValueAndNext) {
    auto block = textBlock(kMixed);
    const int32_t size = block->GetSize();
    struct Case {
        bool (*read)(osMemoryBlock&, int32_t, int32_t, int32_t&, int32_t&, int32_t&);
        int32_t offset;
        bool ok;
        int32_t start, value, next;
    } cases[] = {
        {GetChar, 4, true, 3, 0xAC82E2, 6}, // inside the euro sign: its first byte
        {GetNextChar, 2, true, 2, 0xA9, 3}, // the byte at the offset, read on its own
        {GetNextChar, 3, true, 3, 0xAC82E2, 6}, {GetPrevChar, 3, true, 1, 0xA9C3, 3},
        {GetPrevChar, 0, false, -1, -1, size},  {GetNextChar, size, false, -1, -1, size},
    };
    for (const auto& c : cases) {
        // The value -1 shows which outputs a reader wrote. At the ends of the text a failing
        // reader still sets next to the size and leaves the other two alone.
        int32_t start = -1, value = -1, next = -1;
        EXPECT_EQ(c.read(*block, c.offset, size, start, value, next), c.ok) << c.offset;
        EXPECT_EQ(start, c.start) << c.offset;
        EXPECT_EQ(value, c.value) << c.offset;
        EXPECT_EQ(next, c.next) << c.offset;
    }
    int32_t start = -1, value = -1, next = -1;
    EXPECT_FALSE(GetChar(*block, 0, size + 1, start, value, next)); // end beyond the text
    // A refused range differs from a failure at the text's end: the library is not called, so next
    // keeps its -1 as well.
    EXPECT_EQ(next, -1);
    EXPECT_TRUE(block->IsFree());
}

TEST(CharacterCounts, CountAndStep) {
    auto block = textBlock(kMixed);
    CountingYield yield;
    int32_t count = 0;
    EXPECT_TRUE(CountChars(*block, 0, block->GetSize(), count, yield));
    EXPECT_EQ(count, 6);

    int32_t offset = 0;
    count = 3;
    // Three characters of 1, 2 and 3 bytes lead to offset 6.
    EXPECT_TRUE(CountToOffset(*block, 0, block->GetSize(), count, offset));
    EXPECT_EQ(offset, 6);
    count = 9;
    EXPECT_FALSE(CountToOffset(*block, 0, block->GetSize(), count, offset));
    // After a step count that is too large, count tells how many characters there were.
    EXPECT_EQ(count, 6);
}

TEST(CaretSteps, CharactersCrLfAndEnds) {
    auto block = textBlock(kMixed);
    const int32_t size = block->GetSize(); // 9
    // Offset 6 appears with and without crLfAsOne: forward it leads to 8 over the pair, or to 7
    // after CR alone. The last cases show that offsets outside the text are brought back to its
    // limits.
    struct Case {
        int32_t offset;
        bool crLfAsOne;
        int32_t prev, next;
    } cases[] = {
        {0, false, 0, 1},  {3, false, 1, 6}, {6, false, 3, 7},       {7, false, 6, 8},
        {8, true, 6, 9},   {6, true, 3, 8},  {size, false, 8, size}, {size + 5, false, 8, size},
        {-3, false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrevCharOffset(*block, c.offset, c.crLfAsOne), c.prev) << c.offset;
        EXPECT_EQ(GetNextCharOffset(*block, c.offset, c.crLfAsOne), c.next) << c.offset;
    }
}

// The caret stands before every byte that begins no well-formed character: a stray
// continuation byte, a truncated lead, the bytes of an overlong form.
TEST(CaretSteps, EveryIllFormedByteIsOneStep) {
    // The literal is split before b because a hexadecimal escape would otherwise take the b in as
    // a further digit.
    auto block = textBlock("a\x80\xC3\xA9\xA9\xC3"
                           "b\xE0\x80\xAF");
    // Offset 3 is the only one missing, as it lies inside the one well-formed two-byte character.
    // The bytes at 1, 4, 5, 7, 8 and 9 are steps of their own.
    const std::vector<int32_t> stops = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    // Neighbouring stops are checked both ways, so stepping forward and then back returns to the
    // same place.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        EXPECT_EQ(GetNextCharOffset(*block, stops[i], true), stops[i + 1]) << stops[i];
        EXPECT_EQ(GetPrevCharOffset(*block, stops[i + 1], true), stops[i]) << stops[i + 1];
    }
}

TEST(MaskString, WholeTextAndPartGrowThroughTable) {
    CountingYield yield;
    // a to e acute: one byte to two.
    auto whole = textBlock("xaya");
    int32_t end = 4;
    ASSERT_TRUE(MaskString(*whole, 0, end, "a", "\xC3\xA9", yield));
    EXPECT_EQ(textOf(*whole), "x\xC3\xA9y\xC3\xA9");
    // Two of the four bytes become two bytes long, so the text ends at 1 + 2 + 1 + 2 = 6.
    EXPECT_EQ(end, 6);
    EXPECT_TRUE(whole->IsFree());

    auto part = textBlock("aaXaaY");
    end = 5;
    ASSERT_TRUE(MaskString(*part, 1, end, "a\xC3\xA9",
                           "\xC3\xA9"
                           "e",
                           yield));
    // The a at 0 lies before the range and stays. The table's second entry, e acute to e, must not
    // act on characters the first entry has just produced.
    EXPECT_EQ(textOf(*part), "a\xC3\xA9X\xC3\xA9\xC3\xA9Y");
    EXPECT_EQ(end, 8);
    EXPECT_TRUE(part->IsFree());
}

// Where every character keeps its length the text is translated where it stands; the buffer
// then tells that its bytes changed, as after any other rewrite.
TEST(MaskString, WholeTextAndPartKeepingLengthsChangeWhereTheyStand) {
    CountingYield yield;
    const struct {
        int32_t start, end;
        const char* expected;
    } cases[] = {{0, 6, "XAY\xC3\x89Z"}, {1, 5, "xAY\xC3\x89z"}};
    for (const auto& c : cases) {
        auto block = textBlock("xay\xC3\xA9z");
        // Read before the call, so that the comparison below proves that a rewrite in place is
        // also recorded.
        const uint64_t generation = block->GetWriteGeneration();
        int32_t end = c.end;
        ASSERT_TRUE(MaskString(*block, c.start, end, "axyz\xC3\xA9", "AXYZ\xC3\x89", yield));
        EXPECT_EQ(textOf(*block), c.expected);
        EXPECT_EQ(end, c.end);
        EXPECT_NE(block->GetWriteGeneration(), generation);
        EXPECT_TRUE(block->IsFree());
    }
}

TEST(MaskString, UnusableTableOrRangeChangesNothing) {
    CountingYield yield;
    auto block = textBlock("abc");
    // The tables have unequal lengths or are empty; the ranges end beyond the text or before their
    // start.
    struct Case {
        const char* from;
        const char* to;
        int32_t start, end;
    } cases[] = {{"ab", "x", 0, 3}, {"", "", 0, 3}, {"a", "b", 0, 4}, {"a", "b", 2, 1}};
    for (const auto& c : cases) {
        int32_t end = c.end;
        EXPECT_FALSE(MaskString(*block, c.start, end, c.from, c.to, yield)) << c.from;
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(textOf(*block), "abc");
        EXPECT_TRUE(block->IsFree());
    }
    // A locked text cannot be checked out. That raises error 2, where an unusable argument merely
    // returns false.
    block->Lock();
    int32_t end = 3;
    EXPECT_EQ(raisedNumber([&] { return MaskString(*block, 0, end, "a", "b", yield); }), 2);
    block->Unlock();
}

TEST(MaskStringSelection, TranslatesOnlyTheRanges) {
    CountingYield yield;
    auto block = textBlock("abcabc");
    // Two ranges, [1, 2) and [4, 6). The c at 2 lies between them and must stay, while the c at 5
    // is translated.
    auto list = listBlock({1, 2, 4, 6});
    int32_t sizeChange = -1;
    ASSERT_TRUE(MaskStringSelection(*block, *list, 4, "bc",
                                    "\xC3\x9F"
                                    "C",
                                    sizeChange, yield));
    EXPECT_EQ(textOf(*block), "a\xC3\x9F"
                              "ca\xC3\x9F"
                              "C");
    // Two b's each grow from one byte to two, and c to C keeps its length.
    EXPECT_EQ(sizeChange, 2);
    EXPECT_TRUE(block->IsFree());
    EXPECT_TRUE(list->IsFree());

    // A count beyond the list is refused before anything is read.
    EXPECT_FALSE(MaskStringSelection(*block, *list, 6, "a", "b", sizeChange, yield));
    // The refused call did not write sizeChange, which still holds the earlier result.
    EXPECT_EQ(sizeChange, 2);
}

TEST(BuildMenuSafeName, EscapesControlCharacters) {
    // The codes are decimal and not padded: tab gives 9, CR gives 13 and the last control
    // character 127. The two bytes of e acute pass through.
    EXPECT_EQ(BuildMenuSafeName("a\tb\r\x7F\xC3\xA9"), "a\\0x9b\\0x13\\0x127\xC3\xA9");
    EXPECT_EQ(BuildMenuSafeName("plain"), "plain");
    EXPECT_EQ(BuildMenuSafeName(""), "");
}

TEST(MaskString, CancelAndThrowLeaveWholeTextCheckedIn) {
    // Long enough for the library to call back while it is still translating.
    const std::string text(30000, 'a');
    {
        auto block = textBlock(text);
        CountingYield cancel(1);
        int32_t end = block->GetSize();
        // A cancel counts as success: the call returns true and keeps the part translated so far.
        ASSERT_TRUE(MaskString(*block, 0, end, "a", "b", cancel));
        const std::string result = textOf(*block);
        EXPECT_EQ(end, 30000);
        EXPECT_EQ(result.front(), 'b');
        EXPECT_EQ(result.back(), 'a'); // the rest is there, untranslated
        EXPECT_TRUE(block->IsFree());
    }
    {
        auto block = textBlock(text);
        ThrowingYield thrower;
        int32_t end = block->GetSize();
        // The callback's error comes out of MaskString with its number, and the text must have
        // been checked in on the way.
        EXPECT_EQ(raisedNumber([&] { return MaskString(*block, 0, end, "a", "b", thrower); }), 42);
        EXPECT_TRUE(block->IsFree());
        EXPECT_EQ(block->GetSize(), 30000);
    }
}
