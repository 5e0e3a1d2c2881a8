/*
 * Pins down where the filter breaks text, how it moves the range and the cursor, what a stop
 * leaves behind, and how its settings survive copying. A table of small texts covers both modes, a
 * large text gives a stop time to take effect, and the last test compares a clone and an XML round
 * trip against the same values. The filters come from one maker, breaker, which names them "Wrap";
 * the expected progress message and copied name depend on that.
 */
#include "filters/text/cQNFBreakText.h"

#include "filters/text/TextFilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::shared_ptr<cQNFBreakText> breaker(int32_t length, bool words, std::string breakString) {
    auto filter = std::make_shared<cQNFBreakText>();
    filter->SetName("Wrap");
    filter->SetBreakLength(length);
    filter->SetWordBreak(words);
    filter->SetBreakString(std::move(breakString));
    return filter;
}

} // namespace

// The cursor moves by the whole growth of the text, not by the breaks before it: in "abcdefghij"
// cut at 4 and 8, a cursor at 0 ends at 2. Where that lands inside a character it steps back:
// eight two-byte characters with one break move the cursor from 0 to 1, which is mid-character, so
// 0 is expected.
TEST(cQNFBreakText, ApplyInsertsTheBreakStringAtEveryBreak) {
    const std::string e2 = "\xC3\xA9";
    // Offsets are bytes, also where the length counts characters. In "ab", CR LF, "cdef" with
    // length 3, the third character is the CR, so the break waits until after the LF; counting
    // restarts there and the next break follows "cde". In word mode a line break restarts the
    // count: "efghijkl" after an LF is cut after six bytes, while the short line before it gets no
    // break.
    struct Case {
        const char* name;
        int32_t length;
        bool words;
        std::string breakString, text;
        int32_t start, finish, cursor;
        std::string expected;
        int32_t expectedFinish, expectedCursor;
    } cases[] = {
        {"characters", 3, false, "\r", "abcdefg", 0, 7, 2, "abc\rdef\rg", 9, 4},
        {"a break at the range's end", 3, false, "\n", "abcdef", 0, 6, 6, "abc\ndef\n", 8, 8},
        {"characters, not bytes", 3, false, "\n", e2 + e2 + e2 + e2 + e2 + e2, 0, 12, 0,
         e2 + e2 + e2 + "\n" + e2 + e2 + e2 + "\n", 14, 2},
        {"line breaks are characters", 3, false, "\n", "ab\ncdef", 0, 7, 0, "ab\n\ncde\nf", 9, 2},
        {"CR LF counts as two", 3, false, "\r\n", "a\r\nbcd", 0, 6, 6, "a\r\n\r\nbcd\r\n", 10, 10},
        {"only the range", 3, false, "|", "xxabcdefyy", 2, 8, 10, "xxabc|def|yy", 10, 12},
        {"words keep the space on the line", 8, true, "\r", "aaa bbb ccc", 0, 11, 11,
         "aaa bbb \rccc", 12, 12},
        {"a word longer than a line is cut", 4, true, "\n", "abcdefghij", 0, 10, 0,
         "abcd\nefgh\nij", 12, 2},
        {"LF starts a line", 6, true, "\n", "ab cd\nefghijkl", 0, 14, 0, "ab cd\nefghij\nkl", 15,
         1},
        {"CR LF starts a line", 6, true, "\n", "ab cd\r\nefghijkl", 0, 15, 0, "ab cd\r\nefghij\nkl",
         16, 1},
        {"CR starts a line", 6, true, "\n", "ab cd\refghijkl", 0, 14, 0, "ab cd\refghij\nkl", 15,
         1},
        {"words measure bytes; the cursor stays on a character", 10, true, "\n",
         e2 + e2 + e2 + e2 + e2 + e2 + e2 + e2, 0, 16, 0,
         e2 + e2 + e2 + e2 + e2 + "\n" + e2 + e2 + e2, 17, 0},
        {"multi-byte break string", 2, false, "\xE2\x86\xB5", "abcd", 0, 4, 0,
         "ab\xE2\x86\xB5"
         "cd\xE2\x86\xB5",
         10, 6},
        {"no length", 0, false, "\n", "abcdef", 0, 6, 3, "abcdef", 6, 3},
        {"no break string", 2, false, "", "abcdef", 0, 6, 3, "abcdef", 6, 3},
        {"a range that ends inside a character ends before it", 1, false, "\n", "a" + e2, 0, 2, 0,
         "a\n" + e2, 2, 1},
        {"never between CR and LF", 3, false, "|", "ab\r\ncdef", 0, 8, 8, "ab\r\n|cde|f", 10, 10},
        {"one break after a CR LF", 1, false, "|", "\r\n", 0, 2, 2, "\r\n|", 3, 3},
        {"shorter than a line", 9, false, "\n", "abc", 0, 3, 0, "abc", 3, 0},
        {"empty range", 1, false, "\n", "abc", 2, 2, 2, "abc", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = breaker(c.length, c.words, c.breakString);
        auto text = textBlock(c.text);
        int32_t start = c.start, finish = c.finish, cursor = c.cursor;
        RecordingReporter reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), c.expected);
        // Breaks go in after characters of the range, so its start stays where it was.
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.expectedFinish);
        EXPECT_EQ(cursor, c.expectedCursor);
        // An empty range must return before any progress is shown.
        if (c.start < c.finish) {
            EXPECT_EQ(reporter.Setups, (std::vector<std::pair<int32_t, int32_t>>{{100, 0}}));
            EXPECT_EQ(reporter.Message, "Processing Break Text Filter: Wrap");
            EXPECT_EQ(reporter.Clears, 1);
        } else {
            EXPECT_TRUE(reporter.untouched());
        }
    }
}

// A stop through the controller keeps the breaks found before it and inserts nothing after.
TEST(cQNFBreakText, CancelInsertsTheBreaksFoundSoFar) {
    // The text has to be long enough for the stop to arrive while breaks are still being sought.
    const std::string original = largeText(20000);
    const int32_t size = int32_t(original.size());
    for (const bool words : {false, true}) {
        SCOPED_TRACE(words ? "words" : "characters");
        auto filter = breaker(5, words, "|");
        auto text = textBlock(original);
        int32_t start = 0, finish = size, cursor = 0;
        StoppingController controller(1);
        filter->SetController(&controller);
        RecordingReporter reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_TRUE(controller.stopped());
        std::string result = textOf(*text);
        // The range covers the whole text, so its finish must equal the new size even after a
        // stop.
        EXPECT_EQ(finish, int32_t(result.size()));
        const size_t lastBreak = result.rfind('|');
        ASSERT_NE(lastBreak, std::string::npos);
        // A last break in the first half shows that the search ended early; a full run would place
        // breaks up to near the end.
        EXPECT_LT(lastBreak, result.size() / 2);
        // The source text holds no bar of its own, so removing the bars must give it back byte for
        // byte, which shows that the stop lost and altered nothing.
        std::erase(result, '|');
        EXPECT_EQ(result, original);
    }
}

TEST(cQNFBreakText, ConstantsCloneAndXml) {
    cQNFBreakText fresh;
    EXPECT_EQ(fresh.GetBreakLength(), 0);
    EXPECT_EQ(fresh.GetBreakString(), "");
    EXPECT_FALSE(fresh.GetWordBreak());
    EXPECT_EQ(fresh.GetUserType(), "Break Text");
    EXPECT_EQ(fresh.GetXmlVersion(), 1);
    EXPECT_TRUE(fresh.CanFilter() && fresh.IsEditable() && fresh.IsPublicFilter());
    EXPECT_FALSE(fresh.CanCount() || fresh.CanSearch() || fresh.CanExtract());

    // Each value differs from the defaults checked above, so a field that is not carried over
    // shows up. The CR LF string also tests the XML side, since XML parsers turn a literal CR LF
    // into a single LF.
    const auto filter = breaker(72, true, "\r\n");
    for (const auto& copy :
         {std::dynamic_pointer_cast<cQNFBreakText>(filter->Clone()), xmlRoundTrip(filter)}) {
        // The cast gives null if Clone returns another class, so this check comes before the copy
        // is used.
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetName(), "Wrap");
        EXPECT_EQ(copy->GetBreakLength(), 72);
        EXPECT_EQ(copy->GetBreakString(), "\r\n");
        EXPECT_TRUE(copy->GetWordBreak());
    }
    const std::string written = WriteValue(filter);
    EXPECT_NE(written.find(R"(type="break text filter" version="1")"), std::string::npos);
    // The elements must follow the order of the filter's field table.
    EXPECT_LT(written.find("<breaklength "), written.find("<breakstring "));
    EXPECT_LT(written.find("<breakstring "), written.find("<wordbreak "));
}
