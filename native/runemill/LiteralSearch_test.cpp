/*
 * Checks the literal searches: the UTF-8 ones, which compare character codes with optional
 * wildcards, translation tables and word breaks, and the byte-exact ones, which compare raw bytes.
 * A Find gathers the argument arrays of a UTF-8 search, and small wrappers pass it to an export
 * and turn the output parameters into values that tests can compare. Most tests run a table of
 * cases holding byte offsets into the text, with a range's end excluded. YieldProbe supplies the
 * callback of long searches, records where it was called and can answer 0 at a chosen call to stop
 * the search.
 */
#include "TextFixtures_test.h"
#include "YieldProbe_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Turns UTF-8 into one Int32 code per character. A character takes at least one byte, so a buffer
// of the string's byte length is large enough, and the extra element keeps it non-empty for an
// empty string. The result is then cut to the count written: "a\xC3\xA9" is 3 bytes but 2 codes.
std::vector<int32_t> packedChars(const std::string& s) {
    std::vector<int32_t> out(s.size() + 1);
    int32_t n = 0;
    utf8_StringToLongArray(bytes(s), 0, int32_t(s.size()), nullptr, nullptr, 0, out.data(), &n);
    out.resize(size_t(n));
    return out;
}

// The find block of the UTF-8 searches, built from UTF-8 strings; "?" in wildcards marks a
// wildcard position.
struct Find {
    std::vector<int32_t> codes;
    // One byte per find character: 0 accepts any character, 1 demands the code itself. The
    // wildcards string therefore needs as many bytes as find has characters.
    std::vector<uint8_t> mask;
    // from and to are parallel: a text character equal to from[i] is compared as to[i]. breaks
    // holds the characters that decide whether a match is a whole word.
    std::vector<int32_t> from, to, breaks;
    bool endBreak = false, notInBreakList = false;

    explicit Find(const std::string& find, const std::string& wildcards = "")
        : codes(packedChars(find)) {
        for (size_t i = 0; i < wildcards.size(); ++i)
            mask.push_back(wildcards[i] == '?' ? 0 : 1);
    }
    // Only the length of from is passed on as the table size, so f and t must have the same number
    // of characters. The table is sorted here, before any search receives it.
    Find& table(const std::string& f, const std::string& t) {
        from = packedChars(f);
        to = packedChars(t);
        utf8_SortMask(from.data(), to.data(), 0, int32_t(from.size()));
        return *this;
    }
    // An edge of the text is treated as a character that is in the set when edges is true and
    // outside it when false, and inverted then flips that judgement too. With inverted set, edges
    // = false therefore makes the text's edges count as breaks, and edges = true makes them fail.
    Find& words(const std::string& set, bool edges, bool inverted = false) {
        breaks = packedChars(set);
        endBreak = edges;
        notInBreakList = inverted;
        return *this;
    }
    // An empty mask becomes a null pointer, which the searches take as having no wildcards.
    const uint8_t* maskData() const { return mask.empty() ? nullptr : mask.data(); }
    int32_t count() const { return int32_t(codes.size()); }
    int32_t tableCount() const { return int32_t(from.size()); }
    int32_t breakCount() const { return int32_t(breaks.size()); }
};

// The outcome of a single search. A miss still fills the offsets, so tests compare all three
// members: a forward miss over 0..4 is expected as {false, 0, 4}.
struct Found {
    bool ok;
    int32_t start, end;
    bool operator==(const Found&) const = default;
};

// Lets a failed EXPECT_EQ print the offsets in readable form.
std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << (f.ok ? "found " : "none ") << f.start << ".." << f.end;
}

// Both offsets start at -1, which no case expects, so an output the search fails to write shows up
// as a mismatch. Without a probe the search gets a null callback and runs through to its end.
Found findNext(const std::string& text, int32_t start, int32_t end, const Find& f,
               YieldProbe* probe = nullptr) {
    Found r{false, -1, -1};
    r.ok = utf8_FindStr(bytes(text), start, end, f.codes.data(), f.count(), f.maskData(),
                        f.from.data(), f.to.data(), f.tableCount(), f.breaks.data(), f.breakCount(),
                        f.endBreak, f.notInBreakList, &r.start, &r.end,
                        probe ? probe->context() : 0, probe ? YieldProbe::callback : nullptr);
    return r;
}

Found findPrevious(const std::string& text, int32_t start, int32_t end, const Find& f) {
    Found r{false, -1, -1};
    r.ok = utf8_FindStrPrev(bytes(text), start, end, f.codes.data(), f.count(), f.maskData(),
                            f.from.data(), f.to.data(), f.tableCount(), f.breaks.data(),
                            f.breakCount(), f.endBreak, f.notInBreakList, &r.start, &r.end, 0,
                            nullptr);
    return r;
}

// values counts the Int32s in the list, two for each match, and not the matches. stop is the
// offset at which the search ended.
struct AllResult {
    bool ok;
    Pairs pairs;
    int32_t values, stop;
};

AllResult findAll(const std::string& text, int32_t start, int32_t end, const Find& f,
                  YieldProbe* probe = nullptr) {
    // A non-null start value, never dereferenced, so that the null check below proves the search
    // itself cleared the handle.
    RmHandle list = reinterpret_cast<RmHandle>(1);
    AllResult r{};
    r.ok = utf8_FindStrAll(bytes(text), start, end, f.codes.data(), f.count(), f.maskData(),
                           f.from.data(), f.to.data(), f.tableCount(), f.breaks.data(),
                           f.breakCount(), f.endBreak, f.notInBreakList, &list, &r.values, &r.stop,
                           probe ? probe->context() : 0, probe ? YieldProbe::callback : nullptr);
    // Without a match the UTF-8 search hands out no block at all, so there is nothing to lock or
    // dispose. The byte-exact search differs here: its empty list is a real block.
    if (r.values == 0) {
        EXPECT_EQ(list, nullptr);
        return r;
    }
    EXPECT_EQ(GetBlockSize(list), r.values * 4);
    // The pairs are copied out while the block is locked, because the pointer is of no use once
    // the block is disposed.
    const auto* v = static_cast<const int32_t*>(LockBlock(list));
    for (int32_t i = 0; i < r.values; i += 2)
        r.pairs.emplace_back(v[i], v[i + 1]);
    DisposeBlock(list);
    return r;
}

// Counts over the whole text and requires the call to succeed, which it does even when nothing
// matches. Pass stop to learn the offset the count reached.
int32_t countAll(const std::string& text, const Find& f, int32_t* stop = nullptr) {
    int32_t count = -1, reached = -1;
    EXPECT_TRUE(utf8_CountStrAll(bytes(text), 0, int32_t(text.size()), f.codes.data(), f.count(),
                                 f.maskData(), f.from.data(), f.to.data(), f.tableCount(),
                                 f.breaks.data(), f.breakCount(), f.endBreak, f.notInBreakList,
                                 &count, &reached, 0, nullptr));
    if (stop)
        *stop = reached;
    return count;
}

// Offsets are in bytes while matching goes by character, so a match after a leading two-byte
// character starts at 2. The table applies to the text only: in "xAa" the A is read as a, and
// since the find stays A, neither letter matches.
TEST(LiteralSearch, FindsCharactersThroughMasksAndTables) {
    struct Case {
        const char* text;
        Find find;
        Found expected;
    } cases[] = {
        {"abcb", Find("xb", "?b"), {true, 0, 2}},
        {"\xC3\xA9"
         "b",
         Find("xb", "?b"),
         {true, 0, 3}}, // a wildcard takes a 2-byte character
        {"\xC3\xA9"
         "a",
         Find("a").table("A", "a"),
         {true, 2, 3}},
        {"xA", Find("a").table("A", "a"), {true, 1, 2}},
        {"xa", Find("a").table("A", "a"), {true, 1, 2}},
        {"xAa", Find("A").table("A", "a"), {false, 0, 3}}, // find characters are not translated
        {"x\xC3\x89z", Find("\xC3\xA9z").table("\xC3\x89", "\xC3\xA9"), {true, 1, 4}},
        {"ab\x80"
         "c",
         Find("bc"),
         {false, 0, 4}}, // a stray continuation byte parts b and c
        {"aab", Find("ab"), {true, 1, 3}},
        {"ab", Find("abc"), {false, 0, 2}},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(findNext(text, 0, int32_t(text.size()), c.find), c.expected) << c.text;
    }
}

// A match counts only when both of its neighbours are breaks, and the neighbours are translated by
// the table first: in "Xa aX" each X is read as x, which is in the set. A two-byte break character
// is recognised on either side of a match.
TEST(LiteralSearch, WholeWordTest) {
    struct Case {
        const char* text;
        // Where the range begins. Characters before it can't be part of a match but are still read
        // as neighbours: in "ba " from 1, the b in front of the a is no break, so the match is
        // refused although it stands at the start of the range.
        int32_t start;
        Find find;
        Pairs expected;
    } cases[] = {
        {"a a", 0, Find("a").words(" ", true), {{0, 1}, {2, 3}}},
        {"a a", 0, Find("a").words(" ", false), {}},
        {"a a", 0, Find("a").words("b", false, true), {{0, 1}, {2, 3}}},
        {"a a", 0, Find("a").words("b", true, true), {}},
        {"ba ", 1, Find("a").words(" ", true), {}}, // the character before the range counts
        {"ba a", 1, Find("a").words("b ", false), {{1, 2}}},
        {"Xa aX", 0, Find("a").words("x ", false).table("X", "x"), {{1, 2}, {3, 4}}},
        {"a\xC3\xA9"
         "a",
         0,
         Find("a").words("\xC3\xA9", true),
         {{0, 1}, {3, 4}}},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(findAll(text, c.start, int32_t(text.size()), c.find).pairs, c.expected) << c.text;
    }
}

TEST(LiteralSearch, TestBreakCharsReadsOnlyInsideTheRangeEnd) {
    const std::string text = "a b";
    const int32_t set[] = {0x20};
    // Start values that are neither 0 nor 1, so a result left unwritten is noticed.
    RmBool before = 9, after = 9;
    // The numbers after the text are the end of the range, then the start and end of the match.
    // Here the match is the b at 2..3, with a space before it and the end of the range after it.
    utf8_TestBreakChars(bytes(text), 3, 2, 3, nullptr, nullptr, 0, set, 1, 0, &before, &after);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0); // the range end is not a break without endBreak
    utf8_TestBreakChars(bytes(text), 1, 0, 1, nullptr, nullptr, 0, set, 1, 1, &before, &after);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1); // judged at the range end, the space after it unread
    // With no break set there is no word test, so both sides pass even though the match begins at
    // the text's start and endBreak is 0.
    utf8_TestBreakChars(bytes(text), 3, 0, 1, nullptr, nullptr, 0, nullptr, 0, 0, &before, &after);
    EXPECT_EQ(before + after, 2);
    utf8_TestBreakChars(bytes(text), 3, 2, 4, nullptr, nullptr, 0, set, 1, 1, &before, &after);
    EXPECT_EQ(before + after, 0); // a match past the range is refused
}

// Compares at one given offset without searching onward. In "xa\xC3\xA9" both codes match from
// offset 1 and end at 4. From offset 0 the wildcard takes the x, but the second code then meets
// the a and fails, while a count of 1 stops after the x and succeeds.
TEST(LiteralSearch, CompareSubstringAtOneOffset) {
    const std::string text = "xa\xC3\xA9";
    const std::vector<int32_t> codes = packedChars("a\xC3\xA9");
    const uint8_t wildcard[] = {0, 1};
    struct Case {
        int32_t offset, count;
        const uint8_t* mask;
        bool ok;
        int32_t next;
    } cases[] = {
        {1, 2, nullptr, true, 4},    {0, 2, nullptr, false, -1}, {0, 2, wildcard, false, -1},
        {0, 1, wildcard, true, 1},   {1, 0, nullptr, true, -1},  {2, 1, nullptr, false, -1},
        {-1, 1, nullptr, false, -1},
    };
    for (const Case& c : cases) {
        // Reset for each case: -1 is what the table expects when the comparison fails and also
        // when a count of 0 succeeds trivially.
        int32_t next = -1;
        EXPECT_EQ(utf8_CompareSubstring(bytes(text), c.offset, 4, codes.data(), c.count, c.mask,
                                        nullptr, nullptr, 0, &next),
                  c.ok)
            << c.offset << " " << c.count;
        EXPECT_EQ(next, c.next) << c.offset << " " << c.count;
        next = -1;
        // The selection variant must give the same answer for every row.
        EXPECT_EQ(utf8_CompareSelString(bytes(text), c.offset, 4, codes.data(), c.count, c.mask,
                                        nullptr, nullptr, 0, &next),
                  c.ok);
    }
}

// "aa" occurs in "aaaa" at 0, 1 and 2, but each search resumes at the end of the previous match,
// so only 0..2 and 2..4 are reported.
TEST(LiteralSearch, RepeatedSearchesNeverOverlap) {
    const std::string text = "aaaa";
    const Find f("aa");
    EXPECT_EQ(countAll(text, f), 2);
    const AllResult all = findAll(text, 0, 4, f);
    EXPECT_TRUE(all.ok);
    EXPECT_EQ(all.pairs, (Pairs{{0, 2}, {2, 4}}));
    EXPECT_EQ(all.values, 4);
    EXPECT_EQ(all.stop, 4);

    // Finding nothing is still a success for the list search: it answers true with no values and
    // stops at the end of the range.
    const AllResult none = findAll("bbb", 0, 3, f);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.values, 0);
    EXPECT_EQ(none.stop, 3);
    EXPECT_EQ(findAll("xaxaxa", 0, 6, Find("a")).values, 6);
}

// The backward search writes the match's start into both outputs, so "ba" in "aba" gives 1..1 and
// not 1..3. A match must end within the range: with the end at 2 the last a is out of reach and
// the first is found. A miss over 0..3 leaves 0..0.
TEST(LiteralSearch, PreviousSearchAnswersTheMatchStartTwice) {
    struct Case {
        const char* text;
        int32_t start, end;
        Find find;
        Found expected;
    } cases[] = {
        {"aba", 0, 3, Find("a"), {true, 2, 2}},
        {"aba", 0, 2, Find("a"), {true, 0, 0}},
        {"aba", 1, 3, Find("ba"), {true, 1, 1}},
        {"a\xC3\xA9", 0, 3, Find("x", "?"), {true, 1, 1}}, // not at the continuation byte
        {"aba", 1, 1, Find("a"), {false, 0, 1}},
        {"a a", 0, 3, Find("a").words(" ", false), {false, 0, 0}},
        {"a a", 0, 3, Find("a").words(" ", true), {true, 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findPrevious(c.text, c.start, c.end, c.find), c.expected) << c.text;
}

// n is both input and output, and for a positive n it comes back one lower, whether the match
// exists (2 becomes 1) or not (3 becomes 2). An n of 0 or below succeeds without looking for a
// match: n becomes -1, start keeps its old value and end is 0.
TEST(LiteralSearch, NthMatch) {
    const std::string text = "xaxa";
    const Find f("a");
    struct Case {
        int32_t n;
        bool ok;
        int32_t nAfter, start, end;
    } cases[] = {
        {0, true, -1, -5, 0}, {-2, true, -1, -5, 0}, {1, true, 0, 1, 2},
        {2, true, 1, 3, 4},   {3, false, 2, 0, 4},
    };
    for (const Case& c : cases) {
        // -5 is not an offset the search would write, so a start still at -5 shows that the output
        // was left alone.
        int32_t n = c.n, start = -5, end = -5;
        EXPECT_EQ(utf8_FindStrNth(bytes(text), 0, 4, f.codes.data(), 1, nullptr, nullptr, nullptr,
                                  0, nullptr, 0, 0, 0, &n, &start, &end, 0, nullptr),
                  c.ok)
            << c.n;
        EXPECT_EQ(n, c.nAfter) << c.n;
        EXPECT_EQ(start, c.start) << c.n;
        EXPECT_EQ(end, c.end) << c.n;
    }
}

// Covers a null text, a negative start, an end before the start, null codes and a count of 0. Each
// is refused, yet the outputs are still written: start 0, and end as it was passed in.
TEST(LiteralSearch, BadFindArgumentsFindNothing) {
    const std::string text = "abc";
    const std::vector<int32_t> codes = packedChars("b");
    int32_t start = -1, end = -1;
    struct Case {
        const uint8_t* text;
        int32_t start, end;
        const int32_t* codes;
        int32_t count;
    } cases[] = {{nullptr, 0, 3, codes.data(), 1},
                 {bytes(text), -1, 3, codes.data(), 1},
                 {bytes(text), 2, 1, codes.data(), 1},
                 {bytes(text), 0, 3, nullptr, 1},
                 {bytes(text), 0, 3, codes.data(), 0}};
    for (const Case& c : cases) {
        EXPECT_FALSE(utf8_FindStr(c.text, c.start, c.end, c.codes, c.count, nullptr, nullptr,
                                  nullptr, 0, nullptr, 0, 0, 0, &start, &end, 0, nullptr));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, c.end);
        int32_t count = -1, stop = -1;
        // The count answers false for bad arguments, which sets them apart from a valid search
        // without a match: that one answers true with a count of 0.
        EXPECT_FALSE(utf8_CountStrAll(c.text, c.start, c.end, c.codes, c.count, nullptr, nullptr,
                                      nullptr, 0, nullptr, 0, 0, 0, &count, &stop, 0, nullptr));
        EXPECT_EQ(count, 0);
    }
    // An empty text is a valid range without a match.
    int32_t count = -1, stop = -1;
    EXPECT_TRUE(utf8_CountStrAll(bytes(text), 0, 0, codes.data(), 1, nullptr, nullptr, nullptr, 0,
                                 nullptr, 0, 0, 0, &count, &stop, 0, nullptr));
    EXPECT_EQ(count, 0);
}

TEST(LiteralSearch, SearchesCallBackAndStop) {
    // 2.5 × YieldMax offsets without a match: two callbacks, at the offsets where they fall.
    const std::string text = std::string(25000, 'x');
    YieldProbe probe;
    EXPECT_FALSE(findNext(text, 0, 25000, Find("a"), &probe).ok);
    EXPECT_EQ(probe.positions, (std::vector<int32_t>{10000, 20000}));
    // A search with a translation table must call back at the same offsets as one without.
    YieldProbe tableProbe;
    EXPECT_FALSE(findNext(text, 0, 25000, Find("a").table("A", "a"), &tableProbe).ok);
    EXPECT_EQ(tableProbe.positions, (std::vector<int32_t>{10000, 20000}));

    // A match beyond the first callback is not reached when it answers 0.
    const std::string late = text + "a";
    YieldProbe stopper;
    stopper.stopAtCall = 1;
    // A stopped search leaves the same outputs as a complete miss, with end at the end of the
    // range and not at the offset where it stopped.
    EXPECT_EQ(findNext(late, 0, 25001, Find("a"), &stopper), (Found{false, 0, 25001}));
    EXPECT_EQ(stopper.calls(), 1);

    // Find all counts one step per match as well: it stops after YieldMax of them.
    const std::string many = std::string(30000, 'a');
    YieldProbe allStopper;
    allStopper.stopAtCall = 1;
    // 10000 matches of one byte each give 20000 values and a stop at 10000. The answer stays true,
    // since the list gathered so far is still a result, and stop tells the caller where to go on.
    const AllResult all = findAll(many, 0, 30000, Find("a"), &allStopper);
    EXPECT_TRUE(all.ok);
    EXPECT_EQ(all.values, 20000);
    EXPECT_EQ(all.stop, 10000);
}

// "cab" stands at 2..5 and 5..8. The range 3..7 cuts the second one off at its last byte, so that
// search misses and writes 0 and the range's end.
TEST(LiteralSearch, ByteExactSearches) {
    const std::string text = "abcabcab";
    const std::string find = "cab";
    int32_t start = -1, end = -1;
    ASSERT_TRUE(FindStr(bytes(text), 0, 8, bytes(find), 3, 0, 0, 0, 0, &start, &end, 0, nullptr));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    // A range of 2 bytes can't hold a find of 3, and this case returns before writing anything,
    // unlike the ordinary miss below.
    EXPECT_FALSE(FindStr(bytes(text), 6, 8, bytes(find), 3, 0, 0, 0, 0, &start, &end, 0, nullptr));
    EXPECT_EQ(end, 5); // a find longer than the range: outputs untouched
    EXPECT_FALSE(FindStr(bytes(text), 3, 7, bytes(find), 3, 0, 0, 0, 0, &start, &end, 0, nullptr));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);

    RmHandle list = nullptr;
    int32_t values = -1, stop = -1;
    ASSERT_TRUE(FindStrAll(bytes(text), 0, 8, bytes(find), 3, 0, 0, 0, 0, &list, &values, &stop, 0,
                           nullptr));
    EXPECT_EQ(values, 4);
    EXPECT_EQ(stop, 8);
    const auto* v = static_cast<const int32_t*>(LockBlock(list));
    EXPECT_EQ(std::vector<int32_t>(v, v + 4), (std::vector<int32_t>{2, 5, 5, 8}));
    DisposeBlock(list);
    // The handle is overwritten by this call, so the first list has to be disposed before it.
    ASSERT_TRUE(FindStrAll(bytes(text), 0, 8, bytes("zz"), 2, 0, 0, 0, 0, &list, &values, &stop, 0,
                           nullptr));
    ASSERT_NE(list, nullptr); // an empty byte-exact list is a block of size 0
    EXPECT_EQ(GetBlockSize(list), 0);
    EXPECT_EQ(values, 0);
    DisposeBlock(list);
}

// Byte-exact matches agree with a scan offset by offset wherever they stand against the
// sixteen bytes looked at together and against the range's end, also where only the first and
// last bytes agree.
TEST(LiteralSearch, ByteExactListsAgreeWithAScanOfEveryOffset) {
    // The pieces are near misses of one another: "tHe" shares its first and last byte with "the"
    // but not the middle one, and "xtxe" offers a t and an e that are not adjacent. Their lengths
    // of 3 and 4 bytes keep shifting where the matches fall.
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += i % 7 == 0   ? "tHe"
                : i % 5 == 0 ? "t\xC3\xA9"
                               "e"
                : i % 3 == 0 ? "the"
                             : "xtxe";
    for (const std::string& find : {std::string("t"), std::string("te"), std::string("the"),
                                    std::string("t\xC3\xA9"
                                                "e"),
                                    std::string("thextxextxethe"), text.substr(100, 19)}) {
        const int32_t length = int32_t(find.size());
        // Twenty starts cover every position relative to a sixteen-byte step, and the 21 ends let
        // the range cut through matches near the end of the text.
        for (int32_t start = 0; start < 20; ++start)
            for (int32_t end = int32_t(text.size()) - 20; end <= int32_t(text.size()); ++end) {
                // The reference result: a plain comparison at each offset that jumps by the find's
                // length after a match, so its matches never overlap either. The loop condition
                // keeps every match inside the range.
                std::vector<int32_t> expected;
                for (int32_t p = start; p + length <= end;)
                    if (text.compare(size_t(p), size_t(length), find) == 0) {
                        expected.insert(expected.end(), {p, p + length});
                        p += length;
                    } else {
                        ++p;
                    }
                RmHandle list = nullptr;
                int32_t values = -1, stop = -1;
                ASSERT_TRUE(FindStrAll(bytes(text), start, end, bytes(find), length, 0, 0, 0, 0,
                                       &list, &values, &stop, 0, nullptr));
                const auto* v = static_cast<const int32_t*>(LockBlock(list));
                // With no match values is 0, the copied range is empty and the block's contents
                // are not read.
                EXPECT_EQ(std::vector<int32_t>(v, v + values), expected)
                    << find << " in [" << start << ", " << end << ")";
                // Every search returns a block, even an empty one, and the loops run 6 × 20 × 21 =
                // 2520 searches.
                DisposeBlock(list);
            }
    }
}

TEST(LiteralSearch, ByteSearchCallsBackAndReportsWhereItStopped) {
    const std::string text = std::string(25000, 'x') + "ab";
    YieldProbe probe;
    int32_t start = -1, end = -1;
    ASSERT_TRUE(FindStr(bytes(text), 0, 25002, bytes("ab"), 2, 0, 0, 0, 0, &start, &end,
                        probe.context(), YieldProbe::callback));
    EXPECT_EQ(start, 25000);
    EXPECT_EQ(probe.calls(), 2);
    YieldProbe stopper;
    stopper.stopAtCall = 1;
    EXPECT_FALSE(FindStr(bytes(text), 0, 25002, bytes("ab"), 2, 0, 0, 0, 0, &start, &end,
                         stopper.context(), YieldProbe::callback));
    // Unlike the UTF-8 search, a stopped byte search reports the offset it had reached, here that
    // of the first callback.
    EXPECT_EQ(end, 10000);
}

// -1 stands for every kind of failure: an empty range, a negative start, a y just past the end of
// the range and a search that was stopped.
TEST(LiteralSearch, FindByte) {
    const std::string text = std::string(25000, 'x') + "y";
    struct Case {
        int32_t start, end, expected;
    } cases[] = {{0, 25001, 25000}, {3, 3, -1}, {-1, 4, -1}, {0, 25000, -1}};
    for (const Case& c : cases) {
        YieldProbe probe;
        EXPECT_EQ(FindByte(bytes(text), c.start, c.end, 'y', probe.context(), YieldProbe::callback),
                  c.expected);
        // The ranges are 25001, 0, 5 and 25000 bytes long. The two long ones pass offsets 10000
        // and 20000 and so call back twice, and the others end before the first callback.
        EXPECT_EQ(probe.calls(), c.end - c.start >= 20000 ? 2 : 0);
    }
    YieldProbe stopper;
    stopper.stopAtCall = 1;
    EXPECT_EQ(FindByte(bytes(text), 0, 25001, 'y', stopper.context(), YieldProbe::callback), -1);
}

// Each search over a text whose only match lies beyond 2.5 × YieldMax steps: it calls back
// twice when let run, and finds nothing when its first callback answers 0.
TEST(LiteralSearch, EveryRepeatedSearchCallsBackAndStops) {
    const std::string late = std::string(25000, 'x') + "a";
    // The backward search starts at the end of the text, so its match has to stand at the front to
    // be the last thing reached.
    const std::string early = "a" + std::string(25000, 'x');
    const std::vector<int32_t> a = packedChars("a");
    struct Case {
        const char* name;
        std::function<bool(YieldProbe&)> run; // answers whether the match was reported
    } cases[] = {
        {"previous",
         [&](YieldProbe& p) {
             int32_t s = 0, e = 0;
             return utf8_FindStrPrev(bytes(early), 0, 25001, a.data(), 1, nullptr, nullptr, nullptr,
                                     0, nullptr, 0, 0, 0, &s, &e, p.context(),
                                     YieldProbe::callback) &&
                    s == 0;
         }},
        {"nth",
         [&](YieldProbe& p) {
             int32_t n = 1, s = 0, e = 0;
             return utf8_FindStrNth(bytes(late), 0, 25001, a.data(), 1, nullptr, nullptr, nullptr,
                                    0, nullptr, 0, 0, 0, &n, &s, &e, p.context(),
                                    YieldProbe::callback) &&
                    n == 0 && s == 25000;
         }},
        {"count",
         [&](YieldProbe& p) {
             int32_t count = 0, stop = 0;
             EXPECT_TRUE(utf8_CountStrAll(bytes(late), 0, 25001, a.data(), 1, nullptr, nullptr,
                                          nullptr, 0, nullptr, 0, 0, 0, &count, &stop, p.context(),
                                          YieldProbe::callback));
             // The count answers true even when stopped, so stop is what tells the two runs apart:
             // 25001 after a full pass, 10000 after the first callback answered 0.
             EXPECT_EQ(stop, count == 1 ? 25001 : 10000);
             return count == 1;
         }},
        {"byte-exact all",
         [&](YieldProbe& p) {
             RmHandle list = nullptr;
             int32_t values = 0, stop = 0;
             EXPECT_TRUE(FindStrAll(bytes(late), 0, 25001, bytes("a"), 1, 0, 0, 0, 0, &list,
                                    &values, &stop, p.context(), YieldProbe::callback));
             // The list is disposed in both runs, since a stopped byte-exact search also returns a
             // block.
             DisposeBlock(list);
             return values == 2;
         }},
    };
    // Each search runs twice with a fresh probe, because a probe accumulates its calls. The first
    // run must reach the match after two callbacks, and the second must end at its first callback
    // without reporting it.
    for (const Case& c : cases) {
        YieldProbe runner;
        EXPECT_TRUE(c.run(runner)) << c.name;
        EXPECT_EQ(runner.calls(), 2) << c.name;
        YieldProbe stopper;
        stopper.stopAtCall = 1;
        EXPECT_FALSE(c.run(stopper)) << c.name;
        EXPECT_EQ(stopper.calls(), 1) << c.name;
    }
}

} // namespace
