/*
 * Runs the insert filter on small UTF-8 texts and compares the resulting text, finish and cursor,
 * all offsets being in bytes. Further tests cover what it inherits, namely progress reporting,
 * counting and extracting, and then how its settings survive cloning and a trip through XML. The
 * filters are built by one helper, mostly with a pattern that matches runs of digits.
 */
#include "filters/pattern/cQNFPatternInsert.h"

#include "filters/pattern/PatternTestSupport.h"

using ::testing::InSequence;
using ::testing::StrictMock;

namespace {

std::shared_ptr<cQNFPatternInsert> inserting(std::shared_ptr<cTextPattern> pattern,
                                             const std::string& before, const std::string& after) {
    auto filter = std::make_shared<cQNFPatternInsert>();
    filter->SetTextPattern(std::move(pattern));
    filter->SetBeforeText(before);
    filter->SetAfterText(after);
    return filter;
}

// start, finish and cursor are the values passed to Apply; expected holds the text, finish and
// cursor that must come back.
struct InsertCase {
    const char* name;
    std::string before, after, text;
    int32_t start, finish, cursor;
    Applied expected;
};

// The cursor moves by the same amount as finish, even from offset 0: two one-byte inserts take
// finish from 5 to 7 and the cursor from 0 to 2. In the multi-byte case each match gains 2 bytes
// in front and 4 behind, so two matches turn 8 into 20.
TEST(PatternInsertApply, WrapsEveryMatchInTheRange) {
    // clang-format off
    const InsertCase cases[] = {
        {"both texts", "(", ")", "a12b3", 0, 5, 5, {"a(12)b(3)", 9, 9}},
        {"before text only", "#", "", "a12b3", 0, 5, 0, {"a#12b#3", 7, 2}},
        {"multi-byte texts and lines", "«", "»\r\n", "x1\ry22\nz", 0, 8, 8,
         {"x«1»\r\n\ry«22»\r\n\nz", 20, 20}},
        {"only inside the range", "<", ">", "1 2 3", 1, 4, 5, {"1 <2> 3", 6, 7}},
        {"empty texts change nothing", "", "", "a12b3", 0, 5, 5, {"a12b3", 5, 5}},
        {"no match changes nothing", "(", ")", "abc", 0, 3, 3, {"abc", 3, 3}},
    };
    // clang-format on
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = inserting(patternOf({{kDigits, 1, 0, true}}), c.before, c.after);
        const Applied got = applyTo(*filter, c.text, c.start, c.finish, c.cursor);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_EQ(got.finish, c.expected.finish);
        EXPECT_EQ(got.cursor, c.expected.cursor);
    }
}

TEST(PatternInsertApply, ShowsProgressOnlyForARange) {
    auto filter = inserting(patternOf({{kDigits, 1, 0, true}}), "(", ")");
    filter->SetName("Wrap");
    auto text = textBlock("abc");
    StrictMock<MockReporter> reporter;
    int32_t start = 1, finish = 1, cursor = 0;
    // No expectation is set yet, so the strict mock fails the test if an empty range reports any
    // progress.
    filter->Apply(*text, start, finish, cursor, reporter);
    {
        InSequence order;
        // The message names Replace Pattern because this filter inherits GetProgressMessage
        // without overriding it.
        EXPECT_CALL(reporter, ProgressSetup(100, 0, "Processing Replace Pattern Filter: Wrap"));
        EXPECT_CALL(reporter, ProgressClear());
    }
    finish = 3;
    filter->Apply(*text, start, finish, cursor, reporter);
    EXPECT_EQ(textOf(*text), "abc");
}

// The before and after texts play no part here: the runs 12 and 345 count as two matches, and
// extracting joins them without brackets.
TEST(PatternInsertApply, CountsAndFindsAsReplacePatternDoes) {
    auto filter = inserting(patternOf({{kDigits, 1, 0, true}}), "(", ")");
    auto text = textBlock("a12b345");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 7;
    EXPECT_EQ(filter->Count(*text, start, finish, reporter), 2);
    filter->Extract(*text, start, finish, reporter);
    EXPECT_EQ(textOf(*text), "12345");
}

TEST(PatternInsertSettings, CloneAndStoredFormKeepEverySetting) {
    auto filter = inserting(patternOf({{kDigits, 1, 4, true}}), "«\\*", "*»");
    // The replace string has no effect on inserting, yet a clone carries it while the written XML
    // must leave it out.
    filter->SetReplaceString("unused");
    filter->SetName("Wrap");
    const auto clone = std::dynamic_pointer_cast<cQNFPatternInsert>(filter->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetBeforeText(), "«\\*");
    EXPECT_EQ(clone->GetAfterText(), "*»");
    EXPECT_EQ(clone->GetReplaceString(), "unused");
    // The clone must own a separate pattern object, or editing one filter would change the other.
    EXPECT_NE(clone->GetTextPattern(), filter->GetTextPattern());

    const std::string written = writeFilter(*filter);
    EXPECT_EQ(written.find("replacestring"), std::string::npos);
    const auto back = roundTrip<cQNFPatternInsert>(*filter);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBeforeText(), "«\\*");
    EXPECT_EQ(back->GetAfterText(), "*»");
    ASSERT_EQ(back->GetTextPattern()->GetPattern().size(), 1u);
    EXPECT_EQ(back->GetTextPattern()->GetPattern()[0]->GetMax(), 4);
}

// A value stored under another type is skipped rather than converted, and the pattern object made
// by the constructor stays in place without parts.
TEST(PatternInsertSettings, ForeignStoredValuesAreIgnored) {
    const auto filter = readFilter<cQNFPatternInsert>(
        "pattern insert filter", "<beforetext type=\"boolean\" version=\"1\">true</beforetext>"
                                 "<textpattern type=\"symbol mask\" version=\"2\"/>");
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->GetBeforeText(), "");
    ASSERT_TRUE(filter->GetTextPattern());
    EXPECT_FALSE(filter->GetTextPattern()->HasPattern());
}

} // namespace
