// Ill-formed UTF-8 read the one way in every export: a well-formed sequence is one character,
// any other byte one of its own, so no ill-formed byte takes a line break or a well-formed
// character behind it. Texts are written byte by byte in hex.
#include "RandomUtf8_test.h"
#include "ReferenceUtf8_test.h"
#include "TextFixtures_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string hex(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values)
        s += char(v);
    return s;
}

using ComputeExport = decltype(&utf8_ComputeBreaks);
using InsertExport = decltype(&utf8_InsertBreaks);

// The points of a wrap; none and a failure alike give an empty list, told apart by ok.
std::vector<int32_t> wrapPoints(ComputeExport compute, const std::string& text, int32_t start,
                                int32_t end, int32_t n, bool* ok = nullptr) {
    RmHandle block = makeText(text);
    RmHandle list = nullptr;
    int32_t values = 0;
    const bool computed = compute(block, start, end, n, &list, &values, 0, nullptr) != 0;
    if (ok)
        *ok = computed;
    std::vector<int32_t> points;
    if (computed) {
        const auto* pairs = static_cast<const int32_t*>(LockBlock(list));
        for (int32_t i = 0; i + 1 < values; i += 2)
            points.push_back(pairs[i]);
        DisposeBlock(list);
    }
    DisposeBlock(block);
    return points;
}

std::string inserted(InsertExport insert, const std::string& text, int32_t start, int32_t end,
                     int32_t n) {
    RmHandle block = makeText(text);
    int32_t newEnd = 0;
    EXPECT_TRUE(insert(block, start, end, n, bytes("|"), 1, &newEnd, 0, nullptr));
    std::string out(static_cast<const char*>(LockBlock(block)), size_t(GetBlockSize(block)));
    DisposeBlock(block);
    return out;
}

bool betweenCrAndLf(const std::string& text, int32_t at) {
    return at > 0 && at < int32_t(text.size()) && text[size_t(at) - 1] == '\r' &&
           text[size_t(at)] == '\n';
}

} // namespace

TEST(IllFormedText, WrapPointsNeverSplitACharacterOrCrLf) {
    const struct {
        const char* name;
        ComputeExport compute;
        std::string text;
        int32_t start, end, n;
        std::vector<int32_t> points;
    } cases[] = {
        {"a word wrap from inside a character reads it whole", utf8_ComputeSpaceBreaks,
         hex({0xE6, 0x97, 0xA5, 0x61}), 1, 4, 1, {3}},
        {"as the hard wrap does", utf8_ComputeBreaks, hex({0xE6, 0x97, 0xA5, 0x61}), 1, 4, 1,
         {3, 4}},
        {"a hard point that would fall between CR and LF at the range's end is dropped",
         utf8_ComputeBreaks, hex({0x61, 0x62, 0x0D, 0x0A}), 0, 3, 3, {}},
        {"one inside the range goes after the LF", utf8_ComputeBreaks,
         hex({0x61, 0x62, 0x0D, 0x0A, 0x63, 0x64, 0x65}), 0, 7, 3, {4, 7}},
        {"a lead without its continuation byte does not cover the CR", utf8_ComputeSpaceBreaks,
         hex({0xC3, 0x0D, 0x0A, 0x61}), 0, 4, 2, {}},
        {"an ill-formed lead takes neither the LF nor the character after it",
         utf8_ComputeBreaks, hex({0xF8, 0x20, 0x0A, 0xE6, 0x97, 0xA5}), 0, 6, 1, {1, 2, 3, 6}},
        {"an overlong form is three characters", utf8_ComputeBreaks,
         hex({0xE0, 0x80, 0xAF, 0x61}), 0, 4, 2, {2, 4}},
        {"a surrogate is three characters", utf8_ComputeBreaks, hex({0xED, 0xA0, 0x80, 0x61}), 0,
         4, 4, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(wrapPoints(c.compute, c.text, c.start, c.end, c.n, &ok), c.points);
        EXPECT_TRUE(ok);
    }
}

TEST(IllFormedText, InsertedBreaksNeverSplitACharacterOrCrLf) {
    const struct {
        const char* name;
        InsertExport insert;
        std::string text;
        int32_t start, end, n;
        std::string expected;
    } cases[] = {
        {"nothing inside the character", utf8_InsertSpaceBreaks, hex({0xE6, 0x97, 0xA5}), 1, 3, 1,
         hex({0xE6, 0x97, 0xA5})},
        {"nothing between CR and LF", utf8_InsertBreaks, hex({0x61, 0x62, 0x0D, 0x0A}), 0, 3, 3,
         hex({0x61, 0x62, 0x0D, 0x0A})},
        {"an ill-formed lead is one character", utf8_InsertBreaks,
         hex({0xF8, 0x20, 0x0A, 0xE6, 0x97, 0xA5}), 0, 6, 1,
         hex({0xF8, 0x7C, 0x20, 0x7C, 0x0A, 0x7C, 0xE6, 0x97, 0xA5, 0x7C})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inserted(c.insert, c.text, c.start, c.end, c.n), c.expected);
    }
}

TEST(IllFormedText, EveryByteThatBeginsNoSequenceIsOneCharacter) {
    const struct {
        std::string text;
        int32_t count;
    } cases[] = {
        {hex({0xF8, 0x20, 0x0A, 0xE6, 0x97, 0xA5}), 4},
        {hex({0x78, 0xC3, 0x41, 0x79}), 4},
        {hex({0xE0, 0x80, 0xAF}), 3},       // overlong
        {hex({0xED, 0xA0, 0x80}), 3},       // surrogate
        {hex({0xF4, 0x90, 0x80, 0x80}), 4}, // past U+10FFFF
        {hex({0xC0, 0xAF}), 2},
        {hex({0xF5, 0x80}), 2},
        {hex({0xE6, 0x97, 0x0D}), 3},
        {hex({0xE6, 0x97, 0xA5}), 1},
        {hex({0xF0, 0x9F, 0x98, 0x80}), 1},
        {hex({0xF4, 0x8F, 0xBF, 0xBF}), 1}, // U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        int32_t count = -1;
        ASSERT_TRUE(utf8_CountCharacters(bytes(c.text), 0, int32_t(c.text.size()), &count));
        EXPECT_EQ(count, c.count);
        int32_t steps = c.count, offset = -1;
        EXPECT_TRUE(
            utf8_CountToOffset(bytes(c.text), 0, int32_t(c.text.size()), &steps, &offset));
        EXPECT_EQ(offset, int32_t(c.text.size()));
    }
    // The lead of x C3 A y is read alone; the A after it is a character of its own.
    const std::string text = hex({0x78, 0xC3, 0x41, 0x79});
    int32_t start = -1, value = -1, next = -1;
    ASSERT_TRUE(utf8_GetNextCharAsLong(bytes(text), 1, 4, &start, &value, &next));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(value, 0xC3);
    EXPECT_EQ(next, 2);
    // A well-formed beginning cut off by the range's end is still no character to step.
    EXPECT_FALSE(utf8_GetNextCharAsLong(bytes(hex({0xE6, 0x97})), 0, 2, &start, &value, &next));
}

// Random texts full of ill-formed bytes, with ranges that begin and end at a character, never
// between CR and LF: every count
// agrees with utf8_CountToOffset's steps, and no wrap point or selection bound lies inside a
// well-formed character or between CR and LF.
TEST(IllFormedText, CountsAgreeAndNoBoundSplitsACharacterOnRandomText) {
    std::mt19937 rng(20261218);
    const auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(rng);
    };
    const std::vector<std::vector<int32_t>> sets = {
        {' '}, {'\r', '\n'}, {' ', '\r', '\n'}, {0xA9C3, 'a'}, {0xC3, 0xE6, ' '}, {0xA597E6}};
    for (int round = 0; round < 4000; ++round) {
        const std::string text = randomUtf8(rng, size_t(pick(1, 400)));
        const int32_t size = int32_t(text.size());
        const auto boundary = [&](int32_t at) {
            return referenceCharacterStart(bytes(text), at, size) == at && !betweenCrAndLf(text, at);
        };
        int32_t end = pick(1, size);
        while (!boundary(end))
            ++end;
        // A start at a character as the text shows it and as the range shows it, whose end may
        // cut off a sequence before the start that the rest of the text makes ill-formed.
        int32_t start = pick(0, end - 1);
        while (!boundary(start) || referenceCharacterStart(bytes(text), start, end) != start)
            --start;
        SCOPED_TRACE(testing::Message() << "round " << round << ", [" << start << ", " << end
                                        << ") of " << testing::PrintToString(text));

        int32_t count = -1, taskCount = -1;
        ASSERT_TRUE(utf8_CountCharacters(bytes(text), start, end, &count));
        ASSERT_TRUE(utf8_CountCharactersTask(bytes(text), start, end, &taskCount, 0, nullptr));
        EXPECT_EQ(taskCount, count);
        // utf8_CountToOffset steps them one by one; only a character cut off by end stops it.
        int32_t steps = 0;
        for (int32_t p = start; p < end; ++steps) {
            int32_t one = 1, offset = -1;
            if (!utf8_CountToOffset(bytes(text), p, end, &one, &offset)) {
                EXPECT_GT(referenceCharLength(bytes(text) + p, end - p), end - p);
                ++steps;
                break;
            }
            EXPECT_GT(offset, p);
            p = offset;
        }
        EXPECT_EQ(steps, count);

        const int32_t n = pick(1, 12);
        for (const ComputeExport compute : {utf8_ComputeBreaks, utf8_ComputeSpaceBreaks})
            for (const int32_t point : wrapPoints(compute, text, start, end, n)) {
                EXPECT_FALSE(insideWellFormed(bytes(text), point, size)) << point;
                EXPECT_FALSE(betweenCrAndLf(text, point)) << point;
            }

        const std::vector<int32_t>& left = sets[size_t(pick(0, int32_t(sets.size()) - 1))];
        const std::vector<int32_t>& right = sets[size_t(pick(0, int32_t(sets.size()) - 1))];
        int32_t at = pick(start, end);
        while (!boundary(at))
            --at;
        int32_t selStart = at, selEnd = at;
        RmBool found = 0;
        if (utf8_FindBreaks(bytes(text), start, end, left.data(), int32_t(left.size()),
                            RmBool(round % 2), right.data(), int32_t(right.size()),
                            RmBool(round % 3 == 0), &selStart, &selEnd, &found, 0, nullptr)) {
            for (const int32_t bound : {selStart, selEnd}) {
                EXPECT_FALSE(insideWellFormed(bytes(text), bound, size)) << bound;
                EXPECT_FALSE(betweenCrAndLf(text, bound)) << bound;
            }
        }
    }
}
