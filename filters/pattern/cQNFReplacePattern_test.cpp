/*
 * Exercises the replace filter through its public operations, using table-driven cases for
 * applying, searching and extracting. Offsets are UTF-8 byte positions, so accented letters take
 * two. Other tests pin down the results when there is nothing to search, the order of progress
 * calls, the state after an error, and what a cancelled run leaves behind. The last ones check
 * that settings survive cloning and storage. Texts, patterns, reporters and the stopping
 * controller come from the shared test support.
 */
#include "filters/pattern/cQNFReplacePattern.h"

#include "filters/pattern/PatternTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAreArray;
using ::testing::InSequence;
using ::testing::StrictMock;

namespace {

std::shared_ptr<cQNFReplacePattern> replacing(std::shared_ptr<cTextPattern> pattern,
                                              const std::string& replace) {
    auto filter = std::make_shared<cQNFReplacePattern>();
    filter->SetTextPattern(std::move(pattern));
    filter->SetReplaceString(replace);
    return filter;
}

// Turns the raw bytes of a match list into offsets, so 16 bytes give 4 values, or two matches. A
// null list, which is how FindAll reports no matches, gives an empty vector. Copying with memcpy
// avoids reading the bytes through a wrongly typed pointer.
std::vector<int32_t> valuesOf(osMemoryBlock* list) {
    if (!list)
        return {};
    const std::string bytes = textOf(*list);
    std::vector<int32_t> values(bytes.size() / sizeof(int32_t));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(int32_t));
    return values;
}

// start, finish and cursor go into Apply, which may change finish and the cursor; expected holds
// the values afterwards.
struct ApplyCase {
    const char* name;
    std::shared_ptr<cTextPattern> pattern;
    std::string replace;
    std::string text;
    int32_t start, finish, cursor;
    Applied expected;
};

TEST(ReplacePatternApply, ReplacesEveryMatchInTheRange) {
    // A part lists its characters, the minimum and maximum run length, and whether a character
    // must be in the list or outside it. A maximum of 0 sets no upper limit.
    const auto digits = patternOf({{kDigits, 1, 0, true}});
    // Longer runs are cut at three and the search goes on behind the cut. 4444 becomes #4, because
    // the single digit left is below the minimum, while 55555 splits into 3 and 2 and becomes ##.
    const auto twoOrThree = patternOf({{kDigits, 2, 3, true}});
    // With false as the last value the part matches characters outside the list, so a run ends at
    // a space, CR or LF.
    const auto words = patternOf({{" \r\n", 1, 0, false}});
    // The optional second part takes the LF of a CR LF pair into the same match. Without it the
    // pair would be two matches and turn into two line breaks.
    const auto lineBreak = patternOf({{kBreaks, 1, 1, true}, {"\n", 0, 1, true}});
    // The star counts characters, not bytes. In äö the star of [*] stands at the second place and
    // takes ö, giving [ö]; the single é has no second character, so the star stays as it is.
    const auto accented = patternOf({{"äöüé", 1, 0, true}});
    // clang-format off
    const ApplyCase cases[] = {
        {"digit runs", digits, "#", "a12b345", 0, 7, 7, {"a#b#", 4, 4}},
        {"cursor before the range moves too", digits, "#", "a12b345", 1, 7, 5, {"a#b#", 4, 2}},
        {"only inside the range", digits, "#", "12345678", 2, 6, 8, {"12#78", 3, 5}},
        {"minimum and maximum", twoOrThree, "#", "1 22 333 4444 55555", 0, 19, 19,
         {"1 # # #4 ##", 11, 11}},
        {"characters not in the table", words, "w", "ab cd\r\nèf\rg\nh", 0, 14, 14,
         {"w w\r\nw\rw\nw", 10, 10}},
        {"every line break becomes LF", lineBreak, "\n", "a\r\nb\rc\nd", 0, 8, 8,
         {"a\nb\nc\nd", 7, 7}},
        {"star takes the character at its place", accented, "[*]", "xäöy é", 0, 9, 9,
         {"x[ö]y [*]", 10, 10}},
        {"escaped star is literal", digits, "\\*", "a1b22", 0, 5, 5, {"a*b*", 4, 4}},
        {"empty replacement removes", digits, "", "a1b22c", 0, 6, 6, {"abc", 3, 3}},
    };
    // clang-format on
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = replacing(c.pattern, c.replace);
        // The cursor shifts by the change in finish: replacing 3456 inside 12345678 moves finish
        // from 6 to 3 and the cursor from 8 to 5.
        const Applied got = applyTo(*filter, c.text, c.start, c.finish, c.cursor);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_EQ(got.finish, c.expected.finish);
        EXPECT_EQ(got.cursor, c.expected.cursor);
    }
}

struct SearchCase {
    const char* name;
    std::shared_ptr<cTextPattern> pattern;
    std::string text;
    int32_t start, finish;
    std::vector<int32_t> matches; // (start, end) pairs in text order
    // The expected FindPrevious result, kept apart because it need not equal the last pair in
    // matches: a backward search settles on the latest start that matches, so a run of digits
    // yields just its last digit.
    std::pair<int32_t, int32_t> last;
};

TEST(ReplacePatternSearch, CountsAndFindsTheMatches) {
    const auto digits = patternOf({{kDigits, 1, 0, true}});
    // The maximum of 2 splits öüé into 4 to 8 and 8 to 10, showing that run lengths are counted in
    // characters while offsets are in bytes.
    const auto accented = patternOf({{"äöüé", 1, 2, true}});
    // Letters must be followed by exactly one digit, so c22 matches from 4 to 6 and the second 2,
    // with no letter before it, is left out.
    const auto wordDigit = patternOf({{kLetters, 1, 0, true}, {kDigits, 1, 1, true}});
    // clang-format off
    const SearchCase cases[] = {
        {"digit runs", digits, "a12b345", 0, 7, {1, 3, 4, 7}, {6, 7}},
        {"inside a range", digits, "a12b345", 2, 6, {2, 3, 4, 6}, {5, 6}},
        {"multi-byte runs across line breaks", accented, "ä\r\nöüé\rx\né", 0, 15,
         {0, 2, 4, 8, 8, 10, 13, 15}, {13, 15}},
        {"two parts", wordDigit, "ab1 c22 d", 0, 9, {0, 3, 4, 6}, {4, 6}},
    };
    // clang-format on
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = replacing(c.pattern, "");
        auto text = textBlock(c.text);
        cProgressReporterStub reporter;
        int32_t start = c.start, finish = c.finish;
        // matches holds two offsets per match, so Count is half its size, while the count from
        // FindAll below is the full size.
        EXPECT_EQ(filter->Count(*text, start, finish, reporter), int32_t(c.matches.size() / 2));

        int32_t foundStart = -1, foundFinish = -1;
        EXPECT_TRUE(filter->FindNext(*text, start, finish, reporter, foundStart, foundFinish));
        EXPECT_EQ(std::make_pair(foundStart, foundFinish),
                  std::make_pair(c.matches[0], c.matches[1]));
        EXPECT_TRUE(filter->FindPrevious(*text, start, finish, reporter, foundStart, foundFinish));
        EXPECT_EQ(std::make_pair(foundStart, foundFinish), c.last);

        std::shared_ptr<osMemoryBlock> list;
        int32_t count = -1;
        EXPECT_TRUE(filter->FindAll(*text, start, finish, reporter, list, count));
        EXPECT_EQ(count, int32_t(c.matches.size()));
        EXPECT_THAT(valuesOf(list.get()), ElementsAreArray(c.matches));
        // None of the searches may alter the text.
        EXPECT_EQ(textOf(*text), c.text);
    }
}

TEST(ReplacePatternSearch, NoMatchIsNoMatch) {
    auto filter = replacing(patternOf({{kDigits, 1, 0, true}}), "");
    auto text = textBlock("abc");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 3, foundStart = -1, foundFinish = -1;
    EXPECT_EQ(filter->Count(*text, start, finish, reporter), 0);
    EXPECT_FALSE(filter->FindNext(*text, 0, 3, reporter, foundStart, foundFinish));
    EXPECT_FALSE(filter->FindPrevious(*text, 0, 3, reporter, foundStart, foundFinish));
    // An old list and a count of -1 go in to prove that FindAll overwrites both, and that finding
    // nothing still returns true.
    std::shared_ptr<osMemoryBlock> list = textBlock("old");
    int32_t count = -1;
    EXPECT_TRUE(filter->FindAll(*text, 0, 3, reporter, list, count));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0);
}

// start has no expected value of its own, since extraction must leave it where it was.
struct ExtractCase {
    const char* name;
    std::string text;
    int32_t start, finish;
    std::string expected;
    int32_t expectedFinish;
};

// A range without a match keeps its text, even when matches lie outside it: in ab1cd the range 0
// to 2 holds no digit and nothing is deleted. In x9 a1é2 y8 the range loses a and é, three bytes
// in all, so finish goes from 8 to 5 while x9 and y8 stay.
TEST(ReplacePatternExtract, KeepsOnlyTheMatchesOfTheRange) {
    const ExtractCase cases[] = {
        {"digit runs", "a12b345", 0, 7, "12345", 5},
        {"text outside the range stays", "x9 a1é2 y8", 3, 8, "x9 12 y8", 5},
        {"no match in the range leaves the text", "ab1cd\r\nef2", 0, 2, "ab1cd\r\nef2", 2},
        {"no match anywhere leaves the text", "abc", 1, 2, "abc", 2},
        {"all matched", "123", 0, 3, "123", 3},
    };
    auto filter = replacing(patternOf({{kDigits, 1, 0, true}}), "");
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = textBlock(c.text);
        cProgressReporterStub reporter;
        int32_t start = c.start, finish = c.finish;
        filter->Extract(*text, start, finish, reporter);
        EXPECT_EQ(textOf(*text), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.expectedFinish);
    }
}

TEST(ReplacePatternOperations, NothingToSearchGivesTheEmptyResults) {
    // A missing pattern and a pattern without parts must behave alike.
    const std::shared_ptr<cTextPattern> patterns[] = {nullptr, patternOf({})};
    for (const auto& pattern : patterns) {
        auto filter = replacing(pattern, "#");
        auto text = textBlock("a12");
        // The strict mock fails on any call, so the check for something to search has to come
        // before progress is set up.
        StrictMock<MockReporter> reporter; // never called
        int32_t start = 0, finish = 3, cursor = 3;
        filter->Apply(*text, start, finish, cursor, reporter);
        filter->Extract(*text, start, finish, reporter);
        EXPECT_EQ(filter->Count(*text, start, finish, reporter), 0);
        int32_t foundStart = -1, foundFinish = -1;
        // A range starting at 1 tells the two fallbacks apart: the forward search reports 3, its
        // finish, and the backward search reports 1, its start.
        EXPECT_FALSE(filter->FindNext(*text, 1, 3, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundStart, 3);
        EXPECT_FALSE(filter->FindPrevious(*text, 1, 3, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundFinish, 1);
        std::shared_ptr<osMemoryBlock> list;
        int32_t count = -1;
        EXPECT_TRUE(filter->FindAll(*text, 0, 3, reporter, list, count));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(textOf(*text), "a12");
        EXPECT_EQ(finish, 3);
        EXPECT_EQ(cursor, 3);
    }
    // An empty range with a pattern.
    auto filter = replacing(patternOf({{kDigits, 1, 0, true}}), "#");
    auto text = textBlock("a12");
    StrictMock<MockReporter> reporter;
    // The cursor lies beyond the empty range, and Apply must return without calling the reporter
    // or touching the text.
    int32_t start = 1, finish = 1, cursor = 3;
    filter->Apply(*text, start, finish, cursor, reporter);
    EXPECT_EQ(textOf(*text), "a12");
}

// Setup must come before clear, and each exactly once, even for an operation that does not edit
// the text.
TEST(ReplacePatternOperations, ReportProgressUnderTheirOwnMessage) {
    auto filter = replacing(patternOf({{kDigits, 1, 0, true}}), "#");
    filter->SetName("Numbers");
    auto text = textBlock("a12");
    StrictMock<MockReporter> reporter;
    {
        InSequence order;
        EXPECT_CALL(reporter, ProgressSetup(100, 0, "Processing Replace Pattern Filter: Numbers"));
        EXPECT_CALL(reporter, ProgressClear());
    }
    int32_t start = 0, finish = 3;
    EXPECT_EQ(filter->Count(*text, start, finish, reporter), 1);
}

// The part cannot be turned into a native pattern, so Apply throws. The text must still be
// unedited, and the block must report itself free after the exception has passed through.
TEST(ReplacePatternOperations, AnUnpackablePartIsAnErrorAndChangesNothing) {
    auto filter = replacing(patternOf({{"", 1, 0, true}}), "#");
    auto text = textBlock("a12");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 3, cursor = 3;
    EXPECT_THROW(filter->Apply(*text, start, finish, cursor, reporter), RuntimeException);
    EXPECT_EQ(textOf(*text), "a12");
    EXPECT_TRUE(text->IsFree());
}

TEST(ReplacePatternCancel, ExtractLeavesTheTextAsItWas) {
    // The text is large so that the search consults the controller more than once before it
    // reaches the end.
    const std::string original = manyLines(2000000);
    auto filter = replacing(patternOf({{kDigits, 1, 0, true}}), "");
    StoppingController controller(1);
    filter->SetController(&controller);
    auto text = textBlock(original);
    cProgressReporterStub reporter;
    int32_t start = 0, finish = int32_t(original.size());
    filter->Extract(*text, start, finish, reporter);
    // Two calls show that the controller was asked again after its first answer. The search then
    // ends short of finish, so extractRange returns before it deletes anything.
    EXPECT_EQ(controller.Calls, 2);
    EXPECT_EQ(finish, int32_t(original.size()));
    EXPECT_EQ(textOf(*text), original);
}

TEST(ReplacePatternCancel, ApplyKeepsWhatItDidAndTheRest) {
    const std::string original = manyLines(2000000);
    auto whole = replacing(patternOf({{kDigits, 1, 0, true}}), "#");
    // The output of an uncancelled run serves as the reference for the part that was processed
    // before the stop.
    const std::string all = applyTo(*whole, original).text;

    auto filter = replacing(patternOf({{kDigits, 1, 0, true}}), "#");
    StoppingController controller(1);
    filter->SetController(&controller);
    const Applied got = applyTo(*filter, original);
    // Differing from the original proves that some matches were replaced; differing from the full
    // result proves that the run stopped early.
    EXPECT_NE(got.text, original);
    EXPECT_NE(got.text, all);
    // finish must also cover the tail that was not processed, which here means the end of the
    // whole text.
    EXPECT_EQ(got.finish, int32_t(got.text.size()));
    // The result has to be a beginning of the full output followed by the remaining original text,
    // with nothing lost or doubled at the join.
    EXPECT_TRUE(processedThenUntouched(got.text, all, original));
}

TEST(ReplacePatternSettings, CloneAndStoredFormKeepEverySetting) {
    // Backslashes and stars appear in both the pattern and the replace string, because storage
    // must keep them as typed instead of decoding them.
    auto filter = replacing(patternOf({{"a\\*", 1, 3, true}, {kBreaks, 0, 0, false}}), "\\*x*");
    filter->SetName("Pattern");
    const auto clone = std::dynamic_pointer_cast<cQNFReplacePattern>(filter->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetTextPattern(), filter->GetTextPattern());
    // Setting the clone's maximum to 9 while the original keeps 3 proves that the parts were
    // copied too, not just the object that holds them.
    clone->GetTextPattern()->GetPattern()[0]->SetMax(9);
    EXPECT_EQ(filter->GetTextPattern()->GetPattern()[0]->GetMax(), 3);

    const auto back = roundTrip<cQNFReplacePattern>(*filter);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), "Pattern");
    EXPECT_EQ(back->GetReplaceString(), "\\*x*");
    // The size is asserted first so that a failed read stops the test before a part is accessed by
    // index.
    ASSERT_EQ(back->GetTextPattern()->GetPattern().size(), 2u);
    EXPECT_TRUE(back->GetTextPattern()->GetPattern()[0]->IsEqualTo(
        filter->GetTextPattern()->GetPattern()[0]));
}

// The type name is given here in mixed case although GetXmlType returns lower case, so reading
// must match it regardless of case. The integer 5 is not converted to text, and a textpattern
// element of another type leaves the constructor's pattern without parts.
TEST(ReplacePatternSettings, ForeignStoredValuesAreIgnored) {
    const auto filter = readFilter<cQNFReplacePattern>(
        "Replace Pattern Filter", "<replacestring type=\"integer\" version=\"1\">5</replacestring>"
                                  "<textpattern type=\"pattern part\" version=\"1\"/>");
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->GetReplaceString(), "");
    ASSERT_TRUE(filter->GetTextPattern());
    EXPECT_FALSE(filter->GetTextPattern()->HasPattern());
}

} // namespace
