// Ill-formed UTF-8 read the one way in every export: a sequence well formed within the range
// is one character, any other byte one of its own, so no ill-formed byte takes a line break or
// a well-formed character behind it, and readers, searches, compares, masks, sorts and wraps
// all see the characters that the counts count. Texts are written byte by byte in hex.
#include "RandomUtf8_test.h"
#include "ReferenceUtf8_test.h"
#include "TextFixtures_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes int values so that bytes from 0x80 up can be listed without a cast at each use; each is
// narrowed to one char. They are appended one by one, so a zero byte would be kept as part of the
// text.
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
    // The text goes into a block of its own, and this function disposes of both that block and the
    // list the wrap creates, so callers get a plain vector and own no handle.
    RmHandle block = makeText(text);
    RmHandle list = nullptr;
    int32_t values = 0;
    // The wrap reports failure by a zero result. The list is then neither read nor disposed of,
    // and the caller sees the same empty vector as for a wrap with no points, which is why ok
    // exists.
    const bool computed = compute(block, start, end, n, &list, &values, 0, nullptr) != 0;
    if (ok)
        *ok = computed;
    std::vector<int32_t> points;
    if (computed) {
        const auto* pairs = static_cast<const int32_t*>(LockBlock(list));
        // The list holds two numbers a point and values counts numbers, not pairs. With values at
        // 4, the loop reads pairs[0] and pairs[2] and skips the second number of each pair.
        for (int32_t i = 0; i + 1 < values; i += 2)
            points.push_back(pairs[i]);
        DisposeBlock(list);
    }
    DisposeBlock(block);
    return points;
}

// Runs an insert over a copy of the text and gives back the whole block afterwards, the bytes
// outside the range included, so a case can show that those stayed as they were.
std::string inserted(InsertExport insert, const std::string& text, int32_t start, int32_t end,
                     int32_t n) {
    RmHandle block = makeText(text);
    int32_t newEnd = 0;
    // The break is the single byte 0x7C, which is how it appears in the expected texts. EXPECT is
    // used because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(insert(block, start, end, n, bytes("|"), 1, &newEnd, 0, nullptr));
    // The length comes from the block's size after the insert, not from a terminator, so added
    // breaks are counted. The string is copied out before the block is disposed of.
    std::string out(static_cast<const char*>(LockBlock(block)), size_t(GetBlockSize(block)));
    DisposeBlock(block);
    return out;
}

// The two bound checks come first, so neither index leaves the text, and both ends of the text
// answer false. In "ab\r\n" offset 3 gives true, while 2 and 4 give false.
bool betweenCrAndLf(const std::string& text, int32_t at) {
    return at > 0 && at < int32_t(text.size()) && text[size_t(at) - 1] == '\r' &&
           text[size_t(at)] == '\n';
}

} // namespace

// Runs both wraps over texts where counting bytes, or trusting a lead byte, would put a point in
// the wrong place. Offsets are in bytes from the text's start, while n counts characters.
TEST(IllFormedText, WrapPointsNeverSplitACharacterOrCrLf) {
    const struct {
        const char* name;
        ComputeExport compute;
        std::string text;
        int32_t start, end, n;
        // Offsets where a line ends, in rising order. For "ab\r\ncde" with n at 3, the third
        // character is the CR at 2, so the point would be 3; it moves past the LF to 4, and c, d
        // and e then fill the next line to 7. A hard wrap also lists the range's end when its last
        // line is full, as that 7 shows.
        std::vector<int32_t> points;
    } cases[] = {
        {"a range shorter than the line has no point, from inside a character too",
         utf8_ComputeSpaceBreaks,
         hex({0xE6, 0x97, 0xA5, 0x61, 0x61}),
         2,
         4,
         3,
         {}},
        {"a lead that the range's end cuts off is one character, shorter than the line",
         utf8_ComputeBreaks,
         hex({0xC3, 0xA9}),
         0,
         1,
         5,
         {}},
        {"as the word wrap counts it", utf8_ComputeSpaceBreaks, hex({0xC3, 0xA9}), 0, 1, 5, {}},
        {"a hard wrap of a range shorter than the line",
         utf8_ComputeBreaks,
         hex({0xE6, 0x97, 0xA5, 0x61, 0x61}),
         2,
         4,
         3,
         {}},
        {"a word wrap from inside a character reads it whole",
         utf8_ComputeSpaceBreaks,
         hex({0xE6, 0x97, 0xA5, 0x61}),
         1,
         4,
         1,
         {3}},
        {"as the hard wrap does",
         utf8_ComputeBreaks,
         hex({0xE6, 0x97, 0xA5, 0x61}),
         1,
         4,
         1,
         {3, 4}},
        {"a stray continuation byte is a character of its own",
         utf8_ComputeBreaks,
         hex({0x61, 0x80, 0x62}),
         0,
         3,
         1,
         {1, 2, 3}},
        {"a truncated lead at the text's end is one",
         utf8_ComputeBreaks,
         hex({0x61, 0x62, 0xE6, 0x97}),
         0,
         4,
         2,
         {2, 4}},
        {"a hard point that would fall between CR and LF at the range's end is dropped",
         utf8_ComputeBreaks,
         hex({0x61, 0x62, 0x0D, 0x0A}),
         0,
         3,
         3,
         {}},
        {"one inside the range goes after the LF",
         utf8_ComputeBreaks,
         hex({0x61, 0x62, 0x0D, 0x0A, 0x63, 0x64, 0x65}),
         0,
         7,
         3,
         {4, 7}},
        {"a lead without its continuation byte does not cover the CR",
         utf8_ComputeSpaceBreaks,
         hex({0xC3, 0x0D, 0x0A, 0x61}),
         0,
         4,
         2,
         {}},
        {"an ill-formed lead takes neither the LF nor the character after it",
         utf8_ComputeBreaks,
         hex({0xF8, 0x20, 0x0A, 0xE6, 0x97, 0xA5}),
         0,
         6,
         1,
         {1, 2, 3, 6}},
        {"an overlong form is three characters",
         utf8_ComputeBreaks,
         hex({0xE0, 0x80, 0xAF, 0x61}),
         0,
         4,
         2,
         {2, 4}},
        {"a surrogate is three characters",
         utf8_ComputeBreaks,
         hex({0xED, 0xA0, 0x80, 0x61}),
         0,
         4,
         4,
         {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        // Several cases expect no point, which a failed call would give as well, so ok is tested
        // in the next statement, after this one has filled it.
        EXPECT_EQ(wrapPoints(c.compute, c.text, c.start, c.end, c.n, &ok), c.points);
        EXPECT_TRUE(ok);
    }
}

// The same rules as for the computed points, seen in the text that results. The F8 case uses the
// text and n of its counterpart among the wrap points: breaks at 1, 2, 3 and 6 become a 0x7C after
// F8, after the space, after the LF and after the three-byte character.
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

// Pairs sequences that fail at different bytes with neighbours that are well formed, so the limits
// are tested from both sides: F4 8F BF BF is one character, but F4 90 80 80 is four.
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
        {hex({0x61, 0x80, 0x62}), 3},
        {hex({0xC3, 0xA9, 0xA9}), 2},
        {hex({0xE6, 0x97}), 2}, // cut off by the end
    };
    for (const auto& c : cases) {
        // These cases have no names, so the trace shows the text itself, with the bytes that
        // cannot be printed escaped.
        SCOPED_TRACE(testing::PrintToString(c.text));
        int32_t count = -1;
        ASSERT_TRUE(utf8_CountCharacters(bytes(c.text), 0, int32_t(c.text.size()), &count));
        EXPECT_EQ(count, c.count);
        // Stepping over the expected number of characters from 0 must land exactly on the text's
        // end. If C3 A9 A9 were stepped byte by byte, two steps would stop at 2 instead of 3, so
        // this catches a disagreement that the count by itself would not show.
        int32_t steps = c.count, offset = -1;
        EXPECT_TRUE(
            utf8_CountToOffset(bytes(c.text), 0, int32_t(c.text.size()), &steps, &offset));
        EXPECT_EQ(offset, int32_t(c.text.size()));
    }
}

// Random texts full of ill-formed bytes, with ranges that begin and end at a character, never
// between CR and LF: every count
// agrees with utf8_CountToOffset's steps, and no wrap point or selection bound lies inside a
// well-formed character or between CR and LF.
TEST(IllFormedText, CountsAgreeAndNoBoundSplitsACharacterOnRandomText) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library. Everything below draws from this one generator, so adding or moving a draw changes
    // all the texts and ranges that follow it.
    std::mt19937 rng(20261218);
    // Both ends are included, and low must not exceed high. The calls below therefore need a text
    // of at least one byte and an end of at least 1.
    const auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(rng);
    };
    // The characters are packed with their first byte lowest: 0xA9C3 is the bytes C3 A9 and
    // 0xA597E6 is E6 97 A5. The set with 0xC3 and 0xE6 holds bare lead bytes, which stand for
    // those bytes as ill-formed characters and not for the start of a longer one.
    const std::vector<std::vector<int32_t>> sets = {
        {' '}, {'\r', '\n'}, {' ', '\r', '\n'}, {0xA9C3, 'a'}, {0xC3, 0xE6, ' '}, {0xA597E6}};
    for (int round = 0; round < 4000; ++round) {
        const std::string text = randomUtf8(rng, size_t(pick(1, 400)));
        const int32_t size = int32_t(text.size());
        // An offset passes when it is the start of its own character in the whole text and does
        // not part a CR from its LF. The whole text is the measure here, whatever range is later
        // chosen from it.
        const auto boundary = [&](int32_t at) {
            return referenceCharacterStart(bytes(text), at, size) == at && !betweenCrAndLf(text, at);
        };
        // The end moves forward to a boundary and the start backward, so they cannot cross: the
        // start is drawn from at most end - 1, and the range keeps at least one byte.
        int32_t end = pick(1, size);
        while (!boundary(end))
            ++end;
        // A start at a character as the text shows it and as the range shows it, whose end may
        // cut off a sequence before the start that the rest of the text makes ill-formed.
        int32_t start = pick(0, end - 1);
        while (!boundary(start) || referenceCharacterStart(bytes(text), start, end) != start)
            --start;
        // The range and the escaped text go into the trace, so a failing round can be turned into
        // a fixed case without running the generator again.
        SCOPED_TRACE(testing::Message() << "round " << round << ", [" << start << ", " << end
                                        << ") of " << testing::PrintToString(text));

        // Outputs are preset to -1, which no count or offset can be, so a call that succeeds
        // without writing its result fails the comparison.
        int32_t count = -1, taskCount = -1;
        ASSERT_TRUE(utf8_CountCharacters(bytes(text), start, end, &count));
        ASSERT_TRUE(utf8_CountCharactersTask(bytes(text), start, end, &taskCount, 0, nullptr));
        EXPECT_EQ(taskCount, count);
        // utf8_CountToOffset steps them one by one, and the readers and the array read the
        // same characters.
        std::vector<int32_t> array(size_t(end - start));
        int32_t arrayCount = -1;
        // The export is told no capacity, so the array must be large enough beforehand. It has one
        // slot for each byte of the range, the most that can be needed since a character takes at
        // least one byte.
        ASSERT_TRUE(utf8_StringToLongArray(bytes(text), start, end, nullptr, nullptr, 0,
                                           array.data(), &arrayCount));
        EXPECT_EQ(arrayCount, count);
        int32_t steps = 0;
        // Walks the range a character at a time. p stands at a character's start on each turn,
        // because it takes the end of the one before it, and steps becomes a third count to hold
        // against the other two.
        for (int32_t p = start; p < end; ++steps) {
            int32_t one = 1, offset = -1;
            ASSERT_TRUE(utf8_CountToOffset(bytes(text), p, end, &one, &offset));
            int32_t at = -1, value = -1, next = -1;
            // The reader and the one-character step both start from the same p, so a difference
            // between them shows at the character where it arises and not as a wrong total at the
            // end.
            ASSERT_TRUE(utf8_GetNextCharAsLong(bytes(text), p, end, &at, &value, &next));
            EXPECT_EQ(at, p);
            EXPECT_EQ(next, offset);
            // A wrong array count has already been reported above; this guard keeps the walk from
            // comparing against slots that were not filled or lie past the array.
            if (steps < arrayCount) {
                EXPECT_EQ(value, array[size_t(steps)]);
            }
            p = offset;
        }
        EXPECT_EQ(steps, count);

        // Short lines of up to twelve characters give many points in a text of a few hundred
        // bytes, so more of them come close to an ill-formed byte or a CR LF.
        const int32_t n = pick(1, 12);
        for (const ComputeExport compute : {utf8_ComputeBreaks, utf8_ComputeSpaceBreaks})
            for (const int32_t point : wrapPoints(compute, text, start, end, n)) {
                // The point is judged against the whole text, not the range, so a point at the
                // range's end is checked against the bytes that follow it too.
                EXPECT_FALSE(insideWellFormed(bytes(text), point, size)) << point;
                EXPECT_FALSE(betweenCrAndLf(text, point)) << point;
            }

        const std::vector<int32_t>& left = sets[size_t(pick(0, int32_t(sets.size()) - 1))];
        const std::vector<int32_t>& right = sets[size_t(pick(0, int32_t(sets.size()) - 1))];
        // The walk back cannot pass the range's start, which is itself a boundary, so the
        // selection stays within the range.
        int32_t at = pick(start, end);
        while (!boundary(at))
            --at;
        // The two offsets are both input and output: they go in as an empty selection at a
        // boundary and come back as the bounds that are checked.
        int32_t selStart = at, selEnd = at;
        RmBool found = 0;
        // The remainders by 2 and by 3 bring the two flags through all four combinations within
        // any six rounds in a row. The bounds are looked at when the call succeeds, whatever found
        // says.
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

namespace {

// What a reader returned and wrote. Equality takes in all four fields, so a failed read is
// compared by what it left in the outputs too: before the first character, {false, -1, -1, 4}
// expects no start or value, but the range's end as next.
struct Read {
    bool ok;
    int32_t start, value, next;
    bool operator==(const Read&) const = default;
};

// Lets a failed comparison show the fields. The value is in hex because it holds packed bytes, so
// 0xac82e2 can be read as E2 82 AC backwards. The stream keeps its number base, hence the return
// to decimal before next.
std::ostream& operator<<(std::ostream& out, const Read& r) {
    return out << (r.ok ? "true " : "false ") << r.start << " 0x" << std::hex << r.value << std::dec
               << " " << r.next;
}

using ReadExport = decltype(&utf8_GetNextCharAsLong);

// Works for the three readers that share this signature, so one table can hold their results side
// by side.
Read readWith(ReadExport read, const std::string& text, int32_t offset, int32_t end) {
    Read r{false, -1, -1, -1};
    r.ok = read(bytes(text), offset, end, &r.start, &r.value, &r.next) != 0;
    return r;
}

// A sorted table from (from, to) pairs of packed characters.
struct Table {
    // Parallel arrays: the character from[i] becomes to[i]. The exports take them as two pointers
    // and one count, so both must keep the same length.
    std::vector<int32_t> from, to;
    Table(std::initializer_list<std::pair<int32_t, int32_t>> pairs) {
        for (const auto& [f, t] : pairs) {
            from.push_back(f);
            to.push_back(t);
        }
        // Sorting here lets a case list its pairs in any order, as the surrogate case does with
        // 0xED before 0xA0. Both arrays are handed over, so each target stays with its source.
        utf8_SortMask(from.data(), to.data(), 0, int32_t(from.size()));
    }
    int32_t count() const { return int32_t(from.size()); }
};

// The result of a search. A miss is compared by its bounds as well: the search then gives the
// range it was asked to look in, so a miss in a text of three bytes is {false, 0, 3}.
struct Found {
    bool found;
    int32_t start, end;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << (f.found ? "found " : "none ") << f.start << " " << f.end;
}

} // namespace

// Each reader reads one character per byte that begins no well-formed character: a stray
// continuation byte, a truncated lead, an overlong or surrogate form, a value past U+10FFFF, and
// a lead that the range's end cuts off. The next character starts at the byte after it.
TEST(IllFormedText, ReadersReadOneCharacterPerIllFormedByte) {
    // One offset is put to three readers that treat it differently, most visibly in the last case.
    // At offset 3 of 61 E2 82 AC, the next reader takes the byte AC from there, while the other
    // two go back to 1 and give the packed 0xAC82E2.
    const struct {
        const char* name;
        std::string text;
        // The end comes before the offset here, the reverse of the order readWith takes them in.
        int32_t end, offset;
        Read next, at, previous; // at and before offset
    } cases[] = {
        {"a stray continuation byte",
         hex({0x61, 0x80, 0x62}),
         3,
         1,
         {true, 1, 0x80, 2},
         {true, 1, 0x80, 2},
         {true, 0, 0x61, 1}},
        {"a stray byte after a character",
         hex({0x61, 0xC3, 0xA9, 0xA9, 0x62}),
         5,
         3,
         {true, 3, 0xA9, 4},
         {true, 3, 0xA9, 4},
         {true, 1, 0xA9C3, 3}},
        {"a truncated lead",
         hex({0x61, 0xC3, 0x62}),
         3,
         1,
         {true, 1, 0xC3, 2},
         {true, 1, 0xC3, 2},
         {true, 0, 0x61, 1}},
        {"an overlong form",
         hex({0xE0, 0x80, 0xAF}),
         3,
         1,
         {true, 1, 0x80, 2},
         {true, 1, 0x80, 2},
         {true, 0, 0xE0, 1}},
        {"a surrogate",
         hex({0xED, 0xA0, 0x80}),
         3,
         2,
         {true, 2, 0x80, 3},
         {true, 2, 0x80, 3},
         {true, 1, 0xA0, 2}},
        {"past U+10FFFF",
         hex({0xF4, 0x90, 0x80, 0x80}),
         4,
         0,
         {true, 0, 0xF4, 1},
         {true, 0, 0xF4, 1},
         {false, -1, -1, 4}},
        {"a lead the range's end cuts off",
         hex({0x61, 0xC3, 0xA9}),
         2,
         1,
         {true, 1, 0xC3, 2},
         {true, 1, 0xC3, 2},
         {true, 0, 0x61, 1}},
        {"inside a character: the step reads from the offset, the others the whole character",
         hex({0x61, 0xE2, 0x82, 0xAC}),
         4,
         3,
         {true, 3, 0xAC, 4},
         {true, 1, 0xAC82E2, 4},
         {true, 1, 0xAC82E2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readWith(utf8_GetNextCharAsLong, c.text, c.offset, c.end), c.next);
        EXPECT_EQ(readWith(utf8_GetCharAsLong, c.text, c.offset, c.end), c.at);
        EXPECT_EQ(readWith(utf8_GetPrevCharAsLong, c.text, c.offset, c.end), c.previous);
        int32_t start = -1, length = -1, code = -1, next = -1;
        // A second way to read forward, which must agree with the next column on where the
        // character starts and on how far it reaches.
        ASSERT_TRUE(
            utf8_GetNextCharValue(bytes(c.text), c.offset, c.end, &start, &length, &code, &next));
        EXPECT_EQ(start, c.next.start);
        EXPECT_EQ(next - start, length);
        // The cases here all have a next character of one byte, so the code is compared in each of
        // them; a longer one added later would be checked for its start and length alone.
        if (length == 1) {
            EXPECT_EQ(code, c.next.value); // the byte itself
        }
    }
}

// The packed characters of a text, read by the array export and step by step, are the
// characters the counts count.
TEST(IllFormedText, ArraysAndStepsHoldWhatTheCountsCount) {
    const struct {
        std::string text;
        // Packed with the first byte lowest, in text order. The bytes F0 9F 98 80 give 0x80989FF0,
        // which is too large for a positive int32_t, so the entry is cast and the stored value is
        // negative.
        std::vector<int32_t> characters;
    } cases[] = {
        {hex({0x61, 0x80, 0x62}), {0x61, 0x80, 0x62}},
        {hex({0x61, 0xE0, 0x80, 0x80, 0x62}), {0x61, 0xE0, 0x80, 0x80, 0x62}},
        {hex({0x80, 0x80, 0x41}), {0x80, 0x80, 0x41}},
        {hex({0xC3, 0xA9, 0xA9, 0x7A}), {0xA9C3, 0xA9, 0x7A}},
        {hex({0xED, 0xA0, 0x80, 0x0A}), {0xED, 0xA0, 0x80, 0x0A}},
        {hex({0xC0, 0xAF, 0xF5, 0xF8}), {0xC0, 0xAF, 0xF5, 0xF8}},
        {hex({0xF0, 0x9F, 0x98, 0x0D}), {0xF0, 0x9F, 0x98, 0x0D}},
        {hex({0x61, 0xE6, 0x97}), {0x61, 0xE6, 0x97}},
        {hex({0xF0, 0x9F, 0x98, 0x80}), {int32_t(0x80989FF0u)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const int32_t size = int32_t(c.text.size());
        std::vector<int32_t> array(c.text.size());
        int32_t n = -1;
        ASSERT_TRUE(
            utf8_StringToLongArray(bytes(c.text), 0, size, nullptr, nullptr, 0, array.data(), &n));
        // The array was made with one slot for each byte; cutting it to the number written lets
        // the comparison cover the length as well. C3 A9 A9 7A fills three of its four slots.
        array.resize(size_t(n));
        EXPECT_EQ(array, c.characters);
        std::vector<int32_t> stepped;
        // A next of 0 makes the first read begin at the text's start. After that each read begins
        // where the one before it ended, and the reader's refusal at the text's end stops the
        // loop.
        Read r{true, 0, 0, 0};
        while ((r = readWith(utf8_GetNextCharAsLong, c.text, r.next, size)).ok)
            stepped.push_back(r.value);
        EXPECT_EQ(stepped, c.characters);
        std::vector<int32_t> back;
        // Walks back from the end, taking each character's start as the next offset, until nothing
        // lies before it. Values go in at the front, so the list comes out in text order and can
        // be compared with the same expected characters.
        for (int32_t p = size; (r = readWith(utf8_GetPrevCharAsLong, c.text, p, size)).ok;
             p = r.start)
            back.insert(back.begin(), r.value);
        EXPECT_EQ(back, c.characters);
        int32_t count = -1, taskCount = -1;
        ASSERT_TRUE(utf8_CountCharacters(bytes(c.text), 0, size, &count));
        ASSERT_TRUE(utf8_CountCharactersTask(bytes(c.text), 0, size, &taskCount, 0, nullptr));
        EXPECT_EQ(count, int32_t(c.characters.size()));
        EXPECT_EQ(taskCount, count);
        int32_t steps = count, offset = -1;
        EXPECT_TRUE(utf8_CountToOffset(bytes(c.text), 0, size, &steps, &offset));
        EXPECT_EQ(offset, size);
    }
}

// A search compares character for character: an ill-formed byte parts the characters around
// it, is found as itself, and no match begins inside a well-formed character.
TEST(IllFormedText, SearchesAndComparesSeeEveryIllFormedByte) {
    // Each case goes through five exports that must tell the same story: the forward search, the
    // compare at one place, the list of all matches and the backward search among them share one
    // notion of a character.
    const struct {
        const char* name;
        std::string text;
        std::vector<int32_t> find;
        // One entry for each character of find: 1 takes it literally and 0 makes it a wildcard.
        // With {0, 1} the 3F takes the whole of C3 A9, so the match in C3 A9 62 is 0 to 3 and not
        // 1 to 3.
        std::vector<uint8_t> mask; // empty: every character literal
        Found found;
    } cases[] = {
        {"a stray byte parts the characters around it",
         hex({0x61, 0x80, 0x62}),
         {0x61, 0x62},
         {},
         {false, 0, 3}},
        {"and is found as itself", hex({0x61, 0x80, 0x62}), {0x80, 0x62}, {}, {true, 1, 3}},
        {"a wildcard takes it",
         hex({0x61, 0x80, 0x62}),
         {0x61, 0x3F, 0x62},
         {1, 0, 1},
         {true, 0, 3}},
        {"a wildcard first begins no match inside a character",
         hex({0xC3, 0xA9, 0x62}),
         {0x3F, 0x62},
         {0, 1},
         {true, 0, 3}},
        {"no match begins inside a well-formed character",
         hex({0x61, 0xC3, 0xA9}),
         {0xA9},
         {},
         {false, 0, 3}},
        {"one after it does", hex({0x61, 0xC3, 0xA9, 0xA9}), {0xA9}, {}, {true, 3, 4}},
        {"a truncated lead is found as itself",
         hex({0x61, 0xC3, 0x62}),
         {0xC3, 0x62},
         {},
         {true, 1, 3}},
        {"but not as the lead of a character", hex({0xC3, 0xA9}), {0xC3}, {}, {false, 0, 2}},
        {"an overlong form is three characters",
         hex({0xE0, 0x80, 0xAF, 0x61}),
         {0x80, 0xAF, 0x61},
         {},
         {true, 1, 4}},
        {"a surrogate too", hex({0x78, 0xED, 0xA0, 0x80}), {0xED, 0xA0}, {}, {true, 1, 3}},
        {"a lead cut off by the end is one character",
         hex({0x61, 0xE6, 0x97}),
         {0xE6, 0x97},
         {},
         {true, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t size = int32_t(c.text.size());
        // An empty vector's data() may or may not be null, so the null pointer that means no mask
        // is given explicitly.
        const uint8_t* mask = c.mask.empty() ? nullptr : c.mask.data();
        const int32_t count = int32_t(c.find.size());
        Found f{false, -1, -1};
        f.found = utf8_FindStr(bytes(c.text), 0, size, c.find.data(), count, mask, nullptr, nullptr,
                               0, nullptr, 0, 0, 0, &f.start, &f.end, 0, nullptr) != 0;
        EXPECT_EQ(f, c.found);
        // The compare at the match, or at the text's start, agrees.
        int32_t next = -1;
        // For a miss the compare is made at 0 and must fail there too. For a match it must succeed
        // at the found start, and next must then be the found end.
        EXPECT_EQ(utf8_CompareSubstring(bytes(c.text), c.found.found ? c.found.start : 0, size,
                                        c.find.data(), count, mask, nullptr, nullptr, 0,
                                        &next) != 0,
                  c.found.found);
        if (c.found.found) {
            EXPECT_EQ(next, c.found.end);
        }
        // Every match of the repeated search, and the backward search's last one.
        RmHandle list = nullptr;
        int32_t values = -1, stop = -1;
        ASSERT_TRUE(utf8_FindStrAll(bytes(c.text), 0, size, c.find.data(), count, mask, nullptr,
                                    nullptr, 0, nullptr, 0, 0, 0, &list, &values, &stop, 0,
                                    nullptr));
        const std::vector<int32_t> all = takeValues(list);
        // The list is flat, a start and an end for each match. The first pair must be the forward
        // search's match; when nothing is expected, the condition must come out false, as it does
        // for an empty list.
        EXPECT_EQ(all.size() >= 2 && all[0] == c.found.start && all[1] == c.found.end,
                  c.found.found);
        Found previous{false, -1, -1};
        previous.found =
            utf8_FindStrPrev(bytes(c.text), 0, size, c.find.data(), count, mask, nullptr, nullptr,
                             0, nullptr, 0, 0, 0, &previous.start, &previous.end, 0, nullptr) != 0;
        EXPECT_EQ(previous.found, c.found.found);
        if (all.size() >= 2) {
            // The last pair begins two values before the list's end, and that is the match a
            // backward search over the same range meets first.
            EXPECT_EQ(previous.start, all[all.size() - 2]);
        }
    }
}

// An ill-formed byte is never translated: a table entry for a lone lead or continuation byte
// changes neither a search nor a mask, and masks copy such bytes as they stand.
TEST(IllFormedText, TablesNeverTranslateAnIllFormedByte) {
    // The tables hold entries for the very bytes that must not change, often beside one for a
    // character that must. With 80 41 and the entries 80 to 65 and 41 to 61, the result is 80 61:
    // the table was applied, but not to the stray byte.
    const struct {
        const char* name;
        std::string text;
        Table table;
        std::string masked;
    } cases[] = {
        {"an ill-formed lead", hex({0xC3, 0x41}), {{0xC3, 0x65}}, hex({0xC3, 0x41})},
        {"a stray continuation byte",
         hex({0x80, 0x41}),
         {{0x80, 0x65}, {0x41, 0x61}},
         hex({0x80, 0x61})},
        {"a stray byte after a translated character",
         hex({0xC3, 0xA9, 0xA9}),
         {{0xA9C3, 0x45}},
         hex({0x45, 0xA9})},
        {"a truncated lead at the text's end",
         hex({0x61, 0xC3}),
         {{0x61, 0x62}, {0xC3, 0x41}},
         hex({0x62, 0xC3})},
        {"an overlong form",
         hex({0xE0, 0x80, 0xAF, 0x61}),
         {{0x61, 0x41}, {0xE0, 0x7A}},
         hex({0xE0, 0x80, 0xAF, 0x41})},
        {"a surrogate",
         hex({0xED, 0xA0, 0x80}),
         {{0xED, 0x7A}, {0xA0, 0x7A}},
         hex({0xED, 0xA0, 0x80})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t size = int32_t(c.text.size());
        RmHandle text = makeText(c.text);
        RmHandle out = nullptr;
        int32_t reserved = 0;
        ASSERT_TRUE(utf8_MaskString(text, 0, size, c.table.from.data(), c.table.to.data(),
                                    c.table.count(), &out, &reserved, 0, nullptr));
        EXPECT_EQ(blockText(out), c.masked);
        DisposeBlock(out);
        // One selection over the whole text, so the result must equal that of the plain mask. The
        // 2 passed with it counts numbers, not ranges.
        const std::vector<int32_t> list = {0, size};
        ASSERT_TRUE(utf8_MaskStringSelection(text, list.data(), 2, c.table.from.data(),
                                             c.table.to.data(), c.table.count(), &out, 0, nullptr));
        EXPECT_EQ(blockText(out), c.masked);
        DisposeBlock(out);
        int32_t done = -1;
        // Masking in place cannot change the length, so the case that turns C3 A9 A9 into 45 A9 is
        // left out here. This call comes after the other two masks because it overwrites the block
        // they read from.
        if (c.masked.size() == c.text.size()) {
            ASSERT_TRUE(utf8_MaskStringInPlace(text, 0, size, c.table.from.data(),
                                               c.table.to.data(), c.table.count(), &done, 0,
                                               nullptr));
            EXPECT_EQ(blockText(text), c.masked);
        }
        DisposeBlock(text);
        // Through the same table a search reads the bytes as they stand.
        std::vector<int32_t> translated(c.masked.size());
        int32_t n = 0;
        // The array has one slot for each byte of the masked text, which is enough because each
        // translated character takes at least one byte there. From here on the text is read from
        // the case, not from the block, which may have been masked.
        ASSERT_TRUE(utf8_StringToLongArray(bytes(c.text), 0, size, c.table.from.data(),
                                           c.table.to.data(), c.table.count(), translated.data(),
                                           &n));
        translated.resize(size_t(n));
        EXPECT_EQ(translated, packedChars(c.masked));
        Found f{false, -1, -1};
        // The pattern is already translated and the text is not, so 80 61 matches 80 41 just when
        // the search turns 41 into 61 and leaves 80 alone.
        f.found = utf8_FindStr(bytes(c.text), 0, size, translated.data(), n, nullptr,
                               c.table.from.data(), c.table.to.data(), c.table.count(), nullptr, 0,
                               0, 0, &f.start, &f.end, 0, nullptr) != 0;
        // The bounds are bytes of the text as it stands, not of its masked form: for C3 A9 A9 the
        // match ends at 3, although the pattern has two characters.
        EXPECT_EQ(f, (Found{true, 0, size}));
    }
}

// Sorts compare the characters the readers read: an ill-formed byte by its own value.
TEST(IllFormedText, SortsCompareEveryIllFormedByte) {
    const struct {
        const char* name;
        std::string a, b;
        // In the first case 0x80 stands against 0x63, so a is greater. Had the stray byte been
        // passed over, 62 would have stood against 63 and the sign would have been the opposite.
        int sign; // of the comparison of a with b
    } cases[] = {
        {"a stray byte is compared, not passed over", hex({0x61, 0x80, 0x62}), hex({0x61, 0x63}),
         1},
        {"a stray byte against the character it follows", hex({0xC3, 0xA9, 0xA9}),
         hex({0xC3, 0xA9}), 1},
        {"a truncated lead against a well-formed character", hex({0xC3, 0x41}), hex({0xC3, 0xA9}),
         -1},
        {"an overlong form is its lead and two strays", hex({0xE0, 0x80, 0xAF}), hex({0xE0, 0x80}),
         1},
        {"equal ill-formed bytes", hex({0xED, 0xA0, 0x80}), hex({0xED, 0xA0, 0x80}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides lie in one text, one directly after the other, because the compare and the
        // sort take ranges of a single text. The first range is followed by bytes that are not its
        // own, so the compare has to stop at the range's end.
        const std::string text = c.a + c.b;
        const int32_t a[] = {0, int32_t(c.a.size())};
        const int32_t b[] = {int32_t(c.a.size()), int32_t(text.size())};
        const int32_t compared = CompareSelections(a, b, bytes(text), nullptr, nullptr, 0);
        // Brings the result down to -1, 0 or 1, so the test depends on its sign and not on its
        // size.
        EXPECT_EQ((compared > 0) - (compared < 0), c.sign);
        // A sort of the two ranges puts them in that order.
        int32_t records[] = {b[0], b[1], a[0], a[1]};
        ASSERT_TRUE(utf8_SortSelectionsInText(bytes(text), int32_t(text.size()), records,
                                              int32_t(sizeof(records)), nullptr, nullptr, 0, 0,
                                              nullptr));
        // Equal ranges may come out in either order, so nothing is asked of them here. Otherwise
        // the first start is enough to tell the ranges apart: a begins at 0 and b after at least
        // one byte.
        if (c.sign != 0) {
            EXPECT_EQ(records[0], c.sign < 0 ? a[0] : b[0]);
        }
    }
}

// A repeated search that can match empty moves over CR LF as one: no match begins or ends
// between the CR and its LF, and a replacement never splits the pair.
TEST(IllFormedText, EmptyMatchesStepOverCrLfAsOne) {
    struct Case {
        const char* name;
        std::string text;
        std::string characters;
        // How often the characters may repeat. A pattern of 0 to 0 matches empty wherever a match
        // may begin, so its matches show exactly which offsets the search stops at.
        int32_t minimum, maximum;
        // Flat pairs of start and end. In "a\r\nb" the empty matches lie at 0, 1 and 3: offset 2
        // would part the CR LF, and 4, the text's end, gets none. A match that takes a character
        // may still begin at the LF, as {2, 3} shows.
        std::vector<int32_t> matches;
        std::string replaced; // every match replaced with "-"
    } cases[] = {
        {"an always empty pattern", "a\r\nb", "x", 0, 0, {0, 0, 1, 1, 3, 3}, "-a-\r\n-b"},
        {"CR LF pairs in a row", "\r\n\r\n", "x", 0, 0, {0, 0, 2, 2}, "-\r\n-\r\n"},
        {"a lone CR is one character", "a\rb", "x", 0, 0, {0, 0, 1, 1, 2, 2}, "-a-\r-b"},
        {"after an empty match at the CR no match begins at its LF",
         "a\r\nb",
         "\n",
         0,
         0,
         {0, 0, 1, 1, 3, 3},
         "-a-\r\n-b"},
        {"no empty match after a match that ends at the CR",
         "a\r\nb",
         "\r",
         0,
         1,
         {0, 0, 1, 2, 3, 3},
         "-a-\n-b"},
        {"a pattern that takes the LF itself still finds it",
         "a\r\nb",
         "\n",
         1,
         1,
         {2, 3},
         "a\r-b"},
        {"after an ill-formed byte",
         hex({0x80, 0x0D, 0x0A}),
         "x",
         0,
         0,
         {0, 0, 1, 1},
         hex({0x2D, 0x80, 0x2D, 0x0D, 0x0A})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPattern pattern;
        pattern.part(c.characters, c.minimum, c.maximum);
        const int32_t size = int32_t(c.text.size());
        RmHandle list = nullptr;
        int32_t values = -1, stop = -1, count = -1;
        ASSERT_TRUE(utf8_FindPatternAll(bytes(c.text), 0, size, pattern.parts(), pattern.count(),
                                        &list, &values, &stop, 0, nullptr));
        EXPECT_EQ(takeValues(list), c.matches);
        ASSERT_TRUE(utf8_CountPatternAll(bytes(c.text), 0, size, pattern.parts(), pattern.count(),
                                         &count, &stop, 0, nullptr));
        // The count is of matches, while the list holds two numbers for each.
        EXPECT_EQ(count, int32_t(c.matches.size() / 2));
        RmHandle text = makeText(c.text);
        int32_t end = size, newEnd = -1;
        // The replacement works on a block of its own, so the text used for the searches stays as
        // it was. The handle and the end are passed by address, and the result is read back
        // through that handle. The string holding "-" lives until the call returns.
        ASSERT_TRUE(utf8_ReplacePatternAll(&text, 0, &end, pattern.parts(), pattern.count(),
                                           bytes(std::string("-")), 1, nullptr, &newEnd, 0,
                                           nullptr));
        EXPECT_EQ(blockText(text), c.replaced);
        DisposeBlock(text);
    }
}

// A long text is searched in shares on several threads; each share steps over CR LF as the
// single loop does, so the list is the same: an empty match before each line's character and
// before its CR, none between CR and LF.
TEST(IllFormedText, EmptyMatchesStepOverCrLfInEveryShareOfALongText) {
    // Three bytes a line make 7.8 million bytes, which fits the int32_t offsets.
    constexpr int32_t kLines = 2'600'000;
    std::string text;
    text.reserve(size_t(kLines) * 3);
    for (int32_t i = 0; i < kLines; ++i)
        text += "a\r\n";
    TestPattern pattern;
    pattern.part("x", 0, 0);
    RmHandle list = nullptr;
    int32_t values = -1, stop = -1;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, int32_t(text.size()), pattern.parts(),
                                    pattern.count(), &list, &values, &stop, 0, nullptr));
    const std::vector<int32_t> found = takeValues(list);
    // Two empty matches a line make four numbers. The check is fatal because the loop below
    // indexes the list by line and would run past the end of a shorter one.
    ASSERT_EQ(found.size(), size_t(kLines) * 4);
    // Ends the loop at the first line that is wrong, so an error that shifts everything after it
    // is reported once and not for millions of lines.
    bool inStep = true;
    for (int32_t line = 0; line < kLines && inStep; ++line) {
        const size_t at = size_t(line) * 4;
        inStep = found[at] == 3 * line && found[at + 1] == 3 * line &&
                 found[at + 2] == 3 * line + 1 && found[at + 3] == 3 * line + 1;
        EXPECT_TRUE(inStep) << "line " << line;
    }
}
