#include "filters/pattern/RecordPlacement.h"

#include "core/text/TestYield.h"
#include "core/text/osMemoryBlock.h"
#include "platform/runtime/RuntimeException.h"
#include "runemill_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Range {
    int32_t start, end;
};

// A list of records of recordValues Int32 values, the range at rangeFirst and -7 elsewhere.
std::vector<int32_t> listOf(const std::vector<Range>& ranges, int32_t recordValues,
                            int32_t rangeFirst) {
    std::vector<int32_t> values(ranges.size() * size_t(recordValues), -7);
    for (size_t i = 0; i < ranges.size(); ++i) {
        values[i * size_t(recordValues) + size_t(rangeFirst)] = ranges[i].start;
        values[i * size_t(recordValues) + size_t(rangeFirst) + 1] = ranges[i].end;
    }
    return values;
}

// What placing must give: the text before start, the records in the order given, the text from
// finish on.
std::string expected(const std::string& text, const std::vector<Range>& ranges, int32_t start,
                     int32_t finish) {
    std::string placed = text.substr(0, size_t(start));
    for (const Range& range : ranges)
        placed += text.substr(size_t(range.start), size_t(range.end - range.start));
    return placed + text.substr(size_t(finish));
}

// The records as the search lists them, in text order, and the order that takes them as ranges
// gives them: ranges[p] is the record at place p.
struct ListAndOrder {
    std::vector<Range> list;
    std::vector<int32_t> order;
};

ListAndOrder inTextOrder(const std::vector<Range>& ranges) {
    std::vector<int32_t> byStart(ranges.size());
    for (size_t p = 0; p < ranges.size(); ++p)
        byStart[p] = int32_t(p);
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](int32_t a, int32_t b) { return ranges[a].start < ranges[b].start; });
    ListAndOrder made{{}, std::vector<int32_t>(ranges.size())};
    for (size_t record = 0; record < byStart.size(); ++record) {
        made.list.push_back(ranges[size_t(byStart[record])]);
        made.order[size_t(byStart[record])] = int32_t(record);
    }
    return made;
}

// Lets every placement go.
CountingYield never;

std::string placed(const std::string& text, const std::vector<Range>& ranges, int32_t start,
                   int32_t finish, int32_t recordValues = 2, int32_t rangeFirst = 0) {
    osMemoryBlock block;
    block.PutText(text, 0);
    const ListAndOrder records = inTextOrder(ranges);
    const std::vector<int32_t> values = listOf(records.list, recordValues, rangeFirst);
    Runemill::YieldSteps steps(never);
    std::optional<RecordPlacement::Layout> layout =
        RecordPlacement::Layout::Of(values, recordValues, rangeFirst, start, finish, steps);
    EXPECT_TRUE(layout.has_value());
    if (!layout)
        return {};
    const std::optional<int32_t> total =
        RecordPlacement::PlaceInOrder(block, *layout, records.order, steps);
    EXPECT_TRUE(total.has_value());
    const std::string result = block.GetText(0, 0);
    if (total) {
        EXPECT_EQ(*total, int32_t(result.size() - text.size()) + finish - start);
    }
    // Given as places, the order puts them the same.
    auto places = std::make_unique<int32_t[]>(records.list.size());
    int32_t place = 0;
    for (const int32_t record : records.order) {
        places[size_t(record)] = place;
        place += records.list[size_t(record)].end - records.list[size_t(record)].start;
    }
    osMemoryBlock again;
    again.PutText(text, 0);
    EXPECT_EQ(RecordPlacement::PlaceAt(again, *layout, std::move(places), steps), total);
    EXPECT_EQ(again.GetText(0, 0), result);
    return result;
}

// Records of random lengths (some empty, one now and then longer than the scratch block of the
// smaller texts, and than a length the layout keeps in one byte) with random gaps (now and then
// one that takes more than a byte), cut from a text with a head and a tail outside the range,
// in a random order.
struct Shuffled {
    std::string text;
    std::vector<Range> ranges;
    int32_t start, finish;
};

Shuffled shuffled(uint32_t seed, int records) {
    std::mt19937 random(seed);
    Shuffled made{std::string(size_t(random() % 5), 'h'), {}, 0, 0};
    made.start = int32_t(made.text.size());
    for (int i = 0; i < records; ++i) {
        made.text.append(random() % 23 == 0 ? 150 : random() % 3, '.');
        const int length = random() % 17 == 0 ? 40 + int(random() % 600) : int(random() % 9);
        const int32_t begin = int32_t(made.text.size());
        for (int c = 0; c < length; ++c)
            made.text += char('a' + (i + c) % 26);
        made.ranges.push_back({begin, int32_t(made.text.size())});
    }
    made.text.append(random() % 3, '.');
    made.finish = int32_t(made.text.size());
    made.text.append(random() % 5, 't');
    std::shuffle(made.ranges.begin(), made.ranges.end(), random);
    return made;
}

TEST(RecordPlacement, PutsTheRecordsInTheOrderGivenInsideTheText) {
    for (const int records : {1, 2, 3, 10, 100, 2000})
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            const Shuffled s = shuffled(seed * 131 + uint32_t(records), records);
            SCOPED_TRACE("records " + std::to_string(records) + ", seed " + std::to_string(seed));
            EXPECT_EQ(placed(s.text, s.ranges, s.start, s.finish),
                      expected(s.text, s.ranges, s.start, s.finish));
            // The same records as a keyed list: four values, the range behind the key.
            EXPECT_EQ(placed(s.text, s.ranges, s.start, s.finish, 4, 2),
                      expected(s.text, s.ranges, s.start, s.finish));
        }
}

TEST(RecordPlacement, SmallCases) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Range> ranges;
        int32_t start, finish;
    };
    const Case cases[] = {
        {"reversed lines", "c\nb\na\n", {{4, 6}, {2, 4}, {0, 2}}, 0, 6},
        {"already in order", "a\nb\n", {{0, 2}, {2, 4}}, 0, 4},
        {"one record larger than the rest together",
         "xxxxxxxxxxxxxxxxxxxxy",
         {{20, 21}, {0, 20}},
         0,
         21},
        {"gaps are dropped, the text around stays", "<<a..b..c>>", {{8, 9}, {2, 3}, {5, 6}}, 2, 9},
        {"empty records", "ab", {{1, 1}, {1, 2}, {0, 1}, {0, 0}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placed(c.text, c.ranges, c.start, c.finish),
                  expected(c.text, c.ranges, c.start, c.finish));
    }
}

// A bad list is refused where its layout is made; a bad order where the records would be
// placed. Either way nothing moves.
TEST(RecordPlacement, BadListsAndOrdersMoveNothing) {
    struct Case {
        const char* name;
        std::vector<Range> list;
        std::vector<int32_t> order;
        int32_t start, finish;
        bool laidOut;
    };
    const Case cases[] = {
        {"overlapping", {{0, 3}, {2, 5}}, {1, 0}, 0, 6, false},
        {"out of text order", {{3, 6}, {0, 3}}, {1, 0}, 0, 6, false},
        {"before the range", {{0, 2}, {2, 4}}, {1, 0}, 1, 6, false},
        {"past the range", {{0, 3}, {3, 6}}, {1, 0}, 0, 5, false},
        {"reversed", {{0, 2}, {4, 2}}, {1, 0}, 0, 6, false},
        {"past the text", {{0, 3}, {3, 7}}, {1, 0}, 0, 7, true},
        {"a record named twice", {{0, 3}, {3, 6}}, {0, 0}, 0, 6, true},
        {"an index past the list", {{0, 3}, {3, 6}}, {1, 2}, 0, 6, true},
        {"a negative index", {{0, 3}, {3, 6}}, {-1, 0}, 0, 6, true},
        {"an order shorter than the list", {{0, 3}, {3, 6}}, {1}, 0, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        osMemoryBlock block;
        block.PutText("abcdef", 0);
        const std::vector<int32_t> values = listOf(c.list, 2, 0);
        Runemill::YieldSteps steps(never);
        std::optional<RecordPlacement::Layout> layout =
            RecordPlacement::Layout::Of(values, 2, 0, c.start, c.finish, steps);
        ASSERT_EQ(layout.has_value(), c.laidOut);
        if (layout) {
            EXPECT_FALSE(RecordPlacement::PlaceInOrder(block, *layout, c.order, steps));
        }
        EXPECT_EQ(block.GetText(0, 0), "abcdef");
    }
}

// Records that follow one another, given by their starts, stand as their pairs say; starts that
// go back or leave the range give no layout. Places that would put a record outside the records'
// total move nothing.
TEST(RecordPlacement, StartsAndPlacesOfRecordsThatFollowOneAnother) {
    const struct {
        const char* name;
        std::vector<int32_t> starts;
        int32_t start, finish;
        bool laidOut;
    } layouts[] = {
        {"lines", {0, 2, 5, 6}, 0, 6, true},
        {"a gap before the first and an empty record", {1, 3, 3, 6}, 0, 6, true},
        {"one record", {2, 4}, 0, 6, true},
        {"no starts", {}, 0, 6, false},
        {"going back", {0, 3, 2, 6}, 0, 6, false},
        {"before the range", {0, 3, 6}, 1, 6, false},
        {"past the range", {0, 3, 6}, 0, 5, false},
    };
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.name);
        Runemill::YieldSteps steps(never);
        const std::optional<RecordPlacement::Layout> layout =
            RecordPlacement::Layout::OfStarts(c.starts, c.start, c.finish, steps);
        ASSERT_EQ(layout.has_value(), c.laidOut);
        if (!layout)
            continue;
        std::vector<int32_t> pairs;
        for (size_t i = 0; i + 1 < c.starts.size(); ++i)
            pairs.insert(pairs.end(), {c.starts[i], c.starts[i + 1]});
        const std::optional<RecordPlacement::Layout> ofPairs =
            RecordPlacement::Layout::Of(pairs, 2, 0, c.start, c.finish, steps);
        ASSERT_TRUE(ofPairs);
        ASSERT_EQ(layout->count(), ofPairs->count());
        std::vector<std::pair<int32_t, int32_t>> visited, visitedPairs;
        layout->forEach([&](int32_t gap, int32_t length) { visited.emplace_back(gap, length); });
        ofPairs->forEach(
            [&](int32_t gap, int32_t length) { visitedPairs.emplace_back(gap, length); });
        EXPECT_EQ(visited, visitedPairs);
    }
    const struct {
        const char* name;
        std::vector<int32_t> places;
    } bad[] = {
        {"past the total", {4, 0, 7}},
        {"a record crossing the total", {5, 0, 3}},
        {"a negative place", {-1, 3, 6}},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        osMemoryBlock block;
        block.PutText("ab\ncd\ne", 0);
        Runemill::YieldSteps steps(never);
        const std::vector<int32_t> starts = {0, 3, 6, 7};
        const RecordPlacement::Layout layout =
            *RecordPlacement::Layout::OfStarts(starts, 0, 7, steps);
        auto places = std::make_unique<int32_t[]>(3);
        std::copy(c.places.begin(), c.places.end(), places.get());
        EXPECT_FALSE(RecordPlacement::PlaceAt(block, layout, std::move(places), steps));
        EXPECT_EQ(block.GetText(0, 0), "ab\ncd\ne");
    }
}

// Asked at every step: records where, and at a chosen call answers false or, as a run whose
// thread is ended, throws.
struct EveryStep : iYieldCallback {
    explicit EveryStep(int stopAt, bool throws = false) : StopAt(stopAt), Throws(throws) {}
    bool YieldTime(int32_t position) override {
        Positions.push_back(position);
        if (int(Positions.size()) == StopAt && Throws)
            throw RuntimeException(1, "ended");
        return int(Positions.size()) != StopAt;
    }
    int StopAt;
    bool Throws;
    std::vector<int32_t> Positions;
};

// The placement asks all through its passes, at the offset placed so far; a stop anywhere, before
// the first byte moves, between two runs or inside one, puts the range back byte for byte, gaps
// included, and asks nothing more. So does a question that throws, whose error the steps keep
// for their owner.
TEST(RecordPlacement, AStopAnywherePutsTheTextBackAsItWas) {
    const int32_t saved = YieldMax;
    YieldMax = 1;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const Shuffled s = shuffled(seed * 977, 3000);
        const ListAndOrder records = inTextOrder(s.ranges);
        const std::vector<int32_t> values = listOf(records.list, 2, 0);
        const auto place = [&](EveryStep& asked) {
            osMemoryBlock block;
            block.PutText(s.text, 0);
            Runemill::YieldSteps laying(never);
            const RecordPlacement::Layout layout =
                *RecordPlacement::Layout::Of(values, 2, 0, s.start, s.finish, laying);
            Runemill::YieldSteps steps(asked);
            const std::optional<int32_t> total =
                RecordPlacement::PlaceInOrder(block, layout, records.order, steps);
            EXPECT_EQ(asked.Throws, [&] {
                try {
                    steps.rethrowFailure();
                } catch (const RuntimeException&) {
                    return true;
                }
                return false;
            }());
            return std::make_pair(total.has_value(), block.GetText(0, 0));
        };
        EveryStep whole(-1);
        const auto [done, sorted] = place(whole);
        ASSERT_TRUE(done);
        EXPECT_EQ(sorted, expected(s.text, s.ranges, s.start, s.finish));
        const std::vector<int32_t>& asked = whole.Positions;
        ASSERT_GT(asked.size(), 16u * 2) << "asked all through many runs";
        EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
        EXPECT_EQ(asked.front(), s.start);
        EXPECT_LT(asked.back(), s.finish);
        const int calls = int(asked.size());
        std::vector<int> stops = {1, calls};
        for (int stopAt = 2; stopAt < calls; stopAt += calls / 97)
            stops.push_back(stopAt);
        for (const int stopAt : stops) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", stop at call " +
                         std::to_string(stopAt));
            for (const bool throws : {false, true}) {
                EveryStep stopping(stopAt, throws);
                const auto [stoppedDone, text] = place(stopping);
                EXPECT_FALSE(stoppedDone);
                EXPECT_EQ(stopping.Positions.size(), size_t(stopAt));
                EXPECT_TRUE(text == s.text);
            }
        }
    }
    YieldMax = saved;
}

} // namespace
