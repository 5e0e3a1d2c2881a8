/*
 * Tests the functions that delete, wrap, copy, invert, map, extract and order selections, which
 * are lists of start and end offsets into a text with the end left out. Small helpers turn strings
 * and value lists into blocks and back, and tables of cases compare the result flag with the
 * contents that the call leaves. Refused input gets the same attention as good input: outputs are
 * preset to recognisable values, so a call that must write nothing can be told from one that
 * wrote. Copying and extracting are also run with a YieldProbe, which records callback positions
 * and can ask for a stop.
 */
#include "YieldProbe_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Values = std::vector<int32_t>;

// The caller owns the new block and must dispose of it. An empty vector may have a null data
// pointer, which memcpy must not be given, so size 0 skips the copy.
RmHandle blockOf(const void* data, size_t size) {
    RmHandle h = NewBlock(int32_t(size));
    if (size)
        std::memcpy(LockBlock(h), data, size);
    UnlockBlock(h);
    return h;
}
RmHandle textBlock(const std::string& s) {
    return blockOf(s.data(), s.size());
}
// Each value takes four bytes. An odd number of values is allowed: {1, 2, 3} makes a 12-byte list
// that is not whole pairs, which the refusal cases need.
RmHandle listBlock(const Values& v) {
    return blockOf(v.data(), v.size() * 4);
}

std::string textOf(RmHandle h) {
    return std::string(static_cast<const char*>(LockBlock(h)), size_t(GetBlockSize(h)));
}
Values valuesOf(RmHandle h) {
    const auto* v = static_cast<const int32_t*>(LockBlock(h));
    Values out(v, v + GetBlockSize(h) / 4);
    UnlockBlock(h);
    return out;
}
const uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Runs an edit that works on a text block and a list, answering the result and the text.
template <class Edit>
std::pair<bool, std::string> editText(const std::string& text, const Values& list, Edit edit) {
    RmHandle t = textBlock(text);
    RmHandle l = listBlock(list);
    // The edit gets the address of t and could replace the handle, so a copy is kept to compare
    // with.
    RmHandle original = t;
    const bool ok = edit(&t, l);
    EXPECT_EQ(t, original); // the text keeps its block
    std::pair<bool, std::string> result{ok, textOf(t)};
    DisposeBlock(t);
    DisposeBlock(l);
    return result;
}

// Adjacent ranges are fine: {1, 2, 2, 4} drops b, then cd, and leaves aef. Pairs out of order,
// reversed, negative, past the end or incomplete make the call fail with the text unchanged, even
// where an earlier pair was good, as in {1, 2, 3}.
TEST(Selections, DelSelRemovesTheSelectedBytes) {
    struct Case {
        const char* text;
        Values list;
        bool ok;
        const char* expected;
    } cases[] = {
        {"abcdef", {0, 0, 5, 5}, true, "abcdef"}, {"abcdef", {0, 6}, true, ""},
        {"abcdef", {1, 2, 2, 4}, true, "aef"},    {"abcdef", {}, true, "abcdef"},
        {"abcdef", {0, 1, 5, 6}, true, "bcde"},   {"abcdef", {2, 4, 0, 1}, false, "abcdef"},
        {"abcdef", {4, 7}, false, "abcdef"},      {"abcdef", {1, 2, 3}, false, "abcdef"},
        {"abcdef", {-1, 2}, false, "abcdef"},     {"abcdef", {3, 2}, false, "abcdef"},
    };
    for (const Case& c : cases) {
        const auto [ok, text] =
            editText(c.text, c.list, [](RmHandle* t, RmHandle l) { return DelSel(t, l); });
        EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.list);
        EXPECT_EQ(text, c.expected) << testing::PrintToString(c.list);
    }
}

// Empty ranges are wrapped too, and ranges that share an offset keep their list order: {0, 0, 0,
// 3, 3, 6} with "(" in front gives "(", "(abc" and "(def". An empty list is refused here, whereas
// DelSel accepts one.
TEST(Selections, InsertDualStrWrapsEverySelection) {
    struct Case {
        Values list;
        const char *before, *after;
        bool ok;
        const char* expected;
    } cases[] = {
        {{1, 2, 4, 4}, "[", "]", true, "a[b]cd[]ef"},
        {{0, 6}, "<<", ">", true, "<<abcdef>"},
        {{0, 0, 0, 3, 3, 6}, "(", "", true, "((abc(def"},
        {{2, 3, 3, 4}, "", "", true, "abcdef"},
        {{}, "[", "]", false, "abcdef"},
        {{3, 4, 1, 2}, "[", "]", false, "abcdef"},
        {{1, 9}, "[", "]", false, "abcdef"},
    };
    for (const Case& c : cases) {
        const auto [ok, text] = editText("abcdef", c.list, [&](RmHandle* t, RmHandle l) {
            // Each bytes call gets a temporary string made from the literal. It lives until the
            // full expression ends, so the pointers stay valid while InsertDualStr runs.
            return InsertDualStr(t, l, bytes(c.before), int32_t(std::strlen(c.before)),
                                 bytes(c.after), int32_t(std::strlen(c.after)));
        });
        EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.list);
        EXPECT_EQ(text, c.expected) << testing::PrintToString(c.list);
    }
    RmHandle nothing = nullptr;
    // An empty range at 0 would fit even an empty text, so the list gives no reason of its own for
    // the refusal.
    RmHandle list = listBlock({0, 0});
    EXPECT_FALSE(InsertDualStr(&nothing, list, bytes("["), 1, bytes("]"), 1));
    DisposeBlock(list);
}

// The insertion would add 1 MiB and one byte to a text of three bytes while a lock is held. The
// call must fail with both the handle and the bytes as they were.
TEST(Selections, InsertDualStrRefusesToGrowALockedText) {
    RmHandle text = textBlock("abc");
    RmHandle list = listBlock({0, 3});
    LockBlock(text);
    RmHandle same = text;
    EXPECT_FALSE(
        InsertDualStr(&text, list, bytes(std::string(1 << 20, '[')), 1 << 20, bytes("]"), 1));
    EXPECT_EQ(text, same);
    EXPECT_EQ(textOf(text), "abc");
    // One unlock answers the LockBlock above, the other the lock that textOf took and left in
    // place.
    UnlockBlock(text);
    UnlockBlock(text);
    DisposeBlock(text);
    DisposeBlock(list);
}

// With room for 5, the range 0 to 3 is copied, and 4 to 7 then needs three bytes where two are
// left, so the call fails with 3 copied. With room for 3 the first range fills the buffer exactly,
// and the same list succeeds without its second range. Empty and reversed ranges are passed over.
TEST(Selections, CopySelectionsNeedsRoomForEveryRangeUntilTheBufferIsFull) {
    const std::string text = "abcdefgh";
    struct Case {
        int32_t capacity;
        Values pairs;
        bool ok;
        int32_t copied;
        const char* expected;
    } cases[] = {
        {5, {0, 3, 4, 7}, false, 3, "abc"},
        {6, {0, 3, 4, 7}, true, 6, "abcefg"},
        {6, {0, 3, 4, 7, 7, 7}, true, 6, "abcefg"},
        {6, {0, 3, 4, 7, 7, 8}, true, 6, "abcefg"}, // a buffer filled exactly ends the copy
        {3, {0, 3, 4, 7}, true, 3, "abc"},
        {8, {5, 5, 6, 2, 1, 2}, true, 1, "b"},
        {0, {0, 1}, false, -1, ""},
        {4, {-1, 2}, false, -1, ""},
    };
    for (const Case& c : cases) {
        std::string out(8, '.');
        // A count still at -1 after the call shows that it was refused before anything was copied.
        // The substr below therefore has to raise it to 0.
        int32_t copied = -1;
        EXPECT_EQ(CopySelectionsTo(bytes(text), reinterpret_cast<uint8_t*>(out.data()), c.capacity,
                                   &copied, c.pairs.data(), int32_t(c.pairs.size() / 2), 0,
                                   nullptr),
                  c.ok)
            << testing::PrintToString(c.pairs);
        EXPECT_EQ(copied, c.copied) << testing::PrintToString(c.pairs);
        EXPECT_EQ(out.substr(0, std::max(copied, 0)), c.expected);
    }
    // Key selections copy their record ranges.
    const Values records = {1, 2, 0, 3, 6, 7, 5, 8};
    std::string out(8, '.');
    int32_t copied = 0;
    ASSERT_TRUE(CopySuperSelectionsTo(bytes(text), reinterpret_cast<uint8_t*>(out.data()), 8,
                                      &copied, records.data(), 2, 0, nullptr));
    // Each record is four values, the key range first. The last two give 0 to 3 and 5 to 8, hence
    // abc and fgh.
    EXPECT_EQ(out.substr(0, size_t(copied)), "abcfgh");
}

TEST(Selections, CopySelectionsCallsBackPerRangeAndStops) {
    const std::string text(25000, 'x');
    Values pairs;
    for (int32_t i = 0; i < 25000; ++i)
        pairs.insert(pairs.end(), {i, i + 1});
    std::string out(25000, '.');
    int32_t copied = 0;
    YieldProbe probe;
    ASSERT_TRUE(CopySelectionsTo(bytes(text), reinterpret_cast<uint8_t*>(out.data()), 25000,
                                 &copied, pairs.data(), 25000, probe.context(),
                                 YieldProbe::callback));
    EXPECT_EQ(copied, 25000);
    // Range i starts at byte i and is one byte long, so 10000 ranges done and byte 10000 are the
    // same number here. The end of the list brings no further callback.
    EXPECT_EQ(probe.positions, (Values{10000, 20000}));
    YieldProbe stopper;
    stopper.stopAtCall = 1;
    ASSERT_TRUE(CopySelectionsTo(bytes(text), reinterpret_cast<uint8_t*>(out.data()), 25000,
                                 &copied, pairs.data(), 25000, stopper.context(),
                                 YieldProbe::callback));
    // A stopped copy still answers true, so only the count tells that it is incomplete.
    EXPECT_EQ(copied, 10000);
}

// Long lists are copied in shares on several threads: every range must land where a copy one
// after another puts it, a stop must leave the bytes before the range where it fell, and a list
// that does not fit must fail where it stops fitting.
TEST(Selections, CopySelectionsOfALongListPlacesEveryRangeInOrder) {
    // The fixed seed gives the same text and ranges on every run.
    std::mt19937 random(3);
    std::string text(1'000'000, ' ');
    for (char& c : text)
        c = char('a' + random() % 26);
    constexpr int32_t kRecords = 300'000;
    Values pairs;
    std::string expected;
    std::vector<int32_t> copiedAfter; // bytes copied after each record
    for (int32_t i = 0; i < kRecords; ++i) {
        // Starts stay below 999990 and lengths run from -1 to 7, so the furthest possible end is
        // 999996, inside the text.
        const auto start = int32_t(random() % 999'990);
        const auto end = start + int32_t(random() % 9) - 1; // empty and reversed ranges too
        pairs.insert(pairs.end(), {start, end});
        if (end > start)
            expected += text.substr(size_t(start), size_t(end - start));
        // A record that copies nothing repeats the total before it, which keeps this list indexed
        // by record.
        copiedAfter.push_back(int32_t(expected.size()));
    }
    const auto total = int32_t(expected.size());
    std::string out(expected.size(), '.');
    auto* destination = reinterpret_cast<uint8_t*>(out.data());
    int32_t copied = 0;
    ASSERT_TRUE(CopySelectionsTo(bytes(text), destination, total, &copied, pairs.data(), kRecords,
                                 0, nullptr));
    EXPECT_EQ(copied, total);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both long strings.
    EXPECT_TRUE(out == expected);

    YieldProbe stopper;
    stopper.stopAtCall = 1;
    // Cleared again, so that bytes left by the full copy cannot pass for bytes of the stopped one.
    out.assign(expected.size(), '.');
    ASSERT_TRUE(CopySelectionsTo(bytes(text), destination, total, &copied, pairs.data(), kRecords,
                                 stopper.context(), YieldProbe::callback));
    // The first callback comes once YieldMax records are done, so the last one copied has index
    // YieldMax - 1.
    EXPECT_EQ(copied, copiedAfter[size_t(YieldMax - 1)]);
    EXPECT_TRUE(out.compare(0, size_t(copied), expected, 0, size_t(copied)) == 0);

    // Finds the last range that holds any bytes. With one byte too little room it is the range
    // that no longer fits, and the count must be what was copied before it. This relies on the
    // range being longer than one byte: a single byte would leave the buffer exactly full before
    // it, which ends the copy as a success. Keep that in mind when changing the seed or the record
    // count.
    int32_t lastRange = kRecords - 1;
    while (pairs[size_t(2 * lastRange)] >= pairs[size_t(2 * lastRange + 1)])
        --lastRange;
    EXPECT_FALSE(CopySelectionsTo(bytes(text), destination, total - 1, &copied, pairs.data(),
                                  kRecords, 0, nullptr));
    EXPECT_EQ(copied, copiedAfter[size_t(lastRange - 1)]);
}

// Empty gaps at the outer bounds are dropped: {2, 4, 6, 8} within 2 to 8 leaves only {4, 6}. Empty
// gaps between ranges are kept, so {2, 4, 4, 6} yields 4, 4 in the middle. An empty list stays
// empty instead of becoming the whole span, and a refused list is left as it was.
TEST(Selections, InvertSelectionsGivesTheComplement) {
    struct Case {
        Values list;
        int32_t start, end;
        bool ok;
        Values expected;
    } cases[] = {
        {{2, 4, 6, 8}, 0, 10, true, {0, 2, 4, 6, 8, 10}},
        {{2, 4, 6, 8}, 2, 8, true, {4, 6}},
        {{2, 4, 6, 8}, 2, 10, true, {4, 6, 8, 10}},
        {{2, 4, 6, 8}, 0, 8, true, {0, 2, 4, 6}},
        {{0, 10}, 0, 10, true, {}},
        {{3, 3}, 0, 10, true, {0, 3, 3, 10}},
        {{2, 4, 4, 6}, 0, 10, true, {0, 2, 4, 4, 6, 10}},
        {{}, 0, 10, true, {}},
        {{2, 4}, 3, 10, false, {2, 4}}, // a range outside [start, end]
        {{6, 8, 2, 4}, 0, 10, false, {6, 8, 2, 4}},
        {{2, 4}, 5, 1, false, {2, 4}},
    };
    for (const Case& c : cases) {
        RmHandle list = listBlock(c.list);
        RmHandle same = list;
        EXPECT_EQ(InvertSelections(&list, c.start, c.end), c.ok)
            << testing::PrintToString(c.list) << " in " << c.start << ".." << c.end;
        // The block is kept even when the list grows, as from four values to six in the first
        // case.
        EXPECT_EQ(list, same);
        EXPECT_EQ(valuesOf(list), c.expected)
            << testing::PrintToString(c.list) << " in " << c.start << ".." << c.end;
        DisposeBlock(list);
    }
    RmHandle none = nullptr;
    EXPECT_TRUE(InvertSelections(&none, 0, 10));
    EXPECT_EQ(none, nullptr);
}

// Maps the lists into one cleared map for a text of length bytes and reads it back.
Values throughMap(const std::vector<Values>& lists, int32_t length, uint8_t* firstByte = nullptr) {
    // Byte i of the text is bit i + 1 of the map, so length + 1 bits are needed. For length 10
    // that is 11 bits in two bytes, and this formula gives three.
    std::vector<uint8_t> map(size_t(length) / 8 + 2, 0);
    for (const Values& v : lists) {
        RmHandle list = listBlock(v);
        EXPECT_TRUE(SelectionToMap(map.data(), length, list));
        DisposeBlock(list);
    }
    if (firstByte)
        *firstByte = map[0];
    // Starts as a non-null address that is no block, so a null afterwards proves that
    // MapToSelection stored it.
    RmHandle out = reinterpret_cast<RmHandle>(&map);
    int32_t count = -1;
    EXPECT_TRUE(MapToSelection(map.data(), length, &out, &count));
    if (count == 0) {
        EXPECT_EQ(out, nullptr);
        return {};
    }
    Values values = valuesOf(out);
    // The count is of values, two for each range.
    EXPECT_EQ(int32_t(values.size()), count);
    DisposeBlock(out);
    return values;
}

TEST(Selections, BitMapsMergeSelections) {
    uint8_t firstByte = 0;
    EXPECT_EQ(throughMap({{0, 3}}, 3, &firstByte), (Values{0, 3}));
    // Bytes 0 to 2 are bits 1 to 3, which is 2 + 4 + 8 = 0x0E.
    EXPECT_EQ(firstByte, 0x0E);
    struct Case {
        std::vector<Values> lists;
        int32_t length;
        Values expected;
    } cases[] = {
        {{{0, 2}, {2, 4}}, 10, {0, 4}},
        {{{1, 1}}, 10, {}},
        {{}, 10, {}},
        {{{0, 2, 5, 9}, {1, 3, 9, 10}}, 10, {0, 3, 5, 10}},
        {{{7, 9, 70, 200, 300, 1000}}, 1000, {7, 9, 70, 200, 300, 1000}},
        {{{0, 1000}, {1, 2}}, 1000, {0, 1000}},
        {{{63, 64, 64, 65, 127, 129}}, 200, {63, 65, 127, 129}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(throughMap(c.lists, c.length), c.expected) << testing::PrintToString(c.lists);
}

TEST(Selections, BitMapEdges) {
    uint8_t map[4] = {};
    RmHandle outside = listBlock({5, 20});
    EXPECT_FALSE(SelectionToMap(map, 10, outside)); // a range past the text is refused
    EXPECT_TRUE(SelectionToMap(map, 0, outside));   // nothing to do for an empty text
    // The refusal must come before any bit is set, although bytes 5 to 9 of the range do lie in
    // the text.
    EXPECT_EQ(map[0] | map[1] | map[2], 0);
    EXPECT_TRUE(SelectionToMap(map, 10, nullptr));
    DisposeBlock(outside);

    // Bit 0 stands for no byte: a map with it set reads back from byte 0.
    map[0] = 0x03;
    RmHandle list = nullptr;
    int32_t count = -1;
    ASSERT_TRUE(MapToSelection(map, 10, &list, &count));
    // Bit 1 is byte 0. Counting bit 0 as well would start the range at -1.
    EXPECT_EQ(valuesOf(list), (Values{0, 1}));
    DisposeBlock(list);
    // For an empty text neither output is written, unlike a map without set bits, which gives a
    // null list and a count of 0.
    list = reinterpret_cast<RmHandle>(map);
    count = -1;
    EXPECT_TRUE(MapToSelection(map, 0, &list, &count));
    EXPECT_EQ(list, reinterpret_cast<RmHandle>(map));
    EXPECT_EQ(count, -1);
}

// Ranges are taken in list order, sorted or not, and empty ones get no brackets. A list of only
// empty ranges succeeds with an empty text, while a list without pairs is refused.
TEST(Selections, ExtractSelectionsBuildsANewText) {
    const std::string text = "abcdef";
    struct Case {
        Values list;
        bool ok;
        const char* expected;
    } cases[] = {
        {{1, 3, 3, 3, 4, 6}, true, "(bc)(ef)"},
        {{4, 6, 0, 1}, true, "(ef)(a)"},
        {{2, 2}, true, ""},
        {{}, false, ""},
        {{1, 2, 3}, false, ""},
    };
    for (const Case& c : cases) {
        RmHandle list = listBlock(c.list);
        // A recognisable non-block value, which a refused call must leave in place.
        RmHandle result = reinterpret_cast<RmHandle>(&list);
        EXPECT_EQ(
            ExtractSelections(bytes(text), list, bytes("("), 1, bytes(")"), 1, &result, 0, nullptr),
            c.ok);
        if (c.ok) {
            EXPECT_EQ(textOf(result), c.expected);
            DisposeBlock(result);
        } else {
            EXPECT_EQ(result, reinterpret_cast<RmHandle>(&list));
        }
        DisposeBlock(list);
    }
}

TEST(Selections, ExtractSelectionsCallsBackPerPairAndStops) {
    const std::string text(25000, 'x');
    Values pairs;
    for (int32_t i = 0; i < 25000; ++i)
        pairs.insert(pairs.end(), {i, i + 1});
    RmHandle list = listBlock(pairs);
    RmHandle result = nullptr;
    YieldProbe probe;
    ASSERT_TRUE(ExtractSelections(bytes(text), list, nullptr, 0, nullptr, 0, &result,
                                  probe.context(), YieldProbe::callback));
    EXPECT_EQ(GetBlockSize(result), 25000);
    // Positions here index the list's values, so 10000 pairs done are reported as 20000.
    EXPECT_EQ(probe.positions, (Values{20000, 40000}));
    DisposeBlock(result);
    YieldProbe stopper;
    stopper.stopAtCall = 1;
    ASSERT_TRUE(ExtractSelections(bytes(text), list, nullptr, 0, nullptr, 0, &result,
                                  stopper.context(), YieldProbe::callback));
    // A stop answers true but gives no text. The variable still held the disposed block's handle,
    // so the null was written by this call.
    EXPECT_EQ(result, nullptr);
    DisposeBlock(list);
}

// Overlapping and touching ranges merge: 0 to 2 with 1 to 3 gives 0 to 3, and 5 to 8 with 8 to 9
// gives 5 to 9. Empty and reversed ranges vanish. With length 0 the list is accepted and left
// alone, although 3 to 4 lies outside such a text.
TEST(Selections, OrderSelectionsSortsAndMerges) {
    struct Case {
        Values list;
        int32_t length;
        bool ok;
        Values expected;
    } cases[] = {
        {{5, 8, 0, 2, 1, 3, 8, 9}, 10, true, {0, 3, 5, 9}},
        {{4, 4, 7, 2}, 10, true, {}},
        {{0, 10}, 10, true, {0, 10}},
        {{0, 11}, 10, false, {0, 11}},
        {{3, 4}, 0, true, {3, 4}},
    };
    for (const Case& c : cases) {
        RmHandle list = listBlock(c.list);
        RmHandle same = list;
        EXPECT_EQ(OrderSelections(&list, c.length), c.ok) << testing::PrintToString(c.list);
        EXPECT_EQ(list, same);
        EXPECT_EQ(valuesOf(list), c.expected) << testing::PrintToString(c.list);
        DisposeBlock(list);
    }
}

} // namespace
