/*
 * Checks the UTF-8 character exports against hand-worked cases and a reference stepper. The
 * single-character readers run through one table helper, which also checks what a failed read
 * leaves untouched. The counting tests give the same texts to the plain and the yielding counter,
 * then check where the callbacks come and what a stopped count returns. Stepping by count and
 * conversion to packed characters have cases of their own, and the last test compares both
 * counters with a step-by-step count over random ranges.
 */
#include "RandomUtf8_test.h"
#include "ReferenceUtf8_test.h"
#include "TextFixtures_test.h"
#include "Utf8Step.h"
#include "YieldProbe_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

int32_t size(const std::string& s) {
    return int32_t(s.size());
}

// One read and its expected outputs. When ok is false, start and value are placeholders that are
// not compared; next is compared in either case, since the readers write it on failure too.
struct CharCase {
    const char* text;
    int32_t offset;
    bool ok;
    int32_t start, value, next;
};

using Reader = RmBool (*)(const uint8_t*, int32_t, int32_t, int32_t*, int32_t*, int32_t*);

// The range always ends at the text's size, and the text is built from a C string, so a case
// cannot hold a zero byte. The value -7 marks outputs that a failed read must leave alone.
void expectReads(Reader read, std::initializer_list<CharCase> cases) {
    for (const CharCase& c : cases) {
        const std::string text = c.text;
        int32_t start = -7, value = -7, next = -7;
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.offset << " in " << testing::PrintToString(text));
        EXPECT_EQ(read(bytes(text), c.offset, size(text), &start, &value, &next), c.ok);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(start, c.ok ? c.start : -7);
        EXPECT_EQ(value, c.ok ? c.value : -7);
    }
}

TEST(Utf8Chars, ForwardStepReadsTheCharacterAtTheOffset) {
    // A packed character has its first byte lowest, so C3 A9 reads as 0xA9C3. Offset 2 lands on
    // the continuation byte, and the forward step does not look back, so A9 is a character of its
    // own. The split literals keep the hex escape from taking in the letter A.
    expectReads(utf8_GetNextCharAsLong, {{"a\xC3\xA9", 0, true, 0, 0x61, 1},
                                         {"a\xC3\xA9", 1, true, 1, 0xA9C3, 3},
                                         {"a\xC3\xA9", 2, true, 2, 0xA9, 3},
                                         {"a\xC3\xA9", 3, false, 0, 0, 3},
                                         {"a\xC3\xA9", -1, false, 0, 0, 3},
                                         {"\x80\x80"
                                          "A",
                                          0, true, 0, 0x80, 1},
                                         {"a\xC3", 1, true, 1, 0xC3, 2}});
}

TEST(Utf8Chars, CharAtOffsetLooksBackToTheLeadByte) {
    // Offset 2 moves back to the lead at 1 and the whole sequence is read. In the text of two
    // stray bytes no lead is found, so the read stays at offset 1.
    expectReads(utf8_GetCharAsLong, {{"a\xC3\xA9", 2, true, 1, 0xA9C3, 3},
                                     {"a\xC3\xA9", 0, true, 0, 0x61, 1},
                                     {"\x80\x80"
                                      "A",
                                      1, true, 1, 0x80, 2},
                                     {"a\xC3", 1, true, 1, 0xC3, 2}});
}

TEST(Utf8Chars, PreviousCharIsTheOneEndingAtOffset) {
    // The reader looks up the character holding byte offset - 1: from 3 it takes byte 2, whose
    // lead is at 1. Offset 0 has no byte before it and 4 lies past the end, so both fail with next
    // set to the end.
    expectReads(utf8_GetPrevCharAsLong, {{"a\xC3\xA9", 3, true, 1, 0xA9C3, 3},
                                         {"a\xC3\xA9", 1, true, 0, 0x61, 1},
                                         {"a\xC3\xA9", 0, false, 0, 0, 3},
                                         {"a\xC3\xA9", 4, false, 0, 0, 3},
                                         {"\x80\x80", 2, true, 1, 0x80, 2},
                                         {"a\xC3", 2, true, 1, 0xC3, 2}});
}

TEST(Utf8Chars, NextCharValueGivesCodePointAndLength) {
    const std::string text = "\xF0\x9F\x98\x80";
    int32_t start = 0, length = 0, code = 0, next = 0, value = 0;
    ASSERT_TRUE(utf8_GetNextCharValue(bytes(text), 0, 4, &start, &length, &code, &next));
    EXPECT_EQ(code, 0x1F600);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(next, 4);
    ASSERT_TRUE(utf8_GetNextCharAsLong(bytes(text), 0, 4, &start, &value, &next));
    // The packed form is 0x80989FF0: the fourth byte fills the top eight bits, so a four-byte
    // character is negative as an int32_t.
    EXPECT_LT(value, 0);
    // Cut off by the end, the lead is a character of its own, whose code is the byte.
    ASSERT_TRUE(utf8_GetNextCharValue(bytes(text), 0, 3, &start, &length, &code, &next));
    EXPECT_EQ(code, 0xF0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(next, 1);
}

TEST(Utf8Chars, CountingFollowsTheCharacterStep) {
    struct Case {
        const char* text;
        int32_t count;
    } cases[] = {
        {"", 0},
        {"a\xC3", 2}, // a cut-off sequence is its lead alone
        {"a\xE6\x97", 3},
        {"\x80\x80"
         "A",
         3}, // continuation bytes count one each
        {"\xE2"
         "abcdefghij",
         11}, // a lead without its continuation bytes is one character
        {"abcdefgh\xC3\xA9"
         "ijklmnopq\xF0\x9F\x98\x80",
         19},
    };
    // Only the last text reaches sixteen bytes, so it alone can take the chunk path. Its first
    // chunk holds 15 characters, é being one of them, and the seven bytes left are stepped as 4
    // more, which gives 19.
    for (const Case& c : cases) {
        const std::string text = c.text;
        int32_t count = -1;
        EXPECT_TRUE(utf8_CountCharacters(bytes(text), 0, size(text), &count)) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
        YieldProbe probe;
        count = -1;
        EXPECT_TRUE(utf8_CountCharactersTask(bytes(text), 0, size(text), &count, probe.context(),
                                             YieldProbe::callback));
        EXPECT_EQ(count, c.count) << c.text;
    }
    int32_t count = -1;
    // The count is zeroed before the range is checked, so a refused call overwrites the -1.
    EXPECT_FALSE(utf8_CountCharacters(bytes("ab"), 2, 1, &count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(utf8_CountCharacters(bytes("ab"), -1, 1, &count));
    EXPECT_FALSE(utf8_CountCharacters(nullptr, 0, 1, &count));
}

TEST(Utf8Chars, CountTaskCallsBackEveryYieldMaxCharactersAndStops) {
    // 2.5 × YieldMax characters, the first of them two bytes long.
    const std::string text = "\xC3\xA9" + std::string(24999, 'x');
    YieldProbe probe;
    int32_t count = 0;
    ASSERT_TRUE(utf8_CountCharactersTask(bytes(text), 0, size(text), &count, probe.context(),
                                         YieldProbe::callback));
    EXPECT_EQ(count, 25000);
    // Positions are byte offsets, not character counts: the first 10000 characters take 2 + 9999
    // bytes. The final 5000 characters fill no interval and bring no callback.
    EXPECT_EQ(probe.positions, (std::vector<int32_t>{10001, 20001}));

    YieldProbe stopper;
    stopper.stopAtCall = 1;
    // A stop is not a failure: the call still returns true, with the characters counted up to and
    // including the run that ended at the callback.
    ASSERT_TRUE(utf8_CountCharactersTask(bytes(text), 0, size(text), &count, stopper.context(),
                                         YieldProbe::callback));
    EXPECT_EQ(count, 10000);
    EXPECT_EQ(stopper.calls(), 1);
}

TEST(Utf8Chars, CountToOffsetStepsCharacters) {
    struct Case {
        const char* text;
        int32_t start, end, count;
        bool ok;
        int32_t countAfter, offset;
    } cases[] = {
        {"abc", 0, 3, 3, true, 3, 3},
        {"abc", 0, 3, 5, false, 3, 3},
        {"abc", 0, 3, 0, false, 0, 3},
        {"abc", 3, 3, 1, false, 0, 3},
        {"a\xC3\xA9z", 0, 4, 2, true, 2, 3},
        {"a\xC3\xA9z", 2, 4, 1, true, 1, 3},    // from inside é: é is the first character
        {"a\xC3", 0, 2, 2, true, 2, 2},         // a cut-off lead is one character
        {"\xC3\xA9\xA9z", 0, 4, 3, true, 3, 4}, // a stray continuation byte is one character
        {"\x80\x80z", 0, 3, 1, true, 1, 1},     // also before any lead, as counting has it
        {"\x80\xC3", 0, 2, 1, true, 1, 1},
        {"a\xE2\x82\xAC", 2, 4, 1, true, 1, 4}, // from inside a 3-byte character
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        // The count goes in as the number of steps wanted and comes back as the number taken: 5
        // asked of "abc" returns 3. The offset is written on failure too, as the range's end.
        int32_t count = c.count, offset = -1;
        EXPECT_EQ(utf8_CountToOffset(bytes(text), c.start, c.end, &count, &offset), c.ok)
            << c.text << " " << c.count;
        EXPECT_EQ(count, c.countAfter) << c.text << " " << c.count;
        EXPECT_EQ(offset, c.offset) << c.text << " " << c.count;
    }
}

TEST(Utf8Chars, StringToLongArrayTranslatesAndKeepsACutLead) {
    const std::string text = "a\xC3\xA9z\xC3";
    // Keys and replacements pair up by index, and the keys are packed characters, so é is looked
    // up as 0xA9C3. The export takes no capacity for its output; a text gives at most one entry
    // per byte, so eight entries hold these five bytes.
    int32_t from[] = {0x7A, 0xA9C3}, to[] = {0x5A, 0x65};
    int32_t out[8] = {}, n = -1;
    ASSERT_TRUE(utf8_StringToLongArray(bytes(text), 0, size(text), from, to, 2, out, &n));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(out[0], 0x61);
    EXPECT_EQ(out[1], 0x65);
    EXPECT_EQ(out[2], 0x5A);
    EXPECT_EQ(out[3], 0xC3);
    ASSERT_TRUE(utf8_StringToLongArray(bytes(text), 0, 4, nullptr, nullptr, 0, out, &n));
    EXPECT_EQ(out[1], int32_t(0xA9C3));
    n = -1;
    // An empty range is refused here, though counting accepts one, and the output count is left
    // unwritten.
    EXPECT_FALSE(utf8_StringToLongArray(bytes(text), 2, 2, nullptr, nullptr, 0, out, &n));
    EXPECT_EQ(n, -1);
}

} // namespace

TEST(Utf8Chars, CountingMatchesAStepByStepCountOnRandomText) {
    const YieldEvery every(7);
    std::mt19937 rng(1217);
    for (int round = 0; round < 3000; ++round) {
        const std::string text =
            randomUtf8(rng, std::uniform_int_distribution<size_t>(0, 300)(rng));
        // The end is drawn first so that start never exceeds it. Either bound may fall inside a
        // character, whose bytes within the range then count one each.
        const int32_t end = std::uniform_int_distribution<int32_t>(0, size(text))(rng);
        const int32_t start = std::uniform_int_distribution<int32_t>(0, end)(rng);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ", [" << start << ", " << end << ")");
        int32_t expected = 0;
        std::vector<int32_t> callbacks;
        // A callback is also expected when the last character of the range completes an interval,
        // with the end as its position.
        for (int32_t p = start; p < end;) {
            p += referenceCharLength(bytes(text) + p, end - p);
            if (++expected % YieldMax == 0)
                callbacks.push_back(p < end ? p : end);
        }
        int32_t count = -1;
        ASSERT_TRUE(utf8_CountCharacters(bytes(text), start, end, &count));
        EXPECT_EQ(count, expected);
        YieldProbe probe;
        ASSERT_TRUE(utf8_CountCharactersTask(bytes(text), start, end, &count, probe.context(),
                                             YieldProbe::callback));
        EXPECT_EQ(count, expected);
        EXPECT_EQ(probe.positions, callbacks);
    }
}
