/*
 * Checks the insertion of a string at listed points of a range, mostly through tables of cases.
 * Apply runs on a small text block, and the tests compare the text, the moved finish and cursor,
 * and the calls a recording reporter received. Separate tests cover a failure between two points,
 * the confining of offsets, the parsing of the list, and copies made by Clone and XML.
 */
#include "filters/text/cQNFInsertText.h"

#include "filters/text/InsertPoints.h"
#include "filters/text/TextFilterTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// Offsets are byte positions in the whole text, while those inside the list count from an anchor
// of the range. There is no expected start, because it must stay as given.
struct ApplyCase {
    const char* name;
    std::string text;
    int32_t start, finish, cursor;
    std::string insert, list;
    std::string expected;
    int32_t expectedFinish, expectedCursor;
};

// The range under test is the twenty bytes from 100 to 120, with filler on both sides, so an
// anchor measured from the text instead of the range would give a visibly wrong result.
const std::string k130 = std::string(100, 'p') + "0123456789ABCDEFGHIJ" + std::string(10, 's');

// Points build on each other: "abcd" with "--" at the end becomes "abcd--", replacing the last
// byte gives "abcd---", and inserting at 2 gives "ab--cd---", so finish goes 4, 6, 7, 9. Number
// fields take their leading number: "1e0" and " 3xyz" delete bytes 1 to 3 of "abcdefgh", then
// "pos" counts as 0 and the next point deletes the first byte, leaving "defgh".
const ApplyCase kApplyCases[] = {
    {"start and end", "abc", 0, 3, 3, "X", "0\t0\tStart\r0\t0\tEnd", "XabcX", 5, 5},
    {"LF and CR LF separate lines too", "abc", 0, 3, 0, "X", "0\t0\tStart\n0\t0\tEnd\r\n0\t0\tEnd",
     "XabcXX", 6, 3},
    {"finish -1 covers the range", "abc", 0, 3, 1, "Z", "0\t-1\tStart", "Z", 1, 0},
    {"empty string deletes the range", "[abc]", 1, 4, 5, "", "0\t-1\tStart", "[]", 1, 2},
    {"last ten bytes", "abcdefghijkl", 0, 12, 12, "", "-10\t0\tEnd", "ab", 2, 2},
    {"last ten of a shorter range", "abc", 0, 3, 3, "", "-10\t0\tEnd", "", 0, 0},
    {"start below the range confined", "abcdef", 0, 6, 0, "X", "-5\t-2\tStart", "Xabcdef", 7, 1},
    {"inverted point collapses on its finish", "abcdef", 0, 6, 0, "X", "5\t2\tStart", "abXcdef", 7,
     1},
    {"middle of nine bytes", "abcdefghi", 0, 9, 9, "X", "0\t0\tMiddle", "abcdXefghi", 10, 10},
    {"ten bytes round the middle", k130, 100, 120, 0, "X", "-5\t5\tMiddle",
     std::string(100, 'p') + "01234XFGHIJ" + std::string(10, 's'), 111, 0},
    {"anchors count from the range", k130, 100, 120, 125, "<>", "0\t0\tStart\r0\t0\tEnd",
     std::string(100, 'p') + "<>0123456789ABCDEFGHIJ<>" + std::string(10, 's'), 124, 129},
    {"points see the range the points before left", "abcd", 0, 4, 0, "--",
     "0\t0\tEnd\r-1\t0\tEnd\r2\t2\tStart", "ab--cd---", 9, 5},
    {"empty range inserts", "abcd", 2, 2, 4, "XY", "0\t0\tStart", "abXYcd", 4, 6},
    {"anchor in any letter case, fields after it ignored", "abc", 0, 3, 0, "X",
     "  0\t0\tend\tnote  \r\r0\t1\tSTART", "XbcX", 4, 1},
    {"other anchors and short lines are skipped", "abc", 0, 3, 0, "X", "0\t0\tBegin\r0\t0\r\t\t",
     "abc", 3, 0},
    {"number fields read like numbers", "abcdefgh", 0, 8, 0, "", "1e0\t 3xyz\tStart\rpos\t1\tStart",
     "defgh", 5, 0},
    {"inside a character moves to its start",
     "a\xC3\xA9"
     "b",
     0, 4, 4, "X", "2\t2\tStart",
     "aX\xC3\xA9"
     "b",
     5, 5},
    {"a deletion keeps characters whole",
     "a\xC3\xA9"
     "b\xE2\x82\xAC",
     0, 7, 7, "", "2\t5\tStart", "a\xE2\x82\xAC", 4, 4},
    {"multi-byte insert at the end", "ab\r\n", 0, 4, 2, "\xC3\xA9", "0\t0\tEnd\r-4\t-4\tEnd",
     "ab\xC3\xA9\r\n\xC3\xA9", 8, 6},
};

} // namespace

TEST(cQNFInsertText, ApplyPutsTheStringAtEveryPoint) {
    for (const auto& c : kApplyCases) {
        SCOPED_TRACE(c.name);
        cQNFInsertText filter;
        filter.SetInsertString(c.insert);
        filter.SetInsertList(c.list);
        auto text = textBlock(c.text);
        int32_t start = c.start, finish = c.finish, cursor = c.cursor;
        RecordingReporter reporter;
        filter.Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.expectedFinish);
        // The cursor follows the total change of finish and is kept inside the text: in the case
        // where "Z" replaces all of "abc", cursor 1 moves by -2 and ends at 0.
        EXPECT_EQ(cursor, c.expectedCursor);
    }
}

TEST(cQNFInsertText, ProgressCountsEveryLine) {
    cQNFInsertText filter;
    filter.SetName("Stamp");
    filter.SetInsertString("X");
    // An unknown anchor, a line without an anchor and one valid point. Only the last edits the
    // text, yet all three count as steps.
    filter.SetInsertList("0\t0\tBegin\r0\t0\r0\t0\tStart");
    auto text = textBlock("abc");
    int32_t start = 0, finish = 3, cursor = 0;
    RecordingReporter reporter;
    filter.Apply(*text, start, finish, cursor, reporter);
    EXPECT_EQ(reporter.Setups, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
    EXPECT_EQ(reporter.Steps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(reporter.Message, "Processing Insert Text Filter: Stamp");
    EXPECT_EQ(reporter.Clears, 1);
}

TEST(cQNFInsertText, NothingToDoLeavesEverythingAlone) {
    // Each case gives a different reason to stop early: finish before start, no list, or a list
    // whose lines are blank once trimmed.
    struct Case {
        const char* name;
        std::string list;
        int32_t start, finish;
    } cases[] = {
        {"inverted range", "0\t0\tStart", 3, 1},
        {"empty list", "", 0, 3},
        {"blank lines only", " \r\n  \n", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cQNFInsertText filter;
        filter.SetInsertString("X");
        filter.SetInsertList(c.list);
        auto text = textBlock("abcd");
        int32_t start = c.start, finish = c.finish, cursor = 2;
        RecordingReporter reporter;
        filter.Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), "abcd");
        EXPECT_EQ(std::tie(start, finish, cursor), std::make_tuple(c.start, c.finish, 2));
        // The reporter must not even see a setup and a clear, so these returns have to come before
        // the progress display starts.
        EXPECT_TRUE(reporter.untouched());
    }
}

TEST(cQNFInsertText, BufferErrorsReachTheCallerWithEarlierPointsKept) {
    cQNFInsertText filter;
    filter.SetInsertString("X");
    filter.SetInsertList("0\t0\tStart\r0\t0\tEnd");
    RecordingReporter reporter;

    // A range past the end is cut to the text before the type sees it, so it is no error.
    auto outside = textBlock("abc");
    int32_t start = 1, finish = 9, cursor = 0;
    filter.Apply(*outside, start, finish, cursor, reporter);
    // Finish 9 is cut to 3, so the first point inserts at 1 and the second at the new end, 4; two
    // added bytes take finish to 5.
    EXPECT_EQ(textOf(*outside), "aXbcX");
    EXPECT_EQ(finish, 5);

    // A reporter whose step locks the buffer makes the second point fail.
    class LockingReporter : public RecordingReporter {
    public:
        explicit LockingReporter(osMemoryBlock& text) : Text(text) {}
        // The step is reported after a point is done, so the lock falls between the first point
        // and the second. Setup and clear still go to the recording base class.
        void ProgressStep(int32_t) override { Text.Lock(); }
        osMemoryBlock& Text;
    };
    auto text = textBlock("abc");
    LockingReporter locking(*text);
    start = 0, finish = 3;
    try {
        filter.Apply(*text, start, finish, cursor, locking);
        // Reached only if no exception came, which would mean the second point wrote to the locked
        // block.
        FAIL() << "a locked buffer was written";
    } catch (const RuntimeException& error) {
        EXPECT_EQ(error.ErrorNumber, 2);
    }
    text->Unlock();
    // The first insertion stays: a failing point does not roll back those before it.
    EXPECT_EQ(textOf(*text), "Xabc");
    // The display is taken down while the exception passes through, by the destructor of the
    // progress object.
    EXPECT_EQ(locking.Clears, 1);
}

TEST(cQNFInsertText, ConfinePointClampsAndCollapses) {
    struct Case {
        // The bounds need not start at 0: -4 to 5 is what a nine-byte range gives for its middle
        // anchor. With both bounds 0, as in an empty range, every offset becomes 0.
        int32_t start, finish, lower, upper, confinedStart, confinedFinish;
    } cases[] = {
        {-5, -2, 0, 10, 0, 0},   {5, 2, 0, 10, 2, 2},   {3, 20, 0, 10, 3, 10},
        {12, 15, 0, 10, 10, 10}, {-9, 9, -4, 5, -4, 5}, {4, 4, 0, 0, 0, 0},
    };
    cQNFInsertText filter;
    for (const auto& c : cases) {
        int32_t s = c.start, f = c.finish;
        // Both offsets are changed in place, so the call works on copies and the failure message
        // can still show the input.
        filter.ConfinePoint(s, f, c.lower, c.upper);
        EXPECT_EQ(std::make_pair(s, f), std::make_pair(c.confinedStart, c.confinedFinish))
            << c.start << " " << c.finish;
    }
}

TEST(InsertPoints, LinesAndNumbers) {
    // CR, LF and CR LF all separate lines, and the pieces are trimmed, with blank ones dropped.
    // Spaces inside a line stay, as in "d d".
    EXPECT_EQ(InsertPoints::Lines(" a\r\rb \r\nc\n\n d d \n"),
              (std::vector<std::string>{"a", "b", "c", "d d"}));
    EXPECT_TRUE(InsertPoints::Lines("").empty());
    // A field is read as its leading number, so "2e2x" gives 200 and text without a number gives
    // 0. Fractions are cut toward zero, making -3.9 into -3, and values too large for 32 bits stop
    // at the nearest limit instead of wrapping.
    struct Case {
        const char* field;
        int32_t value;
    } cases[] = {{"12", 12},
                 {" -7", -7},
                 {"+4", 4},
                 {"3.9", 3},
                 {"-3.9", -3},
                 {"2e2x", 200},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(InsertPoints::NumberValue(c.field), c.value) << c.field;
}

TEST(cQNFInsertText, ConstantsCloneAndXml) {
    cQNFInsertText fresh;
    EXPECT_EQ(fresh.GetInsertString(), "");
    EXPECT_EQ(fresh.GetInsertList(), "");
    EXPECT_EQ(fresh.GetUserType(), "Insert Text");
    EXPECT_EQ(fresh.GetXmlVersion(), 1);
    EXPECT_TRUE(fresh.CanFilter() && fresh.IsEditable() && fresh.IsPublicFilter());
    EXPECT_FALSE(fresh.CanCount() || fresh.CanSearch() || fresh.CanExtract());

    auto filter = std::make_shared<cQNFInsertText>();
    filter->SetName("Stamp");
    filter->SetInsertString("\xE2\x80\x94 ");
    // The TABs and the CR are part of the list's format and must come back unchanged. XML parsers
    // turn a bare CR into LF, so the round trip also shows that the CR is kept through writing and
    // reading.
    filter->SetInsertList("0\t0\tStart\r-1\t0\tEnd");
    for (const auto& copy :
         {std::dynamic_pointer_cast<cQNFInsertText>(filter->Clone()), xmlRoundTrip(filter)}) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetName(), "Stamp");
        EXPECT_EQ(copy->GetInsertString(), filter->GetInsertString());
        EXPECT_EQ(copy->GetInsertList(), filter->GetInsertList());
    }
    EXPECT_NE(WriteValue(filter).find(R"(type="insert text filter" version="1")"),
              std::string::npos);
}
