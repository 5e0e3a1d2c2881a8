/*
 * Runs Extract Data filters over short texts and compares the resulting text, range and cursor
 * with worked-out values. extractor builds a filter from members, mode and wrap texts, and
 * extracted applies it once and returns all that Apply changed. The remaining tests cover stopped
 * runs, counting, and copies made by Clone or through XML.
 */
#include "core/text/osMemoryBlock.h"
#include "filters/composite/CompositeTestSupport.h"
#include "filters/composite/cQNFExtractData.h"

#include <gtest/gtest.h>

namespace {

// Holds the text together with the three positions Apply takes by reference, so one expected value
// states the whole outcome.
struct Extraction {
    std::string text;
    int32_t start;
    int32_t finish;
    int32_t cursor;
};

// start, finish and cursor are this function's own copies; Apply alters them and the return hands
// the altered values back. A null controller means that nothing can stop the run.
Extraction extracted(cQNFExtractData& filter, const std::string& text, int32_t start,
                     int32_t finish, int32_t cursor, iFilterController* controller = nullptr) {
    auto block = textBlock(text);
    filter.SetController(controller);
    cProgressReporterStub reporter;
    filter.Apply(*block, start, finish, cursor, reporter);
    return {textOf(*block), start, finish, cursor};
}

std::shared_ptr<cQNFExtractData> extractor(const VariantList& members, bool sequential,
                                           const std::string& before = {},
                                           const std::string& after = {}) {
    auto filter = multiFilter<cQNFExtractData>("Extract", members);
    filter->SetIsSequential(sequential);
    filter->SetBeforeText(before);
    filter->SetAfterText(after);
    return filter;
}

} // namespace

// Without members the run ends before progress is set up, so the reporter stays untouched and
// "abc" is kept. That differs from a member that finds nothing, which empties the range in merged
// mode.
TEST(cQNFExtractData, ANewOneChangesNothingAndReportsNothing) {
    FakeFilterLibrary library;
    cQNFExtractData filter;
    auto text = textBlock("abc");
    int32_t start = 0, finish = 3, cursor = 3;
    RecordingReporter reporter;
    filter.Apply(*text, start, finish, cursor, reporter);
    EXPECT_EQ(textOf(*text), "abc");
    EXPECT_EQ(std::tie(start, finish, cursor), std::make_tuple(0, 3, 3));
    EXPECT_TRUE(reporter.untouched());
    EXPECT_EQ(filter.GetUserType(), "Extract Data");
    EXPECT_EQ(filter.GetCategory(), "Misc");
}

TEST(cQNFExtractData, ExtractionKeepsWhatTheMembersFind) {
    struct Case {
        const char* what;
        std::vector<std::string> finds;
        bool sequential;
        const char* before;
        const char* after;
        const char* text;
        int32_t start;
        int32_t finish;
        Extraction expected;
    };
    // In "merged", "cde" covers [2, 5) and "efgh" covers [4, 8); they share the e and become the
    // single piece [2, 8), which is why "wrapped" shows one pair of brackets. In "sequential" the
    // second member sees only "abab" and keeps its two b.
    const Case cases[] = {
        {"merged", {"cde", "efgh"}, false, "", "", "abcdefghij", 0, 10, {"cdefgh", 0, 6, 6}},
        {"wrapped", {"cde", "efgh"}, false, "(", ")", "abcdefghij", 0, 10, {"(cdefgh)", 0, 8, 8}},
        {"after text CR", {"ab"}, false, "", "\r", "xxabyyab", 0, 8, {"ab\rab\r", 0, 6, 6}},
        {"no match empties the range", {"q"}, false, "", "", "abc", 0, 3, {"", 0, 0, 0}},
        {"merged b", {"ab", "b"}, false, "", "", "abxab", 0, 5, {"abab", 0, 4, 4}},
        {"sequential", {"ab", "b"}, true, "", "", "abxab", 0, 5, {"bb", 0, 2, 2}},
        {"sequential wrapped", {"ab", "b"}, true, "(", ")", "abxab", 0, 5, {"(b)(b)", 0, 6, 6}},
        {"sequential first finds nothing",
         {"q", "b"},
         true,
         "",
         "",
         "abxab",
         0,
         5,
         {"bb", 0, 2, 2}},
        {"sequential no match", {"q"}, true, "", "", "abc", 0, 3, {"abc", 0, 3, 3}},
        // Only the range is replaced, whatever the wrap texts.
        {"selection wrapped",
         {"b"},
         false,
         "<",
         ">",
         "ab|abab|ab",
         3,
         7,
         {"ab|<b><b>|ab", 3, 9, 12}},
        {"selection sequential wrapped",
         {"b"},
         true,
         "<",
         ">",
         "ab|abab|ab",
         3,
         7,
         {"ab|<b><b>|ab", 3, 9, 12}},
        {"selection without match",
         {"q"},
         false,
         "<",
         ">",
         "ab|abab|ab",
         3,
         7,
         {"ab||ab", 3, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFilterLibrary library;
        VariantList members;
        // The find text doubles as the member's name.
        for (const auto& find : c.finds)
            members.emplace_back(replaceText(find, find, ""));
        const auto filter = extractor(members, c.sequential, c.before, c.after);
        // The cursor starts at the end of the text, so in each row the expected cursor equals the
        // length of the new text: 10 becomes 12 in "selection wrapped".
        const int32_t size = int32_t(std::string(c.text).size());
        const Extraction got = extracted(*filter, c.text, c.start, c.finish, size);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_EQ(got.start, c.expected.start);
        EXPECT_EQ(got.finish, c.expected.finish);
        EXPECT_EQ(got.cursor, c.expected.cursor);
    }
}

// Sequential mode is the harder half: A may already have turned the text into "[a]" when the stop
// comes, so both the text and finish 5 must be restored. Merged mode replaces nothing until its
// members have finished.
TEST(cQNFExtractData, AStoppedExtractionLeavesTheTextAsItWas) {
    // The stop comes from the first question, the second or the third.
    for (const bool sequential : {false, true}) {
        for (const int answers : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << sequential << " " << answers);
            FakeFilterLibrary library;
            const auto filter = extractor({replaceText("A", "a", ""), replaceText("B", "b", "")},
                                          sequential, "[", "]");
            StoppingController controller(answers);
            const Extraction got = extracted(*filter, "xaxbx", 0, 5, 5, &controller);
            // A run may end before the controller has said stop; such a run is a normal extraction
            // and is not compared.
            if (controller.stopped()) {
                EXPECT_EQ(got.text, "xaxbx");
                EXPECT_EQ(got.finish, 5);
            }
        }
    }
}

// Two a and one b add up to 3. Sequential extraction by A would have left no b to find, so the
// result shows that counting does not follow the extraction mode.
TEST(cQNFExtractData, CountAddsTheMembersCountsWhateverTheMode) {
    FakeFilterLibrary library;
    const auto filter =
        extractor({replaceText("A", "a", ""), replaceText("B", "b", "")}, true, "(", ")");
    auto text = textBlock("aab");
    int32_t start = 0, finish = 3;
    cProgressReporterStub reporter;
    EXPECT_EQ(filter->Count(*text, start, finish, reporter), 3);
}

TEST(cQNFExtractData, CloneAndXmlKeepTheTextsTheFlagAndTheMembers) {
    // Reading the XML back makes filters by type name, so the types have to be registered before
    // the round trip.
    useCompositeFilterTypes();
    // One member is a library name and the other a local filter, to cover both kinds of entry; the
    // line feed in the after text must survive storing too.
    const auto filter = extractor({"Lib", replaceText("Local", "a", "")}, true, "<", ">\n");
    for (const auto& copy :
         {std::dynamic_pointer_cast<cQNFExtractData>(filter->Clone()), xmlRoundTrip(filter)}) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetBeforeText(), "<");
        EXPECT_EQ(copy->GetAfterText(), ">\n");
        EXPECT_TRUE(copy->GetIsSequential());
        ASSERT_EQ(copy->GetFilters().size(), 2u);
        // Different pointers show that the copy owns its own local member and does not share it
        // with the source.
        EXPECT_NE(copy->GetFilterByName("Local", false), filter->GetFilterByName("Local", false));
    }
    // A flag stored as a number is not a flag.
    std::string text = WriteValue(filter);
    const std::string stored = "<issequential type=\"boolean\" version=\"1\">true</issequential>";
    const auto at = text.find(stored);
    // Without this check a changed stored form would leave nothing to replace, and the test would
    // no longer try the wrong type.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, stored.size(),
                 "<issequential type=\"integer\" version=\"1\">1</issequential>");
    // The source filter had the flag set, so false here means the integer was not accepted and the
    // default stayed.
    EXPECT_FALSE(ReadValue(text).ObjectAs<cQNFExtractData>()->GetIsSequential());
}
