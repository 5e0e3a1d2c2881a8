/*
 * Checks the break search and the line wrapping of the UTF-8 exports against hand-worked cases and
 * against plain wraps that step one character at a time. wrap and insertBreaks run an export on a
 * fresh block made from a string, read the outcome back and dispose of the block. Their results
 * are compared with the points of hardPointsByStep and spacePointsByStep, from which withBreaksAt
 * builds the text an insertion must give. The tests of stops set a short interval with YieldEvery
 * before the call, then use a YieldProbe to count the calls and to stop at a chosen one.
 */
#include "RandomUtf8_test.h"
#include "ReferenceUtf8_test.h"
#include "TextFixtures_test.h"
#include "Utf8Step.h"
#include "YieldProbe_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Any answer but 0 lets a break search go on.
RmBool answerTwo(intptr_t, int32_t) {
    return 2;
}

// The outcome of one search. selStart and selEnd go in as the caller's selection and come back
// widened, so a side that does not move keeps the value it was given.
struct Breaks {
    RmBool result;
    int32_t selStart, selEnd;
    // In the cases here it is 1 when each side that has a set stopped on a character, and 0 when
    // one ran into the edge of the range instead.
    RmBool found;
};

Breaks findBreaks(const std::string& text, int32_t start, int32_t end, std::vector<int32_t> left,
                  RmBool leftMode, std::vector<int32_t> right, RmBool rightMode, int32_t selStart,
                  int32_t selEnd, intptr_t context = 0, RmYieldCallback callback = nullptr) {
    // The 9s are neither of the answers the tests expect, so a found that the call leaves
    // unwritten fails the comparison instead of passing by chance.
    Breaks b{9, selStart, selEnd, 9};
    // An empty vector goes in as a count of 0, which turns that side off: its end of the selection
    // stays put and does not count against found.
    b.result = utf8_FindBreaks(bytes(text), start, end, left.data(), int32_t(left.size()), leftMode,
                               right.data(), int32_t(right.size()), rightMode, &b.selStart,
                               &b.selEnd, &b.found, context, callback);
    return b;
}

// Holds either what a compute export answered or what a step-by-step wrap expects, so that the two
// compare field by field.
struct Wrapped {
    RmBool result;
    std::vector<int32_t> points; // the starts of the (p, p) pairs
};

// Runs one compute export and reduces its list of pairs to plain points. Without a probe the
// export gets a null callback and runs to its end. The handles of the text and of the list are
// both disposed of here, so callers own only the vector.
Wrapped wrap(decltype(&utf8_ComputeBreaks) compute, const std::string& text, int32_t start,
             int32_t end, int32_t perLine, YieldProbe* probe = nullptr) {
    RmHandle block = makeText(text);
    RmHandle list = nullptr;
    // Counts the int32_t values in the list, two for each point: three points give 6 values and a
    // list of 24 bytes.
    int32_t values = -1;
    Wrapped w{compute(block, start, end, perLine, &list, &values, probe ? probe->context() : 0,
                      probe ? YieldProbe::callback : nullptr),
              {}};
    // The list is read only after a result other than 0, so a refused call comes back with no
    // points and needs no list.
    if (w.result) {
        EXPECT_NE(list, nullptr);
        EXPECT_EQ(GetBlockSize(list), values * 4);
        const auto* pairs = static_cast<const int32_t*>(LockBlock(list));
        for (int32_t i = 0; i + 1 < values; i += 2) {
            EXPECT_EQ(pairs[i], pairs[i + 1]);
            w.points.push_back(pairs[i]);
        }
        DisposeBlock(list);
    }
    // Computing breaks must not resize the text block; only the inserting exports do.
    EXPECT_EQ(GetBlockSize(block), int32_t(text.size()));
    DisposeBlock(block);
    return w;
}

// The wrap points stepped one character at a time, for cross-checks of the block scans.
Wrapped hardPointsByStep(const std::string& bytesOfText, int32_t start, int32_t end,
                         int32_t perLine) {
    // perLine has to be at least 1: with 0 a line would take no character and p would not advance.
    const uint8_t* text = bytes(bytesOfText);
    const int32_t size = int32_t(bytesOfText.size());
    Wrapped w{1, {}};
    // A start inside a character moves back to its first byte. In "a\xE2\x82\xAC" "bc" a start of
    // 2 becomes 1, so two characters a line put the point at 5. An empty range keeps its start and
    // skips the loop.
    for (int32_t p = start < end ? referenceCharacterStart(text, start, end) : start; p < end;) {
        int32_t taken = 0;
        for (; taken < perLine && p < end; ++taken) {
            // The length is limited to what is left of the range, so a lead byte cut off by end
            // counts as one character and p does not pass end.
            p += referenceCharLength(text + p, end - p);
        }
        // A line that ran out of characters gets no point, while one that fills exactly at end
        // does: with 2 a line both "abcd" and "abcde" give 2 and 4.
        if (taken < perLine)
            break;
        // The test goes by the size of the text, not by end, so that an LF just outside the range
        // is seen too. In "ab\r\ncd" with 3 a line, the count stops at 3, between CR and LF, and
        // the point becomes 4.
        if (p < size && text[p - 1] == '\r' && text[p] == '\n') {
            if (p == end)
                break; // the pair ends the line already
            ++p;       // never between CR and LF
        }
        w.points.push_back(p);
    }
    return w;
}

// The wrap at spaces, with perLine in bytes instead of characters. Each run looks for its last
// space while p advances, then p goes back to just after that space and the next run is measured
// from there.
Wrapped spacePointsByStep(const std::string& bytesOfText, int32_t start, int32_t end,
                          int32_t perLine) {
    const uint8_t* text = bytes(bytesOfText);
    Wrapped w{1, {}};
    // The first run is measured from start as given, even where p has moved back to the first byte
    // of a character; later runs are measured from the point before.
    for (int32_t p = start < end ? referenceCharacterStart(text, start, end) : start,
                 runFrom = start;
         p < end; runFrom = p) {
        // Computed in 64 bits, because a start near the top of the int32_t range plus perLine
        // could overflow.
        int64_t runEnd = int64_t(runFrom) + perLine;
        int32_t lastSpace = -1;
        // A character that begins before runEnd is taken whole, so p can end up beyond it: in a
        // long text of two-byte characters, 3 bytes a run stop at 4.
        while (p < runEnd && p < end) {
            const int32_t length = referenceCharLength(text + p, end - p);
            if (text[p] == '\r' || text[p] == '\n') {
                // A line break in the text begins a new run after itself and makes earlier spaces
                // useless. In "ab cd\r" followed by 13 letters, with 10 a run, the CR at 5 moves
                // runEnd from 10 to 16, and the point is 16, not 3.
                runEnd = int64_t(p) + length + perLine;
                lastSpace = -1;
            } else if (text[p] == ' ') {
                lastSpace = p;
            }
            p += length;
        }
        // Once end is reached the rest fits in the run, so unlike the hard wrap this one sets no
        // point at end.
        if (p >= end)
            break;
        // In "aaa bbb ccc" with 6 a run, p stops at 6 with the space at 3, giving 4; the next run
        // stops at 10 with the space at 7, giving 8. Without a space the point stays where the run
        // stopped, inside the word.
        p = lastSpace >= 0 ? lastSpace + 1 : p;
        w.points.push_back(p);
    }
    return w;
}

constexpr int32_t kSpace = ' ';
// A packed character has its first byte lowest: C3 A9 becomes 0xA9C3.
constexpr int32_t kE = 0xA9C3; // é packed

} // namespace

// Mode 0 widens a side up to the nearest character of its set, mode 1 over the characters that are
// in it. In "ab cd" from 4 with mode 0, the left side stops after the space, at 3, and the right
// side finds none before the end, at 5, so found is 0.
TEST(FindBreaks, WidensEachSideToItsBreakSet) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> left;
        RmBool leftMode;
        std::vector<int32_t> right;
        RmBool rightMode;
        int32_t selStart, selEnd;
        Breaks expected;
    } cases[] = {
        {"up to spaces, right side meets the end",
         "ab cd",
         {kSpace},
         0,
         {kSpace},
         0,
         4,
         4,
         {1, 3, 5, 0}},
        {"up to spaces on both sides", "ab cd ", {kSpace}, 0, {kSpace}, 0, 4, 4, {1, 3, 5, 1}},
        {"over the left set", "ab cd", {kSpace}, 1, {}, 0, 3, 3, {1, 2, 3, 1}},
        {"no left set leaves selStart", "ab cd", {}, 0, {kSpace}, 0, 1, 1, {1, 1, 2, 1}},
        {"left side meets the start", "abcd ", {kSpace}, 0, {kSpace}, 0, 2, 2, {1, 0, 4, 0}},
        {"multi-byte characters are stepped whole",
         "a,b\xC3\xA9"
         "c;d",
         {','},
         0,
         {';'},
         0,
         3,
         3,
         {1, 2, 6, 1}},
        {"a set of multi-byte characters",
         "ab\xC3\xA9\xC3\xA9-",
         {kE},
         1,
         {kE},
         1,
         4,
         4,
         {1, 2, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Breaks b = findBreaks(c.text, 0, int32_t(c.text.size()), c.left, c.leftMode, c.right,
                                    c.rightMode, c.selStart, c.selEnd);
        EXPECT_EQ(b.result, c.expected.result);
        EXPECT_EQ(b.selStart, c.expected.selStart);
        EXPECT_EQ(b.selEnd, c.expected.selEnd);
        EXPECT_EQ(b.found, c.expected.found);
    }
}

TEST(FindBreaks, RefusesBadArgumentsAndReadsACutLeadAsACharacter) {
    const std::string text = "ab cd";
    EXPECT_EQ(findBreaks(text, 3, 2, {kSpace}, 0, {kSpace}, 0, 2, 2).result, 0);
    EXPECT_EQ(findBreaks(text, -1, 5, {kSpace}, 0, {kSpace}, 0, 2, 2).result, 0);
    EXPECT_EQ(findBreaks(text, 0, 5, {kSpace}, 0, {kSpace}, 0, 2, -1).result, 0);
    // Called directly, since findBreaks cannot pass a null set with a count of 1. found begins as
    // 9 to show that a refused call still writes 0 to it.
    RmBool found = 9;
    int32_t selStart = 2, selEnd = 2;
    EXPECT_EQ(utf8_FindBreaks(bytes(text), 0, 5, nullptr, 1, 0, nullptr, 0, 0, &selStart, &selEnd,
                              &found, 0, nullptr),
              0);
    EXPECT_EQ(found, 0);
    // A lead that the range's end cuts off is a character that is no space.
    const Breaks cut = findBreaks("a\xC3", 0, 2, {}, 0, {kSpace}, 1, 1, 1);
    EXPECT_EQ(cut.result, 1);
    EXPECT_EQ(cut.selEnd, 1);
    EXPECT_EQ(cut.found, 1);
}

TEST(FindBreaks, StopsOnlyOnAZeroAnswerAndReportsTheRangeStart) {
    // So short an interval makes even a search over a few characters call the probe more than
    // once, which the check on calls() relies on.
    YieldEvery every(2);
    const std::string text = "x abcdefgh y";
    YieldProbe watch;
    const Breaks done = findBreaks(text, 1, 11, {kSpace}, 0, {kSpace}, 0, 6, 6, watch.context(),
                                   YieldProbe::callback);
    EXPECT_EQ(done.result, 1);
    EXPECT_EQ(done.selStart, 2);
    EXPECT_EQ(done.selEnd, 10);
    ASSERT_GT(watch.calls(), 1);
    // The check that there were calls comes before this loop, which would pass without testing
    // anything if no position had been recorded.
    for (int32_t position : watch.positions)
        EXPECT_EQ(position, 1);

    EXPECT_EQ(findBreaks(text, 1, 11, {kSpace}, 0, {kSpace}, 0, 6, 6, 0, answerTwo).result, 1);

    // The first member is the number of the call that gets the answer 0, here the very first.
    YieldProbe stop{1, {}};
    const Breaks stopped = findBreaks(text, 1, 11, {kSpace}, 0, {kSpace}, 0, 6, 6, stop.context(),
                                      YieldProbe::callback);
    // A stopped search counts as failed, unlike a stopped wrap, which answers 1 and keeps its
    // points.
    EXPECT_EQ(stopped.result, 0);
    EXPECT_EQ(stopped.found, 0);
    EXPECT_EQ(stop.calls(), 1);
}

// n counts characters, and bytes that form none count one each: in "\xC3\xA9\xA9" "abc" with 2 a
// line, the first line is the two-byte character and the stray byte, up to 3, and the next is
// "ab", up to 5. The last three cases are refused and so expect no points.
TEST(ComputeBreaks, PointsAfterEveryNCharacters) {
    struct Case {
        const char* name;
        std::string text;
        int32_t start, end, n;
        Wrapped expected;
    } cases[] = {
        {"a short last line gets no point", "abcde", 0, 5, 2, {1, {2, 4}}},
        {"a full last line gets its point at end", "abcd", 0, 4, 2, {1, {2, 4}}},
        {"characters, not bytes",
         "\xC3\xA9\xC3\xA9"
         "a",
         0,
         5,
         2,
         {1, {4}}},
        {"inside a range", "abcdef", 1, 5, 2, {1, {3, 5}}},
        {"a range shorter than a line", "abc", 0, 3, 5, {1, {}}},
        {"an empty range", "abc", 1, 1, 2, {1, {}}},
        {"a lead cut off by the range's end is one character", "ab\xC3", 0, 3, 2, {1, {2}}},
        {"stray continuation bytes count one each",
         "\x80\x80"
         "abcd",
         0,
         6,
         2,
         {1, {2, 4, 6}}},
        {"a stray after a character counts too",
         "\xC3\xA9\xA9"
         "abc",
         0,
         6,
         2,
         {1, {3, 5}}},
        {"a lead without its continuation byte is one character",
         "\xC3"
         "ab",
         0,
         3,
         1,
         {1, {1, 2, 3}}},
        {"from inside a character it is the first",
         "a\xE2\x82\xAC"
         "bc",
         2,
         6,
         2,
         {1, {5}}},
        {"never between CR and LF", "ab\r\ncd", 0, 6, 3, {1, {4}}},
        {"no line length", "abc", 0, 3, 0, {0, {}}},
        {"a range past the text", "abc", 0, 4, 2, {0, {}}},
        {"a negative start", "abc", -1, 3, 2, {0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Wrapped w = wrap(utf8_ComputeBreaks, c.text, c.start, c.end, c.n);
        EXPECT_EQ(w.result, c.expected.result);
        EXPECT_EQ(w.points, c.expected.points);
    }
}

TEST(ComputeSpaceBreaks, PointsAfterTheLastSpaceOfEveryRun) {
    struct Case {
        const char* name;
        std::string text;
        // Bytes a run, not characters: three two-byte characters with 4 break at 4, after the
        // second.
        int32_t n;
        Wrapped expected;
    } cases[] = {
        {"after the last space of each run", "aaa bbb ccc", 6, {1, {4, 8}}},
        {"runs count bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 4, {1, {4}}},
        {"a CR starts a new run and forgets the space",
         "ab cd\r" + std::string(13, 'e'),
         10,
         {1, {16}}},
        {"an LF does the same", "a b\ncccccccc", 5, {1, {9}}},
        {"a run without a space breaks inside the word", "abcdefghij", 4, {1, {4, 8}}},
        {"a range shorter than a line", "ab cd", 9, {1, {}}},
        {"a lead cut off by the range's end is one character", "ab \xC3", 2, {1, {2}}},
        {"a stray continuation byte is one character",
         "ab\x80\x80"
         "cd",
         3,
         {1, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Wrapped w = wrap(utf8_ComputeSpaceBreaks, c.text, 0, int32_t(c.text.size()), c.n);
        EXPECT_EQ(w.result, c.expected.result);
        EXPECT_EQ(w.points, c.expected.points);
    }
}

TEST(ComputeBreaks, CancelKeepsThePointsFoundSoFar) {
    YieldEvery every(3);
    const std::string text(40, 'a');
    for (auto compute : {utf8_ComputeBreaks, utf8_ComputeSpaceBreaks}) {
        const Wrapped all = wrap(compute, text, 0, 40, 2);
        YieldProbe stop{1, {}};
        const Wrapped cut = wrap(compute, text, 0, 40, 2, &stop);
        EXPECT_EQ(cut.result, 1);
        EXPECT_EQ(stop.calls(), 1);
        // Having fewer points shows that the stop took effect, and it also keeps the std::equal
        // below from reading past the end of all.points.
        ASSERT_LT(cut.points.size(), all.points.size());
        EXPECT_TRUE(std::equal(cut.points.begin(), cut.points.end(), all.points.begin()));
        // The position handed to the callback is the last point kept, so a caller knows how far
        // the list goes.
        EXPECT_EQ(stop.positions.front(), cut.points.back());
    }
}

TEST(ComputeBreaks, MatchesAStepByStepWrapOnRandomText) {
    // A fixed seed repeats the same rounds on each run, so the round number in the trace is enough
    // to find a failure again.
    std::mt19937 rng(20261217);
    for (int round = 0; round < 3000; ++round) {
        const std::string text =
            randomUtf8(rng, std::uniform_int_distribution<size_t>(1, 300)(rng));
        const int32_t end = std::uniform_int_distribution<int32_t>(1, int32_t(text.size()))(rng);
        // start stays below end, so no range is empty, but either one may fall inside a character.
        const int32_t start = std::uniform_int_distribution<int32_t>(0, end - 1)(rng);
        const int32_t perLine = std::uniform_int_distribution<int32_t>(1, 60)(rng);
        SCOPED_TRACE(testing::Message() << "round " << round << ", [" << start << ", " << end
                                        << "), " << perLine << " per line");
        const Wrapped hard = wrap(utf8_ComputeBreaks, text, start, end, perLine);
        const Wrapped hardByStep = hardPointsByStep(text, start, end, perLine);
        EXPECT_EQ(hard.result, hardByStep.result);
        EXPECT_EQ(hard.points, hardByStep.points);
        // Counted alike: each point is where utf8_CountToOffset steps to from the one before
        // (or the range's start), or just after the LF of a CR LF it would split.
        const auto afterPair = [&](int32_t q) {
            // q has to be at least 2 for both bytes before it to lie in the text.
            return q >= 2 && text[size_t(q) - 2] == '\r' && text[size_t(q) - 1] == '\n';
        };
        int32_t from = start;
        for (const int32_t point : hard.points) {
            // n is passed by address, so it is set to a full line again for each point.
            int32_t n = perLine, offset = -1;
            ASSERT_TRUE(utf8_CountToOffset(bytes(text), from, end, &n, &offset));
            // The second form is the moved point: in "ab\r\ncd" with 3 a line the count ends at 3
            // and the point is 4, with CR and LF just before it.
            EXPECT_TRUE(point == offset || (point == offset + 1 && afterPair(point)));
            // Counting goes on from the point, not from offset; otherwise the LF of a pair that
            // moved the point would be counted again in the next line.
            from = point;
        }
        const Wrapped space = wrap(utf8_ComputeSpaceBreaks, text, start, end, perLine);
        const Wrapped spaceByStep = spacePointsByStep(text, start, end, perLine);
        EXPECT_EQ(space.result, spaceByStep.result);
        EXPECT_EQ(space.points, spaceByStep.points);
    }
}

namespace {

using InsertExport = decltype(&utf8_InsertBreaks);

struct Inserted {
    RmBool result;
    std::string text;
    // The end of the range in the new text: the old end plus the bytes of all the breaks inserted.
    int32_t newEnd;
};

Inserted insertBreaks(InsertExport insert, const std::string& text, int32_t start, int32_t end,
                      int32_t perLine, const std::string& breakString,
                      YieldProbe* probe = nullptr) {
    RmHandle block = makeText(text);
    Inserted r{9, {}, -1};
    r.result =
        insert(block, start, end, perLine, bytes(breakString), int32_t(breakString.size()),
               &r.newEnd, probe ? probe->context() : 0, probe ? YieldProbe::callback : nullptr);
    // The block is locked only after the call, because a locked one is refused when it would grow,
    // and its size is read anew, since the breaks have lengthened it.
    r.text.assign(static_cast<const char*>(LockBlock(block)), size_t(GetBlockSize(block)));
    DisposeBlock(block);
    return r;
}

// The text with breakString before each point.
std::string withBreaksAt(const std::string& text, const std::vector<int32_t>& points,
                         const std::string& breakString) {
    // points must be ascending, or the length of the piece copied below would wrap around. "abcde"
    // with points 2 and 4 and "|" becomes "ab|cd|e".
    std::string out;
    size_t from = 0;
    for (const int32_t point : points) {
        out.append(text, from, size_t(point) - from);
        out += breakString;
        from = size_t(point);
    }
    // After a point at the very end of the text, from equals its size, which append accepts as an
    // empty tail.
    return out.append(text, from, std::string::npos);
}

} // namespace

TEST(InsertBreaks, WritesTheBreaksOfTheStepByStepPointsOnRandomText) {
    static const std::string kBreaks[] = {"", "\n", "\r\n", "\xC3\xA9-", "<break of 20 bytes>"};
    std::mt19937 rng(20261218);
    for (int round = 0; round < 2000; ++round) {
        const std::string text =
            randomUtf8(rng, std::uniform_int_distribution<size_t>(1, 1500)(rng));
        const int32_t end = std::uniform_int_distribution<int32_t>(1, int32_t(text.size()))(rng);
        const int32_t start = std::uniform_int_distribution<int32_t>(0, end - 1)(rng);
        const int32_t perLine = std::uniform_int_distribution<int32_t>(1, 150)(rng);
        // The 5 is the number of entries in kBreaks and has to change with it, or a new entry is
        // not used.
        const std::string& breakString = kBreaks[round % 5];
        SCOPED_TRACE(testing::Message() << "round " << round << ", [" << start << ", " << end
                                        << "), " << perLine << " per line");
        const Wrapped hardByStep = hardPointsByStep(text, start, end, perLine);
        const Inserted hard =
            insertBreaks(utf8_InsertBreaks, text, start, end, perLine, breakString);
        const Wrapped spaceByStep = spacePointsByStep(text, start, end, perLine);
        const Inserted space =
            insertBreaks(utf8_InsertSpaceBreaks, text, start, end, perLine, breakString);
        for (const auto& [byStep, inserted] :
             {std::pair{&hardByStep, &hard}, {&spaceByStep, &space}}) {
            EXPECT_EQ(inserted->result, byStep->result);
            if (!byStep->result) {
                EXPECT_EQ(inserted->text, text);
                continue;
            }
            EXPECT_EQ(inserted->text, withBreaksAt(text, byStep->points, breakString));
            // No point lies beyond end, so every break, one at end itself included, moves the end
            // by its whole size.
            EXPECT_EQ(inserted->newEnd, end + int32_t(byStep->points.size() * breakString.size()));
        }
    }
}

namespace {

// Large enough to be scanned and moved in shares on several threads.
const std::string& largeText() {
    // Built on first use and then shared by the tests, as making and checking so much text is
    // slow.
    static const std::string text = [] {
        std::mt19937 rng(20261219);
        return randomUtf8(rng, size_t(13) << 20);
    }();
    return text;
}

// Without a CR no hard-wrap point moves past an LF, so each share starts where the count of
// the shares before it says.
const std::string& largeTextOfLineFeeds() {
    static const std::string text = [] {
        std::string s = largeText();
        // One byte replaces another in a copy, so offsets stay the same and largeText() keeps its
        // CRs.
        std::replace(s.begin(), s.end(), '\r', 'x');
        return s;
    }();
    return text;
}

} // namespace

// Compared whole: a failure does not print megabytes.
TEST(InsertBreaks, ALargeTextInSharesGetsTheBreaksOfOneStepByStepScan) {
    const struct {
        InsertExport insert;
        decltype(&hardPointsByStep) byStep;
        int32_t perLine;
        std::string breakString;
    } cases[] = {
        {utf8_InsertBreaks, hardPointsByStep, 7, "\n"},
        {utf8_InsertBreaks, hardPointsByStep, 64, "<break of 20 bytes>"},
        {utf8_InsertSpaceBreaks, spacePointsByStep, 20, "\n"},
        {utf8_InsertSpaceBreaks, spacePointsByStep, 100, "<break of 20 bytes>"},
    };
    for (const std::string* text : {&largeText(), &largeTextOfLineFeeds()}) {
        // The range leaves bytes of the text on both sides, so the comparison also covers what
        // lies before the first break and the tail that must move behind the last.
        const int32_t end = int32_t(text->size()) - 100;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.perLine << " per line");
            const Wrapped byStep = c.byStep(*text, 5, end, c.perLine);
            EXPECT_TRUE(insertBreaks(c.insert, *text, 5, end, c.perLine, c.breakString).text ==
                        withBreaksAt(*text, byStep.points, c.breakString));
        }
    }
}

// Lines of "ab", a two-byte character and CR LF, so that with 4 characters a line every point
// falls between a CR and its LF, at the end of every piece the text is cut into too, and with 5
// every point is the start of a line, the multi-byte character at a point with 3; the range
// starts inside a character and ends between a CR and its LF, where the last point is dropped.
// The same text with spaces for line breaks is one line, which is not cut at all.
TEST(InsertBreaks, ALargeHardWrapGetsTheBreaksOfOneStepByStepScanAtEveryEdge) {
    std::string lines;
    while (lines.size() < size_t(9) << 20)
        lines += "ab\xC3\xA9\r\n";
    std::string oneLine = lines;
    // Only the LFs are replaced. The CRs stay, but with no LF after them no point is moved.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    // The wrap begins at 2, the first byte of the character. With 4 a line the first points are 7
    // and 12; the next count ends at 17, after the CR, and moves to 18, and from there on each
    // line does the same.
    const int32_t start = 3;
    // The last CR is inside the range and its LF just outside, so a line that fills there takes
    // the branch of hardPointsByStep that ends without a point.
    const int32_t end = int32_t(lines.size()) - 1;
    for (const std::string* text : {&lines, &oneLine}) {
        for (const int32_t perLine : {3, 4, 5}) {
            for (const std::string breakString : {"\n", "<break of 20 bytes>"}) {
                SCOPED_TRACE(testing::Message()
                             << (text == &lines ? "lines, " : "one line, ") << perLine
                             << " per line, " << breakString.size() << " bytes a break");
                const Wrapped byStep = hardPointsByStep(*text, start, end, perLine);
                const Inserted inserted =
                    insertBreaks(utf8_InsertBreaks, *text, start, end, perLine, breakString);
                EXPECT_EQ(inserted.result, 1);
                EXPECT_TRUE(inserted.text == withBreaksAt(*text, byStep.points, breakString));
                EXPECT_EQ(inserted.newEnd,
                          end + int32_t(byStep.points.size() * breakString.size()));
            }
        }
    }
}

// A large hard wrap finds its points only once it has counted the whole range: a stop while it
// counts inserts nothing.
TEST(InsertBreaks, ALargeHardWrapStoppedWhileCountingInsertsNothing) {
    const std::string& text = largeText();
    YieldEvery every(1000);
    YieldProbe stop{2, {}};
    const Inserted cut =
        insertBreaks(utf8_InsertBreaks, text, 0, int32_t(text.size()), 7, "\n", &stop);
    // A stop is not a failure: the result is still 1 and newEnd is still written, here as the
    // unchanged end.
    EXPECT_EQ(cut.result, 1);
    EXPECT_EQ(stop.calls(), 2);
    EXPECT_TRUE(cut.text == text);
    EXPECT_EQ(cut.newEnd, int32_t(text.size()));
}

TEST(ComputeBreaks, ALargeTextInSharesStopsWithThePointsHandedOverSoFar) {
    const std::string& text = largeText();
    const int32_t end = int32_t(text.size()) - 100;
    for (const auto& [compute, byStep] : {std::pair{&utf8_ComputeBreaks, &hardPointsByStep},
                                          {&utf8_ComputeSpaceBreaks, &spacePointsByStep}}) {
        const Wrapped all = wrap(compute, text, 0, end, 100);
        ASSERT_EQ(all.result, 1);
        EXPECT_TRUE(all.points == byStep(text, 0, end, 100).points);
        YieldEvery every(1000);
        // A stop in the first share, while the others run, and one among the points of a later
        // one.
        for (const int stopAtCall : {2, int(all.points.size() * 2 / 3 / 1000)}) {
            YieldProbe stop{stopAtCall, {}};
            const Wrapped cut = wrap(compute, text, 0, end, 100, &stop);
            EXPECT_EQ(cut.result, 1);
            EXPECT_EQ(stop.calls(), stopAtCall);
            // With a call every 1000 points, stopping at call 2 must leave exactly 2000, with
            // nothing added from shares that were scanned further ahead.
            ASSERT_EQ(cut.points.size(), size_t(stopAtCall) * 1000);
            EXPECT_TRUE(std::equal(cut.points.begin(), cut.points.end(), all.points.begin()));
        }
    }
}

TEST(InsertBreaks, CancelInsertsTheBreaksOfThePointsFoundSoFar) {
    YieldEvery every(3);
    const std::string text(400, 'a');
    for (auto insert : {utf8_InsertBreaks, utf8_InsertSpaceBreaks}) {
        YieldProbe stop{2, {}};
        const Inserted cut = insertBreaks(insert, text, 0, 400, 5, "|", &stop);
        EXPECT_EQ(cut.result, 1);
        EXPECT_EQ(stop.calls(), 2);
        std::vector<int32_t> points;
        // The text has no spaces or line breaks and one byte a character, so both wraps break at
        // the multiples of 5, and those up to the last reported position are the ones inserted.
        for (int32_t p = 5; p <= stop.positions.back(); p += 5)
            points.push_back(p);
        EXPECT_EQ(cut.text, withBreaksAt(text, points, "|"));
        EXPECT_EQ(cut.newEnd, 400 + int32_t(points.size()));
    }
}

TEST(InsertBreaks, RefusesBadArgumentsAndALockedBlockThatWouldGrow) {
    const std::string text(100, 'a');
    for (auto insert : {utf8_InsertBreaks, utf8_InsertSpaceBreaks}) {
        EXPECT_EQ(insertBreaks(insert, text, 0, 100, 0, "\n").result, 0);
        EXPECT_EQ(insertBreaks(insert, text, 50, 40, 10, "\n").result, 0);
        EXPECT_EQ(insertBreaks(insert, text, 0, 101, 10, "\n").result, 0);
        // insertBreaks always passes a valid string and newEnd and leaves its block unlocked, so
        // the null arguments and the lock are tried on a block of their own.
        RmHandle block = makeText(text);
        int32_t newEnd = -1;
        EXPECT_EQ(insert(block, 0, 100, 10, nullptr, 1, &newEnd, 0, nullptr), 0);
        EXPECT_EQ(insert(block, 0, 100, 10, bytes(text), 1, nullptr, 0, nullptr), 0);
        LockBlock(block);
        EXPECT_EQ(insert(block, 0, 100, 10, bytes(std::string("\n")), 1, &newEnd, 0, nullptr), 0);
        UnlockBlock(block);
        // None of the refused calls may have touched the text, so all 100 bytes must still match.
        EXPECT_EQ(std::string(static_cast<const char*>(LockBlock(block)), 100), text);
        DisposeBlock(block);
    }
}
