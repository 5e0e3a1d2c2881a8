/*
 * Drives the sort filter from outside through Apply, Count, Clone and its stored form, and once
 * phase by phase through the library calls that a sort of whole lines makes. A helper builds each
 * filter, small tables pair an input range with the text, finish and cursor it must give, and
 * large generated texts exercise stopping, event loop service and block limits. Scope objects
 * lower the yield interval or the block size for the rest of a test, so whatever needs the usual
 * limits has to be computed before they are made.
 */
#include "filters/pattern/cQNFSortPattern.h"

#include "LimitScopes_test.h"
#include "YieldProbe_test.h"
#include "core/text/BlockLock.h"
#include "core/text/binding/RunemillPatterns.h"
#include "core/text/binding/RunemillSorting.h"
#include "filters/pattern/PatternRun.h"
#include "filters/pattern/PatternTestSupport.h"
#include "filters/pattern/RecordPlacement.h"
#include "platform/runtime/RuntimeException.h"

#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

using ::testing::StrictMock;

namespace {

// Leaving keys null keeps the empty key pattern the filter's constructor made, so whole records
// are compared. Passing a pattern with parts switches the filter to keyed sorting.
std::shared_ptr<cQNFSortPattern> sorting(std::shared_ptr<cTextPattern> records,
                                         std::shared_ptr<cTextPattern> keys = nullptr,
                                         bool ignoreCase = false) {
    auto filter = std::make_shared<cQNFSortPattern>();
    filter->SetRecordPattern(std::move(records));
    if (keys)
        filter->SetKeyPattern(std::move(keys));
    // GetSymbolMask hands out the filter's own mask, so changing it here changes the filter
    // without setting it back.
    if (ignoreCase)
        filter->GetSymbolMask()->SetLowercase();
    return filter;
}

// Offsets count bytes, not characters: "été\nzèbre\nábaco\n" takes 6 + 7 + 7 = 20 bytes. The
// expected part lists the text, then the finish, then the cursor.
struct SortCase {
    const char* name;
    std::shared_ptr<cTextPattern> records, keys;
    bool ignoreCase;
    std::string text;
    int32_t start, finish, cursor;
    Applied expected;
};

// Records that compare equal keep no promised order. Two of them come out reversed ("A\na\n" gives
// "a\nA\n" with case folded), yet with "b\n" in front the same two stay as they were, so these
// rows pin what the library's sort does, not a stable order. The finish and the cursor behind the
// range both shrink by what is dropped: losing "c" from [3, 8) moves the finish to 7 and the
// cursor from 10 to 9.
TEST(SortPatternApply, PutsTheRecordsInOrder) {
    const auto lines = linePattern();
    // With a minimum of 0 line breaks the last line is a record even when it ends without one.
    // Nothing is added between records, so "b\n" and "a" sort to "ab\n".
    const auto lastLineOpen = patternOf({{kBreaks, 1, 0, false}, {kBreaks, 0, 2, true}});
    // Digit keys compare as text, not as numbers: "10" comes before "9" because '1' is less than
    // '9'. Fields padded to one width sort as numbers would.
    const auto number = patternOf({{kDigits, 1, 0, true}});
    // clang-format off
    const SortCase cases[] = {
        {"lines with LF", lines, nullptr, false, "pear\napple\nfig\n", 0, 15, 15,
         {"apple\nfig\npear\n", 15, 15}},
        {"code point order with CR", lines, nullptr, false, "b\rB\ra\rA\r", 0, 8, 3,
         {"A\rB\ra\rb\r", 8, 3}},
        {"a record's line break takes part with CR LF", lines, nullptr, false, "ab\r\na\r\n", 0, 7,
         7, {"a\r\nab\r\n", 7, 7}},
        {"multi-byte characters by code point", lines, nullptr, false, "été\nzèbre\nábaco\n", 0,
         20, 20, {"zèbre\nábaco\nété\n", 20, 20}},
        {"two equal records: the later one first", lines, nullptr, true, "A\na\n", 0, 4, 4,
         {"a\nA\n", 4, 4}},
        {"the mask folds case", lines, nullptr, true, "b\nA\na\n", 0, 6, 6, {"A\na\nb\n", 6, 6}},
        {"text that is no record is dropped", lines, nullptr, false, "pear\napple\nfig", 0, 14, 14,
         {"apple\npear\n", 11, 11}},
        {"one record changes nothing", lines, nullptr, false, "pear\napple", 0, 10, 10,
         {"pear\napple", 10, 10}},
        {"a record without a line break runs into the next", lastLineOpen, nullptr, false,
         "b\na", 0, 3, 3, {"ab\n", 3, 3}},
        {"only the records of the range", lines, nullptr, false, "zz\nb\na\nyy", 3, 7, 9,
         {"zz\na\nb\nyy", 7, 9}},
        {"a part of the text loses what no record covers", lines, nullptr, false,
         "zz\nb\na\ncyy", 3, 8, 10, {"zz\na\nb\nyy", 7, 9}},
        {"keys compare as text; a record without a key goes", lines, number, false,
         "y9\nx10\nz\n", 0, 9, 9, {"x10\ny9\n", 7, 7}},
        {"equal keys: the later record first", lines, number, false, "b1\na1\n", 0, 6, 6,
         {"a1\nb1\n", 6, 6}},
        {"numeric fields of equal width", lines, number, false,
         "k\t0300\tc\r\nk\t0020\ta\r\nk\t1000\tb\r\n", 0, 30, 30,
         {"k\t0020\ta\r\nk\t0300\tc\r\nk\t1000\tb\r\n", 30, 30}},
        {"one keyed record changes nothing", lines, number, false, "a1\nb\nc\n", 0, 7, 7,
         {"a1\nb\nc\n", 7, 7}},
        {"a key pattern without parts sorts whole records", lines, patternOf({}), false,
         "b1\na2\n", 0, 6, 6, {"a2\nb1\n", 6, 6}},
    };
    // clang-format on
    for (const SortCase& c : cases) {
        // Names the row in a failure message, since all rows share the same three checks.
        SCOPED_TRACE(c.name);
        auto filter = sorting(c.records, c.keys, c.ignoreCase);
        const Applied got = applyTo(*filter, c.text, c.start, c.finish, c.cursor);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_EQ(got.finish, c.expected.finish);
        EXPECT_EQ(got.cursor, c.expected.cursor);
    }
}

// A null record pattern, one without parts and an empty range must each end applyRange before its
// RunScope takes the reporter. The strict mock turns any call on the reporter into a failure.
TEST(SortPatternApply, NothingToSortCallsNoReporter) {
    const std::shared_ptr<cTextPattern> patterns[] = {nullptr, patternOf({})};
    for (const auto& pattern : patterns) {
        auto filter = sorting(linePattern());
        // Replaces the line pattern the helper set, and the inherited text pattern with it, so
        // neither can still find records.
        filter->SetRecordPattern(pattern);
        auto text = textBlock("b\na\n");
        StrictMock<MockReporter> reporter;
        int32_t start = 0, finish = 4, cursor = 4;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), "b\na\n");
    }
    auto filter = sorting(linePattern());
    auto text = textBlock("b\na\n");
    StrictMock<MockReporter> reporter;
    // The range [2, 2) is empty although the record pattern is usable, which tests the range check
    // apart from the pattern check.
    int32_t start = 2, finish = 2, cursor = 4;
    filter->Apply(*text, start, finish, cursor, reporter);
    EXPECT_EQ(textOf(*text), "b\na\n");
}

// Count works on the inherited text pattern, which SetRecordPattern makes the same object as the
// record pattern. The final "c" has no line break and is no record, hence 2.
TEST(SortPatternApply, CountsAndFindsRecords) {
    auto filter = sorting(linePattern());
    auto text = textBlock("b\na\nc");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 5;
    EXPECT_EQ(filter->Count(*text, start, finish, reporter), 2);
}

TEST(SortPatternCancel, LeavesTheTextAsItWas) {
    // Questions come often enough for every phase of a sort of a text this short to ask.
    const YieldEvery often(100);
    const std::string original = manyLines(1500000);
    const std::shared_ptr<cTextPattern> keys[] = {nullptr, patternOf({{kDigits, 1, 0, true}})};
    // The null key takes the path through sortRecords and the digit key the one through sortKeyed,
    // so both modes are stopped at each kind of point.
    for (const auto& key : keys) {
        // A run that is never stopped shows how often the search, the order and the placement
        // ask, each all through its work; a stop at any of those questions, the first, the last
        // and others spread between, ends the run there: nothing more is asked and the text is
        // as it was.
        StoppingController counter(std::numeric_limits<int>::max());
        auto whole = sorting(linePattern(), key);
        whole->SetController(&counter);
        const std::string sorted = applyTo(*whole, original).text;
        // If sorting left this text unchanged, the later comparisons with the original would pass
        // even for a run that was not stopped.
        ASSERT_NE(sorted, original);
        ASSERT_GT(counter.Calls, 100);
        // With 600 questions the stops are 1, 600, 100, 200, 300, 400 and 500. More than 100
        // questions, asserted above, keep every stop at 1 or higher and the spread ones apart.
        std::vector<int> stops = {1, counter.Calls};
        for (int k = 1; k < 6; ++k)
            stops.push_back(counter.Calls * k / 6);
        for (const int stopAt : stops) {
            SCOPED_TRACE(stopAt);
            auto filter = sorting(linePattern(), key);
            // The controller lets stopAt - 1 questions pass and refuses the next. A final count
            // equal to stopAt therefore shows both that the run got that far and that it asked
            // nothing after the refusal.
            StoppingController controller(stopAt - 1);
            filter->SetController(&controller);
            const Applied got = applyTo(*filter, original);
            EXPECT_EQ(controller.Calls, stopAt);
            EXPECT_EQ(got.finish, int32_t(original.size()));
            // Comparing inside EXPECT_TRUE keeps a failure from printing two very large texts.
            EXPECT_TRUE(got.text == original);
        }
    }
}

// A sort of a large text on the event loop's thread serves the loop all through: a timer of the
// loop fires while the records are found, while they are ordered and while they are placed, as
// it does while a whole Apply runs, keyed or not.
TEST(SortPatternYield, EveryPhaseServesTheEventLoop) {
    const YieldEvery often(100);
    const std::string original = manyLines(1500000);
    const auto size = int32_t(original.size());
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    // A zero interval makes the timer due each time the event loop processes events, so it fires
    // as often as the work lets the loop run.
    timer.start(0);
    // The work runs synchronously on this thread, so any rise in the counter between the two
    // readings came from events processed inside the work.
    const auto firesDuring = [&](const std::function<void()>& work) {
        const int before = fired;
        work();
        return fired - before;
    };
    auto filter = sorting(linePattern());
    auto text = textBlock(original);
    std::shared_ptr<osMemoryBlock> starts;
    int32_t count = 0;
    bool follow = false;
    EXPECT_GT(firesDuring([&] {
                  EXPECT_EQ(Runemill::FindPatternStarts(*text, 0, size,
                                                        compilePattern(*linePattern()), starts,
                                                        count, follow, *filter),
                            size);
              }),
              0)
        << "while the records are found";
    // The starts describe the records completely only when these follow one another. The layout
    // and the order below are built from the starts alone, as placeFollowing does.
    ASSERT_TRUE(follow);
    Runemill::YieldSteps steps(*filter);
    std::optional<RecordPlacement::Layout> layout;
    EXPECT_GT(firesDuring([&] {
                  // The read lock lasts only while the layout is built and is gone before
                  // FollowingPlaces gets the same block, the order placeFollowing keeps too.
                  const BlockReadLock lock(*starts);
                  const std::string_view bytes = lock.text();
                  layout = RecordPlacement::Layout::OfStarts(
                      std::span(reinterpret_cast<const int32_t*>(bytes.data()), bytes.size() / 4),
                      0, size, steps);
              }),
              0)
        << "while where they stand is noted";
    ASSERT_TRUE(layout);
    std::unique_ptr<int32_t[]> places;
    EXPECT_GT(firesDuring([&] {
                  EXPECT_TRUE(
                      Runemill::FollowingPlaces(*text, *starts, nullptr, "", "", places, *filter));
              }),
              0)
        << "while they are ordered";
    // Placing comes last because it rewrites the text that the starts, the layout and the order
    // were all taken from. It also takes over the places array.
    EXPECT_GT(firesDuring([&] {
                  EXPECT_TRUE(RecordPlacement::PlaceAt(*text, *layout, std::move(places), steps));
              }),
              0)
        << "while they are placed";
    for (const auto& key : {std::shared_ptr<cTextPattern>(), patternOf({{kDigits, 1, 0, true}})}) {
        EXPECT_GT(firesDuring([&] { applyTo(*sorting(linePattern(), key), original); }), 100)
            << "while a whole Apply runs";
    }
}

TEST(SortPatternApply, SortsALargeTextCompletely) {
    const std::string original = manyLines(1000000);
    auto filter = sorting(linePattern(), patternOf({{kDigits, 1, 0, true}}));
    const Applied got = applyTo(*filter, original);
    // Records without a key are dropped, so an equal size shows that every line was found with its
    // key and none was lost.
    EXPECT_EQ(got.text.size(), original.size());
    std::string previous;
    for (size_t at = 0; at < got.text.size();) {
        const size_t end = got.text.find('\n', at) + 1;
        // The walk relies on the sorted text ending in a line break; each step then moves past
        // exactly one line.
        const std::string line = got.text.substr(at, end - at);
        // The generated lines carry their key from column 5 up to the next space. Keys may repeat,
        // so the check below allows equal neighbours.
        const std::string key = line.substr(5, line.find(' ', 5) - 5);
        EXPECT_LE(previous, key);
        previous = key;
        at = end;
    }
}

// With 16 KiB blocks one list holds 2,048 records (1,024 keyed ones) and a text of 4,000 short
// lines still fits. Lines follow one another, so one block holds their starts (and another their
// keys): they sort as one list of them would, with a case table too. Records with text between
// them are sorted list by list and merged; such a sort whose equal records could differ in their
// bytes (a case table), or one that needs its keyed records in one list, fails as a whole with
// the limit's error.
TEST(SortPatternApply, MoreRecordsThanOneListHoldsAreSortedWholeOrNotAtAll) {
    std::vector<std::string> lines;
    for (int i = 0; i < 4000; ++i)
        lines.push_back(
            std::string{char('a' + i * 7 % 26), char((i % 3 ? 'a' : 'A') + i * 11 % 25)} + "\n");
    // "é" takes two bytes, so this line is 3 bytes long like the others and the text stays at
    // 12,000 bytes, below the 16,384 of the small block. Its starts, 4 bytes each, need 16,000 and
    // fit as well.
    lines[123] = "\xC3\xA9\n";
    std::string original;
    for (const std::string& line : lines)
        original += line;
    // Matching letters alone leaves the line breaks between the records uncovered, so the records
    // do not follow one another and need full lists: 4,000 ranges of 8 bytes fill more than one
    // block.
    const auto words = patternOf({{kLetters, 1, 0, true}});
    // What one list of all the records gives, the limit as it is: lines that differ in case only
    // in the order the heapsort leaves them.
    const std::string folded = applyTo(*sorting(linePattern(), nullptr, true), original).text;
    // std::string compares its bytes as unsigned values, which for UTF-8 is code point order, so
    // this independent sort gives the order the filter must reach without a case table.
    std::sort(lines.begin(), lines.end());
    std::string sorted, sortedWords;
    for (const std::string& line : lines) {
        sorted += line;
        // The word records do not cover the line breaks, which the sort drops, so the expected
        // text runs the words together.
        sortedWords += line.substr(0, line.size() - 1);
    }

    const BlockSizeMaxScope small(16 * 1024);
    // Matches a line up to its break. As a key it orders the lines just as comparing them whole
    // does, and equal keys belong to identical lines.
    const auto lineText = patternOf({{kBreaks, 1, 0, false}});
    const struct {
        const char* name;
        std::shared_ptr<cTextPattern> records, keys;
        bool ignoreCase;
        const std::string& expected;
    } whole[] = {
        {"lines", linePattern(), nullptr, false, sorted},
        {"lines with a case table", linePattern(), nullptr, true, folded},
        {"lines keyed by their text", linePattern(), lineText, false, sorted},
        {"records with text between them", words, nullptr, false, sortedWords},
    };
    for (const auto& c : whole) {
        SCOPED_TRACE(c.name);
        const Applied got = applyTo(*sorting(c.records, c.keys, c.ignoreCase), original);
        EXPECT_TRUE(got.text == c.expected);
        EXPECT_EQ(got.finish, int32_t(c.expected.size()));
    }

    const struct {
        const char* name;
        std::shared_ptr<cTextPattern> records, keys;
        bool ignoreCase;
    } refused[] = {
        {"records with text between them and a case table", words, nullptr, true},
        {"keyed records with text between them", words, patternOf({{kLetters, 1, 0, true}}), false},
    };
    // The first row is refused in sortRecords, once the records fill several lists and a case
    // table is in use. The second needs its 4,000 keyed records in one list, which holds 1,024.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto filter = sorting(c.records, c.keys, c.ignoreCase);
        auto text = textBlock(original);
        // Apply is called directly, not through applyTo, so that the text and the finish can still
        // be read after the exception.
        int32_t start = 0, finish = int32_t(original.size()), cursor = finish;
        cProgressReporterStub reporter;
        try {
            filter->Apply(*text, start, finish, cursor, reporter);
            ADD_FAILURE() << "sorted in part";
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.ErrorNumber, EFBIG);
            EXPECT_NE(error.Message().find("one list holds at most"), std::string::npos);
        }
        EXPECT_TRUE(textOf(*text) == original);
        EXPECT_EQ(finish, int32_t(original.size()));
    }
}

TEST(SortPatternSettings, CloneAndStoredFormKeepEverySetting) {
    auto filter = sorting(linePattern(), patternOf({{kDigits, 2, 5, true}}), true);
    filter->SetName("Sort");
    const auto clone = std::dynamic_pointer_cast<cQNFSortPattern>(filter->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetRecordPattern(), filter->GetRecordPattern());
    EXPECT_EQ(clone->GetTextPattern(), clone->GetRecordPattern());
    EXPECT_NE(clone->GetKeyPattern(), filter->GetKeyPattern());
    EXPECT_NE(clone->GetSymbolMask(), filter->GetSymbolMask());
    // Changing a part of the clone's pattern shows that the copy reaches down to the parts: the
    // source keeps its minimum of 1.
    clone->GetRecordPattern()->GetPattern()[0]->SetMin(3);
    EXPECT_EQ(filter->GetRecordPattern()->GetPattern()[0]->GetMin(), 1);

    const std::string written = writeFilter(*filter);
    // The filter inherits from the replace filter but writes only the common elements and its own
    // three fields, so no replacement text may appear in the stored form.
    EXPECT_EQ(written.find("replacestring"), std::string::npos);
    const auto back = roundTrip<cQNFSortPattern>(*filter);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetTextPattern(), back->GetRecordPattern());
    ASSERT_EQ(back->GetRecordPattern()->GetPattern().size(), 2u);
    ASSERT_EQ(back->GetKeyPattern()->GetPattern().size(), 1u);
    EXPECT_EQ(back->GetKeyPattern()->GetPattern()[0]->GetMax(), 5);
    // Both "10" keys sort before "99", and the two equal ones come out later first. Comparing
    // whole records would put "a99" first, so this result shows that the key pattern survived.
    EXPECT_EQ(applyTo(*back, "B10\nb10\na99\n").text, "b10\nB10\na99\n");
}

// The stored form has no record pattern, and its key pattern element bears the type of another
// object. Reading must leave the empty patterns from the constructor in place, not null ones, and
// the clone must then leave a text alone.
TEST(SortPatternSettings, AFilterWithoutStoredPatternsKeepsEmptyOnes) {
    const auto filter = readFilter<cQNFSortPattern>(
        "sort pattern filter", "<keypattern type=\"symbol mask\" version=\"2\"/>");
    ASSERT_TRUE(filter);
    ASSERT_TRUE(filter->GetRecordPattern());
    EXPECT_EQ(filter->GetTextPattern(), filter->GetRecordPattern());
    EXPECT_FALSE(filter->GetKeyPattern()->HasPattern());
    const auto clone = filter->Clone();
    EXPECT_EQ(applyTo(*clone, "b\na\n").text, "b\na\n");
}

} // namespace
