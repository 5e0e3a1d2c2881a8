/*
 * Checks selection widening and wrap points on short texts with two-byte characters, where byte
 * offsets and character counts differ. The cases also pin what happens to outputs and to the
 * text's lock state when a call is refused.
 */
#include "core/text/binding/RunemillBreaks.h"

#include "core/text/TestErrors.h"
#include "core/text/TestYield.h"
#include "core/text/binding/TestLists.h"

#include <gtest/gtest.h>

using namespace Runemill;

TEST(SearchBreaks, WidensSelectionToBreakCharacters) {
    // "thréé" is [9, 16).
    auto text = textBlock("one two, thr\xC3\xA9\xC3\xA9 four");
    const int32_t size = text->GetSize();
    struct Case {
        int32_t start, end;
        const char* breaks;
        bool stepOver;
        int32_t widenedStart, widenedEnd;
        bool found;
    } cases[] = {
        {11, 11, " ,", false, 9, 16, true},
        {1, 2, " ,", false, 0, 3, false},         // the left side ran into the range start
        {12, 12, "\xC3\xA9", true, 12, 16, true}, // stepping over the set: only to the right
        {8, 8, " ,", true, 7, 9, true},
    };
    CountingYield yield;
    for (const auto& c : cases) {
        int32_t start = c.start, end = c.end;
        // Starts as the opposite of the expected value, so an output that is not written fails the
        // case.
        bool found = !c.found;
        EXPECT_TRUE(SearchBreaks(*text, 0, size, c.breaks, c.stepOver, c.breaks, c.stepOver, start,
                                 end, found, yield))
            << c.start;
        EXPECT_EQ(start, c.widenedStart) << c.start;
        EXPECT_EQ(end, c.widenedEnd) << c.start;
        EXPECT_EQ(found, c.found) << c.start;
    }
    int32_t start = 0, end = 0;
    bool found = true;
    EXPECT_FALSE(
        SearchBreaks(*text, 0, size + 1, " ", false, " ", false, start, end, found, yield));
    // A text that is already checked out raises error 3 instead of returning false. The handle is
    // checked in again afterwards.
    const RmHandle handle = text->CheckOutID();
    EXPECT_EQ(raisedNumber([&] {
                  return SearchBreaks(*text, 0, size, " ", false, " ", false, start, end, found,
                                      yield);
              }),
              3);
    text->CheckInID(handle, true);
}

TEST(ComputeBreaks, WrapPointsAsEmptyRanges) {
    auto text = textBlock("abcd\xC3\xA9"
                          "fgh");
    CountingYield yield;
    std::shared_ptr<osMemoryBlock> breaks;
    ASSERT_TRUE(ComputeBreaks(*text, 0, text->GetSize(), 3, breaks, yield));
    ASSERT_TRUE(breaks);
    // The first three characters end at byte 3. The next three, d, e acute and f, take four bytes
    // and end at 7. A point is stored as a range whose start and end are equal.
    EXPECT_EQ(valuesOf(*breaks), (std::vector<int32_t>{3, 3, 7, 7}));

    auto spaced = textBlock("aaaaaaaaaa");
    ASSERT_TRUE(ComputeSpaceBreaks(*spaced, 0, spaced->GetSize(), 4, breaks, yield));
    // Without a space to break after, the ten bytes are cut at 4 and 8, and the last two need no
    // further point.
    EXPECT_EQ(valuesOf(*breaks), (std::vector<int32_t>{4, 4, 8, 8}));

    // A failure keeps the list the caller had and leaves the text free.
    auto kept = breaks;
    // Zero characters per line is refused by the library, which exercises the path that must not
    // touch breaks.
    EXPECT_FALSE(ComputeBreaks(*text, 0, text->GetSize(), 0, breaks, yield));
    EXPECT_EQ(breaks, kept);
    EXPECT_TRUE(text->IsFree());
}
