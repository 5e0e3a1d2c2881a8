#include "FollowingRanges.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using runemill::FollowingRanges;
using runemill::TextRange;
using runemill::YieldCounter;

std::vector<int32_t> startsOf(int32_t first, const std::vector<int32_t>& lengths) {
    std::vector<int32_t> starts = {first};
    for (const int32_t length : lengths)
        starts.push_back(starts.back() + length);
    return starts;
}

void expectRanges(const FollowingRanges& ranges, const std::vector<int32_t>& starts) {
    ASSERT_EQ(ranges.count() + 1, int32_t(starts.size()));
    for (int32_t i = 0; i < ranges.count(); ++i) {
        const TextRange range = ranges[i];
        ASSERT_EQ(range.start, starts[size_t(i)]) << i;
        ASSERT_EQ(range.end, starts[size_t(i) + 1]) << i;
        ASSERT_EQ(ranges.start(i), range.start);
        ASSERT_EQ(ranges.length(i), range.end - range.start);
    }
}

// Every range reads back as its start gave it, built over the starts or from lengths: lengths
// about the one byte a length takes (254, 255 and longer kept beside), groups of sixteen that
// hold a long one or none, the largest sum of a group's bytes, counts about a group's end, and
// counts too few for the groups to fit over their starts.
TEST(FollowingRanges, GiveBackEveryRangeOfTheirStarts) {
    std::vector<int32_t> mixed;
    std::mt19937 random(5);
    for (int i = 0; i < 1000; ++i)
        mixed.push_back(random() % 9 == 0 ? int32_t(250 + random() % 20) : int32_t(random() % 9));
    const struct {
        const char* name;
        int32_t first;
        std::vector<int32_t> lengths;
    } cases[] = {
        {"no range", 7, {}},
        {"one range", 3, {5}},
        {"five ranges in memory of their own", 0, {1, 0, 2, 0, 3}},
        {"six ranges over their starts", 11, {1, 0, 2, 0, 3, 4}},
        {"a whole group of the largest short length", 0, std::vector<int32_t>(16, 254)},
        {"a group and one more", 2, std::vector<int32_t>(17, 254)},
        {"lengths of 255 and 256", 1, {254, 255, 256, 1, 255}},
        {"a long range last of its group",
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100000}},
        {"a long range first of a group",
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 70000, 2}},
        {"long ranges near the largest start", 0, {INT32_MAX - 300, 255, 1, 0, 44}},
        {"mixed", 40, mixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> starts = startsOf(c.first, c.lengths);
        std::vector<int32_t> over = starts;
        YieldCounter counter(0, nullptr);
        const int32_t count = int32_t(c.lengths.size());
        expectRanges(FollowingRanges::ofStarts(over.data(), count, counter), starts);
        for (const int32_t workers : {1, 4})
            expectRanges(FollowingRanges::ofLengths(
                             count, c.first, workers,
                             [&](int32_t i) { return c.lengths[size_t(i)]; }, counter),
                         starts);
    }
}

// The places of lines that follow one another, on enough lines for several threads and many
// cycles of their order, some longer than a length's byte: lines in a random order, in an order
// that is one cycle through all, already in order, and in reverse order. Each line is its rank,
// padded to its length.
TEST(FollowingRanges, PlacesOfLinesAreTheirSortedOrderOneAfterTheOther) {
    constexpr int32_t kCount = 300'000;
    std::mt19937 random(9);
    std::vector<int32_t> lengths(kCount);
    for (int32_t& length : lengths)
        length = random() % 50 == 0 ? int32_t(255 + random() % 1000) : int32_t(9 + random() % 12);
    std::vector<int32_t> shuffled(kCount), cycle(kCount), same(kCount), reversed(kCount);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (int32_t p = 0; p < kCount; ++p) {
        cycle[size_t(p)] = (p + 1) % kCount;
        same[size_t(p)] = p;
        reversed[size_t(p)] = kCount - 1 - p;
    }
    for (const std::vector<int32_t>* order : {&shuffled, &cycle, &same, &reversed}) {
        std::vector<int32_t> rank(kCount);
        for (int32_t p = 0; p < kCount; ++p)
            rank[size_t((*order)[size_t(p)])] = p;
        std::string text;
        for (int32_t i = 0; i < kCount; ++i) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%08d", rank[size_t(i)]);
            text += digits;
            text.append(size_t(lengths[size_t(i)] - 9), 'x') += '\n';
        }
        const std::vector<int32_t> starts = startsOf(0, lengths);
        std::vector<int32_t> expected(kCount);
        int32_t place = 0;
        for (const int32_t line : *order) {
            expected[size_t(line)] = place;
            place += lengths[size_t(line)];
        }
        RmHandle block = NewBlock(int32_t(starts.size() * sizeof(int32_t)));
        std::memcpy(LockBlock(block), starts.data(), starts.size() * sizeof(int32_t));
        UnlockBlock(block);
        std::vector<int32_t> places(kCount, -1);
        ASSERT_TRUE(utf8_PlaceFollowingInText(reinterpret_cast<const uint8_t*>(text.data()),
                                              int32_t(text.size()), &block, nullptr, kCount,
                                              nullptr, nullptr, 0, places.data(), 0, nullptr));
        DisposeBlock(block);
        EXPECT_TRUE(places == expected);
    }
}

} // namespace
