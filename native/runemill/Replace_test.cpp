/*
 * Drives the replacement exports over text blocks and compares the resulting bytes, handles and
 * moved ends with values worked out by hand or by a simpler rebuild. Offsets count bytes and ends
 * are exclusive, even where a text holds characters of two bytes. Tests with given ranges come
 * first, then searches that find their own ranges, then cancelled searches, and last runs under a
 * lowered block limit. Those last tests share one set of cases: a first run at the normal limit
 * supplies the expected text, or the limit to set, for the second. Blocks are disposed through the
 * current handle, because a wildcard replacement swaps it.
 */
#include "LimitScopes_test.h"
#include "TextFixtures_test.h"
#include "YieldProbe_test.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Derives the kind from the two lengths alone, so a record built with it cannot contradict itself:
// 2 bytes for a range of 3 is shorter, and 0 bytes for an empty range counts as the same. Keep is
// not derivable from lengths and is set by the caller.
int32_t replaceKindOf(int32_t length, int32_t range) {
    return length < range ? RmReplaceShorter : length == range ? RmReplaceSame : RmReplaceLonger;
}

struct InsertCase {
    std::string text;
    // Start and end offsets in turn, two values per range.
    std::vector<int32_t> list;
    std::string replacement;
    std::string expected;
};

TEST(Replace, InsertStrShrinksKeepsAndGrowsInOnePass) {
    // The first case mixes both directions: X grows by 1 and YYY shrinks by 1, so the size stays 7
    // although the b between them has to move. The others cover touching ranges, empty ranges that
    // insert at the very start and end, and an empty replacement that deletes. In the last one é
    // takes two bytes, hence the ranges 0 to 2 and 3 to 5.
    const InsertCase cases[] = {
        {"aXbYYYc", {1, 2, 3, 6}, "ZZ", "aZZbZZc"},
        {"XYYYX", {0, 1, 1, 4, 4, 5}, "ZZ", "ZZZZZZ"},
        {"a bb ccc d", {0, 1, 2, 4, 5, 8}, "ZZ", "ZZ ZZ ZZ d"},
        {"abcdef", {0, 2, 4, 6}, "X", "XcdX"},
        {"abcdef", {1, 3}, "XY", "aXYdef"},
        {"abc", {0, 0, 3, 3}, "<>", "<>abc<>"},
        {"abcdef", {1, 2, 4, 6}, "", "acd"},
        {"\xC3\xA9t\xC3\xA9", {0, 2, 3, 5}, "e", "ete"},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.text + " -> " + c.expected);
        RmHandle text = makeText(c.text);
        const RmHandle original = text;
        RmHandle list = makeList(c.list);
        EXPECT_TRUE(
            InsertStr(&text, list, bytes(c.replacement), int32_t(c.replacement.size()), nullptr));
        EXPECT_EQ(text, original); // written in place
        EXPECT_EQ(blockText(text), c.expected);
        DisposeBlock(text);
        DisposeBlock(list);
    }
}

TEST(Replace, InsertStrRefusesBadListsAndLosesNothing) {
    // Each list has to be refused as a whole. In {0, 2, 1, 3} the first pair is valid by itself,
    // so an implementation that wrote pairs while still checking them would already have changed
    // the text.
    const std::vector<int32_t> lists[] = {
        {},           // nothing to replace
        {2, 1},       // reversed
        {0, 2, 1, 3}, // overlapping
        {3, 4, 0, 1}, // unordered
        {4, 7},       // beyond the text
        {-1, 1},      // before it
        {0, 1, 2},    // not whole pairs
    };
    for (const auto& values : lists) {
        RmHandle text = makeText("abcde");
        RmHandle list = makeList(values);
        EXPECT_FALSE(InsertStr(&text, list, bytes(std::string("XYZ")), 3, nullptr));
        EXPECT_EQ(blockText(text), "abcde");
        DisposeBlock(text);
        DisposeBlock(list);
    }
    // A text that cannot grow (locked, no room) is left exactly as it was.
    RmHandle text = makeText("abcde");
    RmHandle list = makeList({0, 1, 2, 3});
    // Two ranges of one byte each take two, so the text would have to grow from 5 to 7 bytes. The
    // lock makes that growth fail, which shows that room is obtained before the first byte is
    // written.
    LockBlock(text);
    EXPECT_FALSE(InsertStr(&text, list, bytes(std::string("XY")), 2, nullptr));
    UnlockBlock(text);
    EXPECT_EQ(blockText(text), "abcde");
    DisposeBlock(text);
    DisposeBlock(list);
}

TEST(Replace, WildcardsTakeTheMatchedCharacters) {
    const std::string replacement = "x*z";
    // The mask decides what is a wildcard, not the character: the 0 in the middle makes position 1
    // take the second character of each range. The asterisk is only what appears when a range has
    // no second character.
    const uint8_t mask[] = {1, 0, 1};
    // The literal is split because a hex escape takes in as many hex digits as follow it; joined,
    // the 3 would become part of the escape. The same holds for the b in the expected texts below.
    RmHandle text = makeText("abc-ab-a-1\xC3\xA9"
                             "3");
    // Kept for comparing handle values only; after a wildcard replacement it no longer names a
    // live block.
    const RmHandle original = text;
    // The ranges cover abc, ab, a and the four bytes of 1é3. Their second characters are b, b,
    // none and é, so the last one copies two bytes for a single mask position.
    RmHandle list = makeList({0, 3, 4, 6, 7, 8, 9, 13});
    ASSERT_TRUE(InsertStr(&text, list, bytes(replacement), 3, mask));
    EXPECT_NE(text, original); // built anew, the old block disposed
    // A wildcard beyond the end of its range keeps the replacement's own character.
    EXPECT_EQ(blockText(text), "xbz-xbz-x*z-x\xC3\xA9z");
    DisposeBlock(text);

    // The same through packed characters; a mask of only 1s acts as no mask.
    DisposeBlock(list);
    text = makeText("abc-ab");
    list = makeList({0, 3, 4, 6});
    // Two packed characters although é takes two bytes in the text: the count and the mask go by
    // characters here. The wildcard is now the second and last position, so both abc and ab give é
    // followed by their b.
    const std::vector<int32_t> characters = packedChars("\xC3\xA9*");
    const uint8_t wildcardLast[] = {1, 0};
    ASSERT_TRUE(InsertMaskedStr(&text, list, characters.data(), 2, wildcardLast));
    EXPECT_EQ(blockText(text), "\xC3\xA9"
                               "b-\xC3\xA9"
                               "b");
    DisposeBlock(list);
    const uint8_t allLiteral[] = {1, 1, 1};
    // The range 0 to 2 is the two-byte é that the previous call wrote at the front of the text.
    list = makeList({0, 2});
    ASSERT_TRUE(InsertStr(&text, list, bytes(replacement), 3, allLiteral));
    EXPECT_EQ(blockText(text), "x*zb-\xC3\xA9"
                               "b");
    DisposeBlock(text);
    DisposeBlock(list);
}

TEST(Replace, ReplaceTableGivesEachRangeItsOwnReplacement) {
    const std::string source = "one two three four";
    RmHandle list = makeList({0, 3, 4, 7, 8, 13, 14, 18});
    RmHandle table = nullptr;
    int32_t records = 0;
    // The count is in list values, not ranges: 8 values make 4 records.
    ASSERT_TRUE(iArrayToReplaceTable(list, 8, &table, &records));
    ASSERT_EQ(records, 4);
    // The table block holds addresses of records, and InsertMultiple below is given this same
    // array, so the table stays locked until the last call that uses slots.
    auto** slots = static_cast<ReplaceRecord**>(LockBlock(table));
    const std::string replacements[] = {"1111", "2", "", "4444"};
    // One range for each kind. The third record has an empty replacement but is marked as kept, so
    // three survives instead of being deleted. The others change the size by +1, -2 and 0, which
    // takes the text from 18 bytes to 17.
    const int32_t kinds[] = {RmReplaceLonger, RmReplaceShorter, RmReplaceKeep, RmReplaceSame};
    const int32_t starts[] = {0, 4, 8, 14};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[i]->start, starts[i]);
        // The replacement is referred to by address, so the strings have to outlive the
        // InsertMultiple calls.
        slots[i]->replacement = bytes(replacements[i]);
        slots[i]->length = int32_t(replacements[i].size());
        slots[i]->kind = kinds[i];
    }
    RmHandle text = makeText(source);
    ASSERT_TRUE(InsertMultiple(&text, slots, records));
    EXPECT_EQ(blockText(text), "1111 2 three 4444");

    // A kind that contradicts the lengths is refused before anything is written.
    slots[1]->kind = RmReplaceSame;
    EXPECT_FALSE(InsertMultiple(&text, slots, records));
    EXPECT_EQ(blockText(text), "1111 2 three 4444");
    EXPECT_FALSE(InsertMultiple(&text, slots, 0));
    // A range from far below the text is refused, whatever its kind says.
    slots[1]->kind = RmReplaceShorter;
    slots[0]->start = INT32_MIN;
    EXPECT_FALSE(InsertMultiple(&text, slots, records));
    EXPECT_EQ(blockText(text), "1111 2 three 4444");
    // Slots points into the locked bytes, so no record may be reached through it from here on.
    UnlockBlock(table);
    EXPECT_TRUE(DisposeReplaceTable(table, records));

    // A refused call also clears the handle it would have filled. Until here table still held the
    // value of the block disposed just above.
    EXPECT_FALSE(iArrayToReplaceTable(list, 0, &table, &records));
    EXPECT_EQ(table, nullptr);
    EXPECT_FALSE(iArrayToReplaceTable(list, 10, &table, &records)); // more than the list holds
    DisposeBlock(list);
    DisposeBlock(text);
}

TEST(Replace, InPlaceRewriteAgreesWithRebuildingTheText) {
    // Random mixes of kept, shrinking, equal and growing ranges, empty ones included.
    std::mt19937 random(7);
    // Yields 0 to n - 1, so n must be at least 1; the calls below add 1 to a remaining length for
    // that reason. The fixed seed and the plain remainder give the same sequence on each run, so a
    // failing round number can be reproduced.
    auto below = [&random](int n) { return int32_t(random() % uint32_t(n)); };
    const std::string pool = "0123456789";
    for (int round = 0; round < 300; ++round) {
        std::string source(size_t(below(40)), 'x');
        for (char& c : source)
            c = char('a' + below(26));
        std::vector<ReplaceRecord> records;
        std::string expected;
        int32_t at = 0;
        // The end of a range does not pass the end of the source, so it is the draw, stopping one
        // time in three, that ends the loop. When at equals the size, one more empty range can
        // still follow at the very end.
        while (at <= int32_t(source.size()) && below(3) != 0) {
            const int32_t start = at + below(int32_t(source.size()) - at + 1);
            // Half of a draw from the remaining length keeps ranges short enough to leave room for
            // later ones, and often makes them empty. With 10 bytes left the range is 0 to 5 bytes
            // long.
            const int32_t end = start + below(int32_t(source.size()) - start + 1) / 2;
            const int32_t length = below(7);
            const bool keep = below(5) == 0;
            // A kept record still gets a length and bytes, which the rewrite has to ignore. The
            // kind given here is settled by the next line.
            records.push_back({start, end, bytes(pool), length, keep ? RmReplaceKeep : int32_t(0)});
            records.back().kind = keep ? RmReplaceKeep : replaceKindOf(length, end - start);
            expected += source.substr(size_t(at), size_t(start - at));
            // The expected text is built by plain appending, independent of the sweeps being
            // tested: the untouched gap first, then either the old bytes or the first length
            // characters of the pool.
            expected += keep ? source.substr(size_t(start), size_t(end - start))
                             : pool.substr(0, size_t(length));
            // The next range starts at or after this end, so ranges stay ordered and may touch but
            // not overlap.
            at = end;
        }
        // InsertMultiple refuses a count of zero, so a round without records has nothing to
        // compare.
        if (records.empty())
            continue;
        expected += source.substr(size_t(at));
        // Addresses are taken only once records is complete, since a push_back that reallocates
        // would move the records and leave earlier addresses dangling.
        std::vector<ReplaceRecord*> addresses;
        for (ReplaceRecord& r : records)
            addresses.push_back(&r);
        RmHandle text = makeText(source);
        ASSERT_TRUE(InsertMultiple(&text, addresses.data(), int32_t(addresses.size())));
        ASSERT_EQ(blockText(text), expected) << "round " << round << " of " << source;
        DisposeBlock(text);
    }
}

TEST(Replace, ByteExactReplaceAllMovesTheEnd) {
    struct Case {
        std::string find, replacement;
        bool ok;
        std::string expected;
        int32_t change;
    } cases[] = {
        {"ab", "xyz", true, "xyz xyz xyz!ab", 3},
        {"ab", "", true, "  !ab", -6},
        {"ab", "XY", true, "XY XY XY!ab", 0},
        {"zz", "x", false, "ab ab ab!ab", 0}, // nothing found, replacement not empty
        {"zz", "", true, "ab ab ab!ab", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find + " -> " + c.replacement);
        RmHandle text = makeText("ab ab ab!ab");
        // The range ends at 9, just after the exclamation mark, so the final ab at 9 to 11 lies
        // outside and has to survive in each case. Three matches inside give a change of 3 for xyz
        // (3 times +1) and of -6 for an empty replacement (3 times -2).
        int32_t end = 9, endOut = 0;
        EXPECT_EQ(ReplaceStrAll(text, 0, &end, bytes(c.find), int32_t(c.find.size()), 0,
                                bytes(c.replacement), int32_t(c.replacement.size()), nullptr, 0, 0,
                                0, nullptr, &endOut, 0, nullptr),
                  c.ok);
        EXPECT_EQ(blockText(text), c.expected);
        EXPECT_EQ(end, 9 + c.change);
        // The export adds the size change to endOut, so starting from 0 leaves exactly the change
        // here.
        EXPECT_EQ(endOut, c.change);
        DisposeBlock(text);
    }
    // The handle is the caller's by value, so a wildcard replacement is refused.
    RmHandle text = makeText("ab");
    int32_t end = 2, endOut = 0;
    // A single 0 makes the only replacement character a wildcard, and the call is refused before
    // any search runs.
    const uint8_t mask[] = {0};
    EXPECT_FALSE(ReplaceStrAll(text, 0, &end, bytes(std::string("ab")), 2, 0,
                               bytes(std::string("x")), 1, mask, 0, 0, 0, nullptr, &endOut, 0,
                               nullptr));
    EXPECT_EQ(blockText(text), "ab");
    DisposeBlock(text);
}

TEST(Replace, LiteralReplaceAllThroughTablesAndWords) {
    // é by e twice: the end moves back by 2 and endOut receives -2.
    RmHandle text = makeText("caf\xC3\xA9 t\xC3\xA9");
    int32_t end = 9, endOut = 0;
    const std::vector<int32_t> e = packedChars("\xC3\xA9");
    ASSERT_TRUE(utf8_ReplaceStrAll(&text, 0, &end, e.data(), 1, nullptr, bytes(std::string("e")), 1,
                                   nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, &endOut, 0,
                                   nullptr));
    EXPECT_EQ(blockText(text), "cafe te");
    EXPECT_EQ(end, 7);
    EXPECT_EQ(endOut, -2);
    DisposeBlock(text);

    // Case-insensitive whole words: the text passes the table, the find string does not.
    std::vector<int32_t> from = packedChars("CAT"), to = packedChars("cat");
    utf8_SortMask(from.data(), to.data(), 0, 3);
    const std::vector<int32_t> cat = packedChars("cat"), spaces = packedChars(" ");
    // The cat in cats is followed by s, which is not in the break set, so it stays. The last CAT
    // has no space after it; it ends with the range, and the call passes 1 for endBreak.
    text = makeText("Cat cats CAT");
    end = 12;
    endOut = 0;
    ASSERT_TRUE(utf8_ReplaceStrAll(&text, 0, &end, cat.data(), 3, nullptr,
                                   bytes(std::string("dog")), 3, nullptr, from.data(), to.data(), 3,
                                   spaces.data(), 1, 1, 0, &endOut, 0, nullptr));
    EXPECT_EQ(blockText(text), "dog cats dog");

    // Nothing found is no failure here.
    end = 12;
    // Starts at 5 rather than 0 to show that the size change, here 0, is added to endOut and not
    // stored over it. Unlike ReplaceStrAll, this export answers true when nothing is found and the
    // replacement is not empty.
    endOut = 5;
    const std::vector<int32_t> zz = packedChars("zz");
    EXPECT_TRUE(utf8_ReplaceStrAll(&text, 0, &end, zz.data(), 2, nullptr, bytes(std::string("x")),
                                   1, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, &endOut, 0,
                                   nullptr));
    EXPECT_EQ(end, 12);
    EXPECT_EQ(endOut, 5);
    // A range beyond the text is refused.
    end = 13;
    EXPECT_FALSE(utf8_ReplaceStrAll(&text, 0, &end, zz.data(), 2, nullptr, bytes(std::string("x")),
                                    1, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, &endOut, 0,
                                    nullptr));
    DisposeBlock(text);
}

TEST(Replace, PatternReplaceAll) {
    TestPattern number;
    number.part(kDigits, 1, 0);
    // An empty mask is passed as a null pointer, meaning all literal. In the third case position 1
    // is the wildcard, so 12 gives its 2 and 345 gives its 4. A run of digits counts as one match:
    // 333 becomes a single ##.
    struct Case {
        std::string text, replacement;
        std::vector<uint8_t> mask;
        std::string expected;
    } cases[] = {
        {"a1b22c333", "##", {}, "a##b##c##"},
        {"abc", "##", {}, "abc"},
        {"x12 345", "<*>", {1, 0, 1}, "x<2> <4>"},
        {"7 88", "", {}, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RmHandle text = makeText(c.text);
        // Starting newEnd at -1 makes a missing write visible, since no valid end is negative.
        int32_t end = int32_t(c.text.size()), newEnd = -1;
        ASSERT_TRUE(utf8_ReplacePatternAll(&text, 0, &end, number.parts(), number.count(),
                                           bytes(c.replacement), int32_t(c.replacement.size()),
                                           c.mask.empty() ? nullptr : c.mask.data(), &newEnd, 0,
                                           nullptr));
        EXPECT_EQ(blockText(text), c.expected);
        EXPECT_EQ(end, int32_t(c.expected.size()));
        EXPECT_EQ(newEnd, end);
        DisposeBlock(text);
    }
    RmHandle text = makeText("12");
    int32_t end = 2, newEnd = -1;
    // A pattern of no parts cannot run, yet newEnd still receives the unchanged end, so a caller
    // can continue from it after a failure.
    EXPECT_FALSE(utf8_ReplacePatternAll(&text, 0, &end, number.parts(), 0, bytes(std::string("x")),
                                        1, nullptr, &newEnd, 0, nullptr));
    EXPECT_EQ(newEnd, 2);
    EXPECT_EQ(blockText(text), "12");
    DisposeBlock(text);
}

TEST(Replace, BytePatternSwapNeverOverlaps) {
    std::string text = "aaaaa";
    // After the match at 0 the search goes on at 2, not at 1, so five letters hold two matches and
    // the last a is left over.
    EXPECT_TRUE(BytePatternSwap(reinterpret_cast<uint8_t*>(text.data()), 0, 5,
                                bytes(std::string("aa")), bytes(std::string("bb")), 2, 0, nullptr));
    EXPECT_EQ(text, "bbbba");
    text = "aaaaa";
    // Only the bytes 1 to 3 are in range: the match at 1 uses two of them, and the a at 3 cannot
    // pair with the one at 4, which lies outside.
    EXPECT_TRUE(BytePatternSwap(reinterpret_cast<uint8_t*>(text.data()), 1, 4,
                                bytes(std::string("aa")), bytes(std::string("bb")), 2, 0, nullptr));
    EXPECT_EQ(text, "abbaa");
}

TEST(Replace, CancelledReplaceAllsReplaceOnlyWhatWasFound) {
    const std::string source(40000, 'a');
    const std::vector<int32_t> a = packedChars("a");
    TestPattern one;
    one.part("a", 1, 1);
    // Each export stops at the first callback; matches after it stay as they were.
    auto check = [&](auto run) {
        // The block is handed to run by reference because some exports may replace the handle; the
        // disposal below then uses whatever run left there.
        RmHandle text = makeText(source);
        YieldProbe probe;
        probe.stopAtCall = 1;
        int32_t end = int32_t(source.size()), out = 0;
        // A stop asked for by the callback is a success: what was found by then is replaced. Only
        // a search that ends early without such a stop is treated as a failure.
        EXPECT_TRUE(run(text, end, out, probe));
        EXPECT_EQ(probe.calls(), 1);
        const std::string result = blockText(text);
        // The first letter left unreplaced. It must lie strictly inside the text, which shows that
        // the stop came after some matches and before the last.
        const size_t replaced = result.find('a');
        EXPECT_GT(replaced, 0u);
        EXPECT_LT(replaced, source.size());
        // Nothing but a may follow the first a, so the replaced letters form one unbroken run at
        // the front.
        EXPECT_EQ(result.find_first_not_of('a', replaced), std::string::npos);
        DisposeBlock(text);
    };
    check([&](RmHandle& text, int32_t& end, int32_t& out, YieldProbe& probe) {
        return utf8_ReplaceStrAll(&text, 0, &end, a.data(), 1, nullptr, bytes(std::string("b")), 1,
                                  nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, &out,
                                  probe.context(), YieldProbe::callback);
    });
    check([&](RmHandle& text, int32_t& end, int32_t& out, YieldProbe& probe) {
        return ReplaceStrAll(text, 0, &end, bytes(std::string("a")), 1, 0, bytes(std::string("b")),
                             1, nullptr, 0, 0, 0, nullptr, &out, probe.context(),
                             YieldProbe::callback);
    });
    check([&](RmHandle& text, int32_t& end, int32_t& out, YieldProbe& probe) {
        return utf8_ReplacePatternAll(&text, 0, &end, one.parts(), one.count(),
                                      bytes(std::string("b")), 1, nullptr, &out, probe.context(),
                                      YieldProbe::callback);
    });
    check([&](RmHandle& text, int32_t& end, int32_t&, YieldProbe& probe) {
        // This export works on raw bytes instead of a handle, so the block has to stay locked for
        // the whole call. It writes each match as it is found, so a stop leaves the earlier ones
        // already written.
        auto* data = static_cast<uint8_t*>(LockBlock(text));
        const RmBool ok =
            BytePatternSwap(data, 0, end, bytes(std::string("a")), bytes(std::string("b")), 1,
                            probe.context(), YieldProbe::callback);
        UnlockBlock(text);
        return ok;
    });
}

// A replace-all as the tests below run it: text in, text out, the end moved by it.
using ReplaceAllRun = std::function<RmBool(RmHandle& text, int32_t& end, int32_t& endOut)>;

struct ReplaceAllCase {
    std::string name;
    std::string text;
    ReplaceAllRun run;
};

// Every replace-all export over texts of many short matches: tabs, spaces between words, whole
// words that touch, numbers replaced through wildcards.
std::vector<ReplaceAllCase> manyMatchCases() {
    // Static, because the lambdas returned below use these without capturing them and run after
    // this function has returned; plain locals would be gone by then.
    static const std::vector<int32_t> tab = packedChars("\t"), at = packedChars("at"),
                                      breaks = packedChars(" ");
    static TestPattern number = [] {
        TestPattern p;
        p.part(kDigits, 1, 0);
        return p;
    }();
    static const uint8_t wildcard[] = {1, 0, 1};
    // The sizes must satisfy two limits of the 4 KiB test: more than 512 matches in each text, and
    // no text or result above 4096 bytes. The tabs go from 1500 to 3000 bytes.
    std::string tabs(1500, '\t'), words, ats, numbers;
    for (int i = 0; i < 700; ++i)
        words += i % 2 ? "a " : "b ";
    // Of the 900 words, 600 are at and 300 are bat. The at inside bat has no break before it, so
    // it is not a whole word and only the 600 count as matches.
    for (int i = 0; i < 900; ++i)
        ats += i % 3 ? "at " : "bat ";
    // The values run from 0 to 96. A number of two digits gives its second one, so 42 becomes <2>,
    // while 7 has no second character and becomes <*>.
    for (int i = 0; i < 600; ++i)
        numbers += std::to_string(i % 97) + ",";
    return {
        {"tabs to two spaces, byte path", tabs,
         [](RmHandle& text, int32_t& end, int32_t& out) {
             return ReplaceStrAll(text, 0, &end, bytes(std::string("\t")), 1, 0,
                                  bytes(std::string("  ")), 2, nullptr, 0, 0, 0, nullptr, &out, 0,
                                  nullptr);
         }},
        {"spaces deleted, byte path", words,
         [](RmHandle& text, int32_t& end, int32_t& out) {
             // A null replacement is accepted when its length is 0; this deletes the matches.
             return ReplaceStrAll(text, 0, &end, bytes(std::string(" ")), 1, 0, nullptr, 0, nullptr,
                                  0, 0, 0, nullptr, &out, 0, nullptr);
         }},
        {"tabs to two spaces, character path", tabs,
         [](RmHandle& text, int32_t& end, int32_t& out) {
             return utf8_ReplaceStrAll(&text, 0, &end, tab.data(), 1, nullptr,
                                       bytes(std::string("  ")), 2, nullptr, nullptr, nullptr, 0,
                                       nullptr, 0, 0, 0, &out, 0, nullptr);
         }},
        {"whole words", ats,
         [](RmHandle& text, int32_t& end, int32_t& out) {
             return utf8_ReplaceStrAll(&text, 0, &end, at.data(), 2, nullptr,
                                       bytes(std::string("x")), 1, nullptr, nullptr, nullptr, 0,
                                       breaks.data(), 1, 1, 0, &out, 0, nullptr);
         }},
        {"numbers through wildcards", numbers,
         [](RmHandle& text, int32_t& end, int32_t& out) {
             // This export stores the new end in out instead of adding a change to it, so the
             // start value of -1 must not show in the result.
             out = -1;
             return utf8_ReplacePatternAll(&text, 0, &end, number.parts(), number.count(),
                                           bytes(std::string("<*>")), 3, wildcard, &out, 0,
                                           nullptr);
         }},
    };
}

struct ReplaceAllResult {
    RmBool ok;
    std::string text;
    int32_t end;
    int32_t endOut;
};

ReplaceAllResult runReplaceAll(const ReplaceAllCase& c) {
    RmHandle text = makeText(c.text);
    // The exports that add their size change to endOut need it to start at 0 for two runs to be
    // comparable.
    int32_t end = int32_t(c.text.size()), endOut = 0;
    const RmBool ok = c.run(text, end, endOut);
    ReplaceAllResult result{ok, blockText(text), end, endOut};
    DisposeBlock(text);
    return result;
}

TEST(Replace, ReplaceAllsTakeMoreMatchesThanOneListHolds) {
    for (const ReplaceAllCase& c : manyMatchCases()) {
        SCOPED_TRACE(c.name);
        // The reference run comes before the limit is lowered, when its matches need no second
        // list block.
        const ReplaceAllResult whole = runReplaceAll(c);
        ASSERT_TRUE(whole.ok);
        // Guards against an empty comparison: if nothing were replaced in either run, the checks
        // below would pass without proving anything.
        ASSERT_NE(whole.text, c.text);
        // 4 KiB blocks: a list holds 512 matches, a few hundred fewer than each text has, and
        // every text and result still fits.
        const BlockSizeMaxScope small(4096);
        const ReplaceAllResult chained = runReplaceAll(c);
        EXPECT_TRUE(chained.ok);
        EXPECT_EQ(chained.text, whole.text);
        EXPECT_EQ(chained.end, whole.end);
        EXPECT_EQ(chained.endOut, whole.endOut);
    }
}

TEST(Replace, ReplaceAllsWhoseResultWouldPassTheLimitChangeNothing) {
    for (const ReplaceAllCase& c : manyMatchCases()) {
        SCOPED_TRACE(c.name);
        const ReplaceAllResult whole = runReplaceAll(c);
        // Leaves the two tab cases and the numbers, whose text grows to 2400 bytes.
        if (whole.text.size() <= c.text.size())
            continue; // a shrinking replacement always fits
        // One byte less than the result needs, for example 2999 for the tabs. The source still
        // fits, so the call gets as far as finding its matches and fails only on the size of the
        // new text.
        const BlockSizeMaxScope small(int32_t(whole.text.size()) - 1);
        // Cleared so that a value left by an earlier call cannot satisfy the check below.
        errno = 0;
        const ReplaceAllResult refused = runReplaceAll(c);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(errno, EFBIG);
        EXPECT_EQ(refused.text, c.text);
        EXPECT_EQ(refused.end, int32_t(c.text.size()));
    }
}

} // namespace
