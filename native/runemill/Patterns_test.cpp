#include "LimitScopes_test.h"
#include "RandomUtf8_test.h"
#include "TextFixtures_test.h"
#include "YieldProbe_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct PartCase {
    std::string text;
    std::string table;
    int32_t minimum, maximum;
    bool match;
    bool ok;
    int32_t next; // -1: next must stay untouched
};

TEST(Patterns, OnePartTakesGreedilyUpToItsMaximum) {
    const PartCase cases[] = {
        {"123a", kDigits, 1, 0, true, true, 3},
        {"123a", kDigits, 1, 2, true, true, 2},
        {"123", kDigits, 1, 0, true, true, 3}, // stops at the end after a member
        {"12a", kDigits, 1, 0, true, true, 2}, // ends before the first non-member
        {"ab c", " ", 1, 0, false, true, 2},   // complement: everything up to a space
        {"1a", kDigits, 2, 0, true, false, 1}, // too few
        {"a", kDigits, 0, 0, true, true, 0},   // minimum 0 matches nothing
        {"\xC3\xA9\xC3\xA9x", "\xC3\xA9", 1, 0, true, true, 4},
        {"\xF0\x9F\x98\x80z",
         "\xF0\x9F\x98\x80"
         "z",
         2, 0, true, true, 5},
        {"1\xC3", kDigits, 1, 0, true, true, 1}, // a truncated lead is a character of its own
        {"1\x80"
         "2",
         kDigits, 1, 0, true, true, 1}, // and so is a stray continuation byte
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        TestPattern p;
        p.part(c.table, c.minimum, c.maximum, c.match);
        int32_t next = -1;
        EXPECT_EQ(
            utf8_CompareRangePart(&p.record(0), bytes(c.text), 0, int32_t(c.text.size()), &next),
            c.ok);
        EXPECT_EQ(next, c.next);
    }
}

TEST(Patterns, WholePatternNeverBacktracks) {
    const std::string text = "100";
    TestPattern p;
    p.part(kDigits, 1, 0).part("0", 1, 0);
    int32_t next = -1;
    // The digits take all three characters and leave nothing for the second part.
    EXPECT_FALSE(utf8_CompareRangePattern(bytes(text), 0, 3, p.parts(), p.count(), &next));
    EXPECT_EQ(next, 1);
    int32_t s = -1, e = -1, at = -1;
    EXPECT_FALSE(
        utf8_FindPattern(bytes(text), 0, 3, p.parts(), p.count(), &s, &e, &at, 0, nullptr));

    TestPattern word;
    word.part(kLetters, 1, 0).part(kDigits, 1, 3);
    EXPECT_TRUE(utf8_CompareRangePattern(bytes(std::string("ab12345")), 0, 7, word.parts(),
                                         word.count(), &next));
    EXPECT_EQ(next, 5);
    EXPECT_TRUE(utf8_CompareRangePattern(bytes(text), 1, 3, nullptr, 0, &next));
    EXPECT_EQ(next, 1);
    // At the end of the text nothing is read, not even to step past a failure.
    const std::vector<uint8_t> exact = {'1', '2'};
    EXPECT_FALSE(utf8_CompareRangePattern(exact.data(), 2, 2, p.parts(), p.count(), &next));
    EXPECT_EQ(next, 2);
}

struct SearchCase {
    std::string text;
    bool found;
    int32_t start, end;
};

TEST(Patterns, ForwardAndBackwardSearch) {
    TestPattern as;
    as.part("a", 1, 0); // a single-character first part: the search skips to its byte
    TestPattern number;
    number.part(kDigits, 1, 0).part("x", 0, 1);
    struct Case {
        const TestPattern& pattern;
        SearchCase forward, backward;
    } cases[] = {
        {as, {"baaab", true, 1, 4}, {"baaab", true, 3, 4}},
        {as, {"bbb", false, 0, 0}, {"bbb", false, 0, 0}},
        {number, {"ab12x3", true, 2, 5}, {"ab12x3", true, 5, 6}},
        {number,
         {"\xC3\xA9"
          "7",
          true, 2, 3},
         {"\xC3\xA9"
          "7",
          true, 2, 3}},
    };
    for (const Case& c : cases) {
        for (bool backward : {false, true}) {
            const SearchCase& sc = backward ? c.backward : c.forward;
            SCOPED_TRACE(testing::Message() << sc.text << (backward ? " backward" : ""));
            const auto find = backward ? utf8_FindPatternPrev : utf8_FindPattern;
            int32_t s = -1, e = -1, at = -1;
            const int32_t end = int32_t(sc.text.size());
            ASSERT_EQ(find(bytes(sc.text), 0, end, c.pattern.parts(), c.pattern.count(), &s, &e,
                           &at, 0, nullptr),
                      sc.found);
            if (!sc.found) {
                EXPECT_EQ(at, backward ? 0 : end);
                continue;
            }
            EXPECT_EQ(s, sc.start);
            EXPECT_EQ(e, sc.end);
            EXPECT_EQ(at, backward ? sc.start : sc.end);
        }
    }
}

TEST(Patterns, RepeatedSearchesMoveOnAfterEmptyMatches) {
    TestPattern digits;
    digits.part(kDigits, 0, 0); // matches everywhere, often nothing
    const std::string text = "a12b";
    RmHandle list = nullptr;
    int32_t values = -1, stop = -1, count = -1;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, 4, digits.parts(), digits.count(), &list,
                                    &values, &stop, 0, nullptr));
    EXPECT_EQ(values, 6);
    EXPECT_EQ(stop, 4);
    EXPECT_EQ(takeValues(list), (std::vector<int32_t>{0, 0, 1, 3, 3, 3}));
    ASSERT_TRUE(utf8_CountPatternAll(bytes(text), 0, 4, digits.parts(), digits.count(), &count,
                                     &stop, 0, nullptr));
    EXPECT_EQ(count, 3);

    TestPattern letters;
    letters.part(kLetters, 1, 0);
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 1, 3, letters.parts(), letters.count(), &list,
                                    &values, &stop, 0, nullptr));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(values, 0);
    EXPECT_EQ(stop, 3);
}

TEST(Patterns, KeySelectionsTakeTheFirstKeyOfEachRecord) {
    TestPattern line;
    line.part("\n", 1, 0, false).part("\n", 0, 1);
    TestPattern key;
    key.part(kDigits, 1, 0);
    const std::string text = "abc\nx12y34\n\nz5";
    RmHandle list = nullptr;
    int32_t values = -1, stop = -1;
    ASSERT_TRUE(utf8_FindKeyPatternAll(bytes(text), 0, int32_t(text.size()), line.parts(),
                                       line.count(), key.parts(), key.count(), &list, &values,
                                       &stop, 0, nullptr));
    EXPECT_EQ(values, 8);
    EXPECT_EQ(stop, int32_t(text.size()));
    EXPECT_EQ(takeValues(list), (std::vector<int32_t>{5, 7, 4, 11, 13, 14, 12, 14}));
}

// The matches of [0, end) found one search after another through the single-search export.
std::vector<int32_t> matchesOneByOne(const std::string& text, int32_t end,
                                     const TestPattern& pattern) {
    std::vector<int32_t> matches;
    int32_t s = 0, e = 0;
    for (int32_t p = 0; utf8_FindPattern(bytes(text), p, end, pattern.parts(), pattern.count(), &s,
                                         &e, &p, 0, nullptr);)
        matches.insert(matches.end(), {s, e});
    return matches;
}

// Long ranges are searched in shares on several threads; the matches must be those of one
// search after another: dense lines over ill-formed UTF-8, a run of letters longer than a
// share, thirty letters at a time, which a share begins out of step with, and keys inside
// the lines. A stop that falls after the first megabyte leaves the matches before it.
TEST(Patterns, LongRangesFindWhatOneSearchAfterAnotherFinds) {
    std::mt19937 rng(11);
    const std::string text =
        randomUtf8(rng, 1'200'000) + std::string(4'600'000, 'x') + randomUtf8(rng, 1'200'000);
    const auto end = int32_t(text.size());
    TestPattern line;
    line.part("\n", 1, 0, false).part("\n", 1, 1);
    TestPattern run;
    run.part(kLetters, 1, 0);
    TestPattern thirty;
    thirty.part(kLetters, 30, 30);
    for (const TestPattern* pattern : {&line, &run, &thirty}) {
        RmHandle list = nullptr;
        int32_t values = 0, stop = 0;
        ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, pattern->parts(), pattern->count(),
                                        &list, &values, &stop, 0, nullptr));
        EXPECT_EQ(stop, end);
        EXPECT_TRUE(takeValues(list) == matchesOneByOne(text, end, *pattern));
    }

    const std::vector<int32_t> lines = matchesOneByOne(text, end, line);
    TestPattern key;
    key.part(kLetters, 3, 3);
    std::vector<int32_t> expected;
    for (size_t i = 0; i < lines.size(); i += 2) {
        int32_t s = 0, e = 0, at = 0;
        if (utf8_FindPattern(bytes(text), lines[i], lines[i + 1], key.parts(), key.count(), &s, &e,
                             &at, 0, nullptr))
            expected.insert(expected.end(), {s, e, lines[i], lines[i + 1]});
    }
    RmHandle list = nullptr;
    int32_t values = 0, stop = 0;
    ASSERT_TRUE(utf8_FindKeyPatternAll(bytes(text), 0, end, line.parts(), line.count(), key.parts(),
                                       key.count(), &list, &values, &stop, 0, nullptr));
    EXPECT_TRUE(takeValues(list) == expected);

    const YieldEvery often(1000);
    YieldProbe calls;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, line.parts(), line.count(), &list, &values,
                                    &stop, calls.context(), YieldProbe::callback));
    takeValues(list);
    YieldProbe stopper;
    stopper.stopAtCall =
        int(std::upper_bound(calls.positions.begin(), calls.positions.end(), 1 << 20) -
            calls.positions.begin()) +
        1;
    ASSERT_LE(stopper.stopAtCall, calls.calls());
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, line.parts(), line.count(), &list, &values,
                                    &stop, stopper.context(), YieldProbe::callback));
    EXPECT_LT(stop, end);
    std::vector<int32_t> found;
    for (size_t i = 0; i < lines.size() && lines[i] < stop; i += 2)
        found.insert(found.end(), {lines[i], lines[i + 1]});
    EXPECT_TRUE(takeValues(list) == found);
}

// A search shared among threads calls back all through the range, wherever the calling thread
// works, never more than a few shares apart; a stop while the other threads search ends it with
// the matches before it.
TEST(Patterns, LongSearchesOnSeveralThreadsCallBackAllThrough) {
    std::string text;
    for (uint32_t n = 7; text.size() < 12'000'000; n = n * 1103515245u + 12345u)
        text += std::to_string(n % 1000000u) + '\n';
    const auto end = int32_t(text.size());
    TestPattern line;
    line.part("\n", 1, 0, false).part("\n", 1, 1);
    const YieldEvery often(1000);
    YieldProbe calls;
    RmHandle list = nullptr;
    int32_t values = 0, stop = 0;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, line.parts(), line.count(), &list, &values,
                                    &stop, calls.context(), YieldProbe::callback));
    const std::vector<int32_t> all = takeValues(list);
    std::vector<int32_t> positions = calls.positions;
    positions.insert(positions.end(), {0, end});
    std::sort(positions.begin(), positions.end());
    int32_t widest = 0;
    for (size_t i = 1; i < positions.size(); ++i)
        widest = std::max(widest, positions[i] - positions[i - 1]);
    EXPECT_LE(widest, 2 << 20);
    // The calls up to the end of the calling thread's first share come in the same order in every
    // run: a stop among them falls while the other threads search theirs.
    YieldProbe stopper;
    stopper.stopAtCall = int(std::find_if(calls.positions.begin(), calls.positions.end(),
                                          [](int32_t position) { return position > 3 << 19; }) -
                             calls.positions.begin()) +
                         1;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, line.parts(), line.count(), &list, &values,
                                    &stop, stopper.context(), YieldProbe::callback));
    EXPECT_EQ(stopper.calls(), stopper.stopAtCall);
    EXPECT_LT(stop, end);
    const std::vector<int32_t> found = takeValues(list);
    ASSERT_LE(found.size(), all.size());
    EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin()));
    EXPECT_TRUE(found.empty() || found.back() <= stop);
}

// A list that fills holds exactly the first matches of a single loop and stops at the first it
// could not take, also when it fills while the shares of other threads are joined: 8 MiB
// blocks hold 1,048,576 matches, and the text has 2,500,000 of them, 349,526 before the shares.
TEST(Patterns, AFullListEndsAtTheFirstMatchItCouldNotTake) {
    std::string text;
    for (int i = 0; text.size() < 7'500'000; ++i)
        text += {char('a' + i % 26), char('a' + i / 26 % 26), '\n'};
    const auto end = int32_t(text.size());
    TestPattern run;
    run.part(kLetters, 1, 0);
    const BlockSizeMaxScope small(8 << 20);
    RmHandle list = nullptr;
    int32_t values = 0, stop = 0;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, run.parts(), run.count(), &list, &values,
                                    &stop, 0, nullptr));
    const std::vector<int32_t> found = takeValues(list);
    ASSERT_EQ(found.size(), size_t(2'097'152));
    // Line k's two letters, at 3k and 3k + 1, are the k-th match.
    size_t wrong = 0;
    for (size_t i = 0; i < found.size(); i += 2)
        wrong += found[i] != int32_t(3 * i / 2) || found[i + 1] != int32_t(3 * i / 2 + 2);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(stop, int32_t(3 * found.size() / 2));
}

// The starts of matches that follow one another are those of the pairs, with the end of the last,
// also across the shares of other threads; the first match that does not begin where the one
// before ended ends the search there, and a full list keeps a value for the end.
TEST(Patterns, StartsOfMatchesThatFollowOneAnother) {
    std::string lines;
    for (uint32_t n = 7; lines.size() < 6'000'000; n = n * 1103515245u + 12345u)
        lines += std::to_string(n % 1000000u) + '\n';
    std::string letters(4'000'000, 'q');
    letters[3'000'017] = '7';
    const std::string digits = "123\n456\n";
    std::string shortLines;
    for (int i = 0; shortLines.size() < 1'800'000; ++i)
        shortLines += {char('a' + i % 26), char('a' + i / 26 % 26), '\n'};
    TestPattern line;
    line.part("\n", 1, 0, false).part("\n", 1, 1);
    TestPattern thirty;
    thirty.part(kLetters, 30, 30);
    const struct {
        const char* name;
        const std::string& text;
        const TestPattern& pattern;
        int32_t blockLimit; // 0: the library's own
        RmBool follow;
        int32_t matches; // -1: all of them
    } cases[] = {
        {"lines on several threads", lines, line, 0, 1, -1},
        {"a gap after the shares", letters, thirty, 0, 0, 3'000'017 / 30},
        {"no match", digits, thirty, 0, 1, 0},
        {"a full list", shortLines, line, 2 << 20, 1, (2 << 20) / 4 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& text = c.text;
        const auto end = int32_t(text.size());
        const BlockSizeMaxScope limit(c.blockLimit > 0 ? c.blockLimit : BlockSizeMax);
        const std::vector<int32_t> pairs = matchesOneByOne(text, end, c.pattern);
        const int32_t matches = c.matches < 0 ? int32_t(pairs.size() / 2) : c.matches;
        std::vector<int32_t> expected;
        for (int32_t i = 0; i < matches; ++i)
            expected.push_back(pairs[size_t(i) * 2]);
        if (matches > 0)
            expected.push_back(pairs[size_t(matches) * 2 - 1]);
        RmHandle list = nullptr;
        int32_t count = -1, stop = 0;
        RmBool follow = 2;
        ASSERT_TRUE(utf8_FindPatternStarts(bytes(text), 0, end, c.pattern.parts(),
                                           c.pattern.count(), &list, &count, &follow, &stop, 0,
                                           nullptr));
        EXPECT_EQ(follow, c.follow);
        EXPECT_EQ(count, matches);
        EXPECT_EQ(stop, size_t(matches) * 2 < pairs.size() ? pairs[size_t(matches) * 2] : end);
        EXPECT_TRUE(takeValues(list) == expected);
    }
}

// Keyed records that follow one another come as their starts and their keys packed, as the key
// selections have them, also across the shares of other threads; the search ends before a record
// without a key, and before one whose key lies too far into it to pack.
TEST(Patterns, StartsAndPackedKeysOfKeyedRecords) {
    std::string lines;
    for (uint32_t n = 7; lines.size() < 6'000'000; n = n * 1103515245u + 12345u)
        lines += "k" + std::to_string(n % 1000000u) + '\n';
    std::string keyless = lines;
    keyless.insert(keyless.find('\n', 4'000'000) + 1, "kx\n");
    std::string far = "a1\n" + std::string(70'000, 'x') + "1\nb2\n";
    TestPattern line;
    line.part("\n", 1, 0, false).part("\n", 1, 1);
    TestPattern key;
    key.part("0123456789", 1, 0);
    for (const std::string* text : {&lines, &keyless, &far}) {
        const auto end = int32_t(text->size());
        RmHandle list = nullptr;
        int32_t values = 0, stop = 0;
        ASSERT_TRUE(utf8_FindKeyPatternAll(bytes(*text), 0, end, line.parts(), line.count(),
                                           key.parts(), key.count(), &list, &values, &stop, 0,
                                           nullptr));
        const std::vector<int32_t> selections = takeValues(list);
        // The records taken: up to the first that does not follow or whose key does not pack.
        std::vector<int32_t> starts, keys;
        int32_t reached = 0;
        for (size_t i = 0; i < selections.size(); i += 4) {
            const int32_t offset = selections[i] - selections[i + 2];
            if (selections[i + 2] != reached || offset >= 65536)
                break;
            starts.push_back(selections[i + 2]);
            keys.push_back(offset << 16 | (selections[i + 1] - selections[i]));
            reached = selections[i + 3];
        }
        const bool all = starts.size() == selections.size() / 4 && reached == end;
        if (!starts.empty())
            starts.push_back(reached);
        RmHandle startsList = nullptr, keysList = nullptr;
        int32_t count = -1;
        RmBool follow = 2;
        ASSERT_TRUE(utf8_FindKeyPatternStarts(bytes(*text), 0, end, line.parts(), line.count(),
                                              key.parts(), key.count(), &startsList, &keysList,
                                              &count, &follow, &stop, 0, nullptr));
        EXPECT_EQ(follow, RmBool(all));
        EXPECT_EQ(count, int32_t(keys.size()));
        EXPECT_EQ(stop, all ? end : reached);
        EXPECT_TRUE(takeValues(startsList) == starts);
        EXPECT_TRUE(takeValues(keysList) == keys);
    }
}

TEST(Patterns, RefusesBadPatternsAndRanges) {
    const std::string text = "abc";
    TestPattern good;
    good.part(kLetters, 1, 0);
    TestPattern emptyPart;
    emptyPart.part(kLetters, 1, 0).part("", 0, 0);
    const PatternPartRecord* nullPart[] = {nullptr};
    struct Case {
        const uint8_t* text;
        int32_t start, end;
        RmPattern parts;
        int32_t count;
    } cases[] = {
        {bytes(text), 0, 3, emptyPart.parts(), emptyPart.count()},
        {bytes(text), 0, 3, nullPart, 1},
        {bytes(text), 0, 3, good.parts(), 0},
        {bytes(text), 0, 3, nullptr, 1},
        {nullptr, 0, 3, good.parts(), 1},
        {bytes(text), -1, 3, good.parts(), 1},
        {bytes(text), 2, 1, good.parts(), 1},
    };
    for (const Case& c : cases) {
        int32_t s = -1, e = -1, at = -1, count = -1, values = -1, stop = -1, next = -1;
        RmHandle list = nullptr;
        EXPECT_FALSE(
            utf8_FindPattern(c.text, c.start, c.end, c.parts, c.count, &s, &e, &at, 0, nullptr));
        EXPECT_EQ(at, c.end);
        EXPECT_FALSE(utf8_FindPatternPrev(c.text, c.start, c.end, c.parts, c.count, &s, &e, &at, 0,
                                          nullptr));
        EXPECT_FALSE(utf8_CountPatternAll(c.text, c.start, c.end, c.parts, c.count, &count, &stop,
                                          0, nullptr));
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(utf8_FindPatternAll(c.text, c.start, c.end, c.parts, c.count, &list, &values,
                                         &stop, 0, nullptr));
        EXPECT_EQ(list, nullptr);
        EXPECT_FALSE(utf8_FindKeyPatternAll(c.text, c.start, c.end, good.parts(), 1, c.parts,
                                            c.count, &list, &values, &stop, 0, nullptr));
        if (c.count > 0) {
            EXPECT_FALSE(utf8_CompareRangePattern(c.text, c.start, c.end, c.parts, c.count, &next));
        }
    }
    int32_t next = -1;
    EXPECT_FALSE(utf8_CompareRangePart(&emptyPart.record(1), bytes(text), 0, 3, &next));
    EXPECT_FALSE(utf8_CompareRangePart(nullptr, bytes(text), 0, 3, &next));
    EXPECT_EQ(next, -1);
}

TEST(Patterns, LongSearchesCallBackAndStop) {
    const std::string text(30000, 'a');
    TestPattern one;
    one.part("a", 1, 1);
    TestPattern none;
    none.part("b", 1, 0);
    const int32_t end = int32_t(text.size());

    YieldProbe probe;
    probe.stopAtCall = 1;
    RmHandle list = nullptr;
    int32_t values = 0, stop = 0, count = 0;
    ASSERT_TRUE(utf8_FindPatternAll(bytes(text), 0, end, one.parts(), one.count(), &list, &values,
                                    &stop, probe.context(), YieldProbe::callback));
    EXPECT_EQ(probe.calls(), 1);
    EXPECT_GT(values, 0);
    EXPECT_LT(stop, end);
    EXPECT_EQ(values, 2 * stop); // every match before the stop, none after
    takeValues(list);

    probe = YieldProbe{};
    probe.stopAtCall = 2;
    ASSERT_TRUE(utf8_CountPatternAll(bytes(text), 0, end, one.parts(), one.count(), &count, &stop,
                                     probe.context(), YieldProbe::callback));
    EXPECT_EQ(count, stop);
    EXPECT_LT(stop, end);

    probe = YieldProbe{};
    probe.stopAtCall = 1;
    int32_t s = 0, e = 0, at = 0;
    EXPECT_FALSE(utf8_FindPattern(bytes(text), 0, end, none.parts(), none.count(), &s, &e, &at,
                                  probe.context(), YieldProbe::callback));
    EXPECT_EQ(probe.calls(), 1);
    probe = YieldProbe{};
    probe.stopAtCall = 1;
    EXPECT_FALSE(utf8_FindPatternPrev(bytes(text), 0, end, none.parts(), none.count(), &s, &e, &at,
                                      probe.context(), YieldProbe::callback));
    EXPECT_EQ(probe.calls(), 1);
    probe = YieldProbe{};
    probe.stopAtCall = 1;
    ASSERT_TRUE(utf8_FindKeyPatternAll(bytes(text), 0, end, one.parts(), one.count(), one.parts(),
                                       one.count(), &list, &values, &stop, probe.context(),
                                       YieldProbe::callback));
    EXPECT_EQ(values, 4 * stop);
    EXPECT_LT(stop, end);
    takeValues(list);
}

} // namespace
