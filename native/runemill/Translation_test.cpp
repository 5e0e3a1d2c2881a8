#include "RandomUtf8_test.h"
#include "ReferenceUtf8_test.h"
#include "TextFixtures_test.h"
#include "YieldProbe_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes the block over: answers its bytes and disposes it.
std::string take(RmHandle h) {
    const std::string s(static_cast<const char*>(LockBlock(h)), size_t(GetBlockSize(h)));
    DisposeBlock(h);
    return s;
}

// A sorted table from (from, to) pairs of UTF-8 characters.
struct Table {
    std::vector<int32_t> from, to;
    Table(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        for (const auto& [f, t] : pairs) {
            from.push_back(packed(f));
            to.push_back(packed(t));
        }
        utf8_SortMask(from.data(), to.data(), 0, int32_t(from.size()));
    }
    static int32_t packed(const std::string& c) {
        int32_t value = 0, start = 0, next = 0;
        utf8_GetNextCharAsLong(reinterpret_cast<const uint8_t*>(c.data()), 0, int32_t(c.size()),
                               &start, &value, &next);
        return value;
    }
    int32_t count() const { return int32_t(from.size()); }
};

RmBool maskString(RmHandle text, int32_t start, int32_t end, const Table& t, RmHandle* out,
                  YieldProbe* probe = nullptr) {
    int32_t reserved = 0;
    return utf8_MaskString(text, start, end, t.from.data(), t.to.data(), t.count(), out, &reserved,
                           probe ? probe->context() : 0, probe ? YieldProbe::callback : nullptr);
}

TEST(Translation, SortMaskCarriesToValuesInTheProcedureOrder) {
    int32_t from[] = {3, 1, 2, 1, int32_t(0x80989FF0u)};
    int32_t to[] = {30, 11, 20, 10, 40};
    utf8_SortMask(from, to, 0, 5);
    EXPECT_EQ(std::vector<int32_t>(from, from + 5),
              (std::vector<int32_t>{int32_t(0x80989FF0u), 1, 1, 2, 3}));
    EXPECT_EQ(std::vector<int32_t>(to, to + 5), (std::vector<int32_t>{40, 10, 11, 20, 30}));
    EXPECT_EQ(utf8_MaskChar(1, from, to, 5, 1), 10);
}

TEST(Translation, MaskCharLooksUpSortedOrScanned) {
    const int32_t from[] = {1, 1, 2}, to[] = {7, 8, 9};
    const int32_t unsortedFrom[] = {2, 1, 1}, unsortedTo[] = {9, 8, 7};
    struct Case {
        const int32_t *from, *to;
        int32_t count;
        RmBool sorted;
        int32_t value, expected;
    } cases[] = {
        {from, to, 0, 1, 1, 1},
        {from, to, 3, 1, 1, 7},
        {from, to, 3, 1, 2, 9},
        {from, to, 3, 1, 5, 5},
        {from, nullptr, 3, 1, 1, 1},
        {unsortedFrom, unsortedTo, 3, 0, 1, 8},
        {unsortedFrom, unsortedTo, 3, 0, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_MaskChar(c.value, c.from, c.to, c.count, c.sorted), c.expected)
            << c.value << " count " << c.count << " sorted " << int(c.sorted);
}

TEST(Translation, SetTests) {
    const int32_t set[] = {1, 5, 9};
    EXPECT_TRUE(utf8_MatchChar(set, 3, 5, 1));
    EXPECT_FALSE(utf8_MatchChar(set, 3, 5, 0));
    EXPECT_TRUE(utf8_MatchChar(set, 3, 6, 0));
    EXPECT_TRUE(utf8_MatchChar(set, 3, 6, 2)); // only 1 asks for membership
    EXPECT_FALSE(utf8_MatchChar(nullptr, 0, 6, 1));
    EXPECT_TRUE(utf8_MatchChar(nullptr, 0, 6, 0));
    const int32_t list[] = {9, 1, 5};
    EXPECT_TRUE(utf8_InList(1, list, 3));
    EXPECT_FALSE(utf8_InList(1, list, 1));
    EXPECT_FALSE(utf8_InList(9, list, 0));
}

TEST(Translation, MaskStringRewritesTheRange) {
    struct Case {
        const char* text;
        int32_t start, end;
        Table table;
        const char* expected;
    } cases[] = {
        {"a\xC3\xA9"
         "b",
         0,
         4,
         {{"a", "A"}, {"\xC3\xA9", "e"}},
         "Aeb"},
        {"xaaaay", 1, 5, {{"a", "\xC3\xA9"}}, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"a\x80"
         "b",
         0,
         3,
         {{"a", "A"}},
         "A\x80"
         "b"}, // a stray byte is kept
    };
    for (const Case& c : cases) {
        RmHandle text = makeText(c.text);
        RmHandle out = nullptr;
        ASSERT_TRUE(maskString(text, c.start, c.end, c.table, &out)) << c.text;
        EXPECT_EQ(take(out), c.expected) << c.text;
        DisposeBlock(text);
    }
    // A lead byte followed by a NUL byte is one character of two bytes; untranslated, both
    // bytes are copied.
    RmHandle text = makeText(std::string("\xC3\0a", 3));
    RmHandle out = nullptr;
    ASSERT_TRUE(maskString(text, 0, 3, Table{{"a", "A"}}, &out));
    EXPECT_EQ(take(out), std::string("\xC3\0A", 3));
    DisposeBlock(text);
}

TEST(Translation, MaskStringRefusesBadArguments) {
    const Table t{{"a", "A"}};
    RmHandle text = makeText("abc\xC3");
    RmHandle sentinel = reinterpret_cast<RmHandle>(&text);
    struct Case {
        int32_t start, end, count;
        bool table;
    } cases[] = {{-1, 2, 1, true}, {1, 1, 1, true}, {2, INT32_MIN, 1, true},
                 {0, 5, 1, true},  {0, 3, 0, true}, {0, 3, 1, false}};
    for (const Case& c : cases) {
        RmHandle out = sentinel;
        int32_t reserved = 0;
        EXPECT_FALSE(utf8_MaskString(text, c.start, c.end, c.table ? t.from.data() : nullptr,
                                     t.to.data(), c.count, &out, &reserved, 0, nullptr));
        EXPECT_EQ(out, sentinel) << c.start << " " << c.end;
    }
    DisposeBlock(text);
}

TEST(Translation, CancelledMaskStringKeepsTheWholeRange) {
    RmHandle text = makeText(std::string(25000, 'a'));
    YieldProbe probe;
    RmHandle out = nullptr;
    ASSERT_TRUE(maskString(text, 0, 25000, Table{{"a", "A"}}, &out, &probe));
    EXPECT_EQ(take(out), std::string(25000, 'A'));
    EXPECT_EQ(probe.positions, (std::vector<int32_t>{10000, 20000}));

    YieldProbe stopper;
    stopper.stopAtCall = 1;
    ASSERT_TRUE(maskString(text, 0, 25000, Table{{"a", "\xC3\xA9"}}, &out, &stopper));
    std::string expected;
    for (int i = 0; i < 10000; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(take(out), expected + std::string(15000, 'a'));
    EXPECT_EQ(stopper.positions, std::vector<int32_t>{10000});
    DisposeBlock(text);
}

RmBool maskSelection(RmHandle text, const std::vector<int32_t>& list, const Table& t, RmHandle* out,
                     YieldProbe* probe = nullptr) {
    return utf8_MaskStringSelection(text, list.data(), int32_t(list.size()), t.from.data(),
                                    t.to.data(), t.count(), out, probe ? probe->context() : 0,
                                    probe ? YieldProbe::callback : nullptr);
}

TEST(Translation, MaskStringSelectionTranslatesOnlyTheSelections) {
    const Table t{{"c", "C"}, {"a", "\xC3\xA9"}};
    struct Case {
        const char* text;
        std::vector<int32_t> list;
        const char* expected;
    } cases[] = {
        {"abcde", {2, 4}, "abCde"},
        {"abcde", {}, "abcde"},
        {"cacac",
         {0, 1, 1, 2, 4, 5},
         "C\xC3\xA9"
         "caC"},
        {"aaaa", {0, 4}, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Case& c : cases) {
        RmHandle text = makeText(c.text);
        RmHandle out = nullptr;
        ASSERT_TRUE(maskSelection(text, c.list, t, &out)) << c.text;
        EXPECT_EQ(take(out), c.expected) << c.text;
        DisposeBlock(text);
    }
}

TEST(Translation, MaskStringSelectionRefusesBadLists) {
    const Table t{{"c", "C"}};
    RmHandle text = makeText("ab\xC3\xA9"
                             "c");
    RmHandle sentinel = reinterpret_cast<RmHandle>(&text);
    // Each is refused before any work: the output stays as it was.
    const std::vector<int32_t> lists[] = {
        {3, 1},       // reversed
        {2, 4, 0, 1}, // out of order
        {0, 6},       // past the text
        {0, 1, 2},    // not whole pairs
    };
    for (const std::vector<int32_t>& list : lists) {
        RmHandle out = sentinel;
        EXPECT_FALSE(maskSelection(text, list, t, &out));
        EXPECT_EQ(out, sentinel);
    }
    RmHandle empty = NewBlock(0), out = nullptr;
    EXPECT_FALSE(maskSelection(empty, {}, t, &out));
    DisposeBlock(empty);
    DisposeBlock(text);
}

TEST(Translation, CancelFinishesTheSelectionInProgress) {
    RmHandle text = makeText(std::string(30000, 'c'));
    YieldProbe probe;
    probe.stopAtCall = 1;
    RmHandle out = nullptr;
    ASSERT_TRUE(maskSelection(text, {0, 15000, 15000, 30000}, Table{{"c", "C"}}, &out, &probe));
    EXPECT_EQ(take(out), std::string(15000, 'C') + std::string(15000, 'c'));
    EXPECT_EQ(probe.positions, std::vector<int32_t>{2});
    DisposeBlock(text);
}

} // namespace

namespace {

// [start, end) translated one character at a time through the sorted lookup: what a rewrite
// must give on any text, malformed or not (a byte that begins no well-formed character is
// copied as it stands), appended to out. Answers whether every character became one of its own
// length.
bool maskByStep(const std::string& text, int32_t start, int32_t end,
                const std::vector<int32_t>& from, const std::vector<int32_t>& to,
                std::string& out) {
    bool keptLengths = true;
    for (int32_t p = start; p < end;) {
        const int32_t length =
            referenceCharLength(reinterpret_cast<const uint8_t*>(text.data()) + p, end - p);
        uint32_t value = 0;
        for (int32_t i = length - 1; i >= 0; --i)
            value = value << 8 | uint8_t(text[size_t(p + i)]);
        const uint32_t translated =
            length == 1 && value >= 0x80
                ? value
                : uint32_t(utf8_MaskChar(int32_t(value), from.data(), to.data(),
                                         int32_t(from.size()), 1));
        const size_t before = out.size();
        if (translated == value) {
            out.append(text, size_t(p), size_t(length));
        } else {
            out += char(translated & 0xFF);
            for (int shift = 8; shift < 32; shift += 8)
                if ((translated >> shift) & 0xFF)
                    out += char(translated >> shift);
        }
        if (out.size() - before != size_t(length))
            keptLengths = false;
        p += length;
    }
    return keptLengths;
}

// Packed characters for random tables: ASCII, 2-, 3- and 4-byte characters, and forms only
// malformed text holds (a lead followed by ASCII or NUL, a continuation byte, a 0xFF lead).
const int32_t kPackedPool[] = {'a',
                               'b',
                               'e',
                               'z',
                               'A',
                               'E',
                               ' ',
                               '\n',
                               0,
                               0xA9C3,
                               0x89C3,
                               0xAC82E2,
                               int32_t(0x80989FF0u),
                               0x20C3,
                               0x0AE2,
                               0xC3,
                               0x80,
                               0xBFBF,
                               0x41C3,
                               0xFF,
                               int32_t(0x8080FFu)};
// The pool's 1-byte characters come first.
constexpr int32_t kAsciiInPool = 9;

} // namespace

TEST(Translation, MaskingAgreesWithTranslatingOneCharacterAtATime) {
    std::mt19937 rng(20261218);
    const auto pick = [&](int32_t n) {
        return std::uniform_int_distribution<int32_t>(0, n - 1)(rng);
    };
    for (int round = 0; round < 3000; ++round) {
        // Every fourth round a table of 1-byte characters only, which keeps all others.
        const int32_t poolSize = round % 4 == 2 ? kAsciiInPool : int32_t(std::size(kPackedPool));
        std::vector<int32_t> from, to;
        // Upper-casing ASCII letters, as the case tables do, in every other round.
        if (round % 2 == 0)
            for (int32_t c = 'a'; c <= 'z'; ++c) {
                from.push_back(c);
                to.push_back(c - 32);
            }
        for (int32_t n = 1 + pick(8); n > 0; --n) {
            from.push_back(kPackedPool[pick(poolSize)]);
            to.push_back(kPackedPool[pick(poolSize)]);
        }
        utf8_SortMask(from.data(), to.data(), 0, int32_t(from.size()));
        std::string text = randomUtf8(rng, size_t(1 + pick(300)));
        const int32_t size = int32_t(text.size());
        const int32_t end = 1 + pick(size);
        const int32_t start = pick(end);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ", [" << start << ", " << end << ")");

        RmHandle block = makeText(text);
        RmHandle out = nullptr;
        int32_t reserved = 0;
        std::string expected;
        maskByStep(text, start, end, from, to, expected);
        ASSERT_TRUE(utf8_MaskString(block, start, end, from.data(), to.data(), int32_t(from.size()),
                                    &out, &reserved, 0, nullptr));
        EXPECT_EQ(take(out), expected);

        // The same range as the one selection of a whole-text rewrite.
        const std::vector<int32_t> list = {start, end};
        out = nullptr;
        std::string whole = text.substr(0, size_t(start));
        maskByStep(text, start, end, from, to, whole);
        whole += text.substr(size_t(end));
        ASSERT_TRUE(utf8_MaskStringSelection(block, list.data(), 2, from.data(), to.data(),
                                             int32_t(from.size()), &out, 0, nullptr));
        EXPECT_EQ(take(out), whole);

        // Where it stands: the same text when every character keeps its length, else the text
        // untouched.
        std::string inPlace = text.substr(0, size_t(start));
        const bool inPlaceOk = maskByStep(text, start, end, from, to, inPlace);
        inPlace += text.substr(size_t(end));
        int32_t done = -1;
        ASSERT_EQ(utf8_MaskStringInPlace(block, start, end, from.data(), to.data(),
                                         int32_t(from.size()), &done, 0, nullptr) != 0,
                  inPlaceOk);
        EXPECT_EQ(take(block), inPlaceOk ? inPlace : text);
        if (inPlaceOk) {
            EXPECT_EQ(done, end);
        }
    }
}

namespace {

constexpr int32_t kMiB = 1 << 20;
// Where the large range starts, so that its blocks are not cut at round offsets of the text.
constexpr int32_t kLargeStart = 5;

// Seven MiB of random text, large enough to be translated in blocks on several threads, with
// ill-formed bytes planted across the MiB offsets from the range's start where the blocks are
// cut, two MiB of 0xFF bytes, in which no character start is sure, over two of them, and a
// 3-byte character before the last byte.
const std::string& largeText() {
    static const std::string text = [] {
        std::mt19937 rng(20261220);
        std::string s = randomUtf8(rng, size_t(7 * kMiB));
        const std::pair<int32_t, std::string> planted[] = {
            {1, "\xF0\x9F\x98\x80"}, // a 4-byte character across the cut
            {2, "ab\xE2"
                "cd"},               // a lead covering 1-byte characters
            {3, "\x80\xBF\x80\x80"}, // stray continuation bytes
            {6, "\xF8\x80\xFF\xC3"}, // leads of 0xF8 and up
        };
        for (const auto& [mib, bytes] : planted)
            s.replace(size_t(kLargeStart + mib * kMiB - 2), bytes.size(), bytes);
        s.replace(size_t(3 * kMiB + 100), size_t(2 * kMiB), size_t(2 * kMiB), '\xFF');
        s += "zzz\xE2\x82\xAC"
             "a";
        return s;
    }();
    return text;
}

struct LargeMask {
    RmBool result;
    std::string text;
};

LargeMask maskLarge(const Table& table, int32_t end, YieldProbe* probe = nullptr) {
    RmHandle block = makeText(largeText());
    RmHandle out = nullptr;
    const RmBool result = maskString(block, kLargeStart, end, table, &out, probe);
    DisposeBlock(block);
    return {result, out ? take(out) : std::string()};
}

std::string maskLargeByStep(const Table& table, int32_t end) {
    std::string expected;
    maskByStep(largeText(), kLargeStart, end, table.from, table.to, expected);
    return expected;
}

const Table kUpper = {{"a", "A"}, {"b", "B"}, {"e", "E"}, {"z", "Z"}};

} // namespace

// Compared whole: a failure does not print megabytes.
TEST(Translation, LargeRangesInBlocksGetTheOnePassTranslation) {
    const int32_t size = int32_t(largeText().size());
    const Table tables[] = {
        kUpper,
        // Multi-byte characters that keep their length, malformed ones among them.
        {{"a", "A"},
         {"\xC3\xA9", "\xC3\x89"},
         {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"},
         {"\xFF\x80\x80\x80", "\xE2\x82\xAC\x80"}},
        // One that does not: a single pass.
        {{"a", "A"}, {"\xC3\xA9", "e"}},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.count());
        YieldEvery every(1000);
        YieldProbe probe;
        const LargeMask masked = maskLarge(table, size, &probe);
        ASSERT_EQ(masked.result, 1);
        EXPECT_TRUE(masked.text == maskLargeByStep(table, size));
        EXPECT_TRUE(std::is_sorted(probe.positions.begin(), probe.positions.end()));
        EXPECT_GT(probe.calls(), 1);
        EXPECT_GT(probe.positions.front(), kLargeStart);
        EXPECT_LE(probe.positions.back(), size);
        // A range that ends inside the euro sign keeps its cut bytes as they stand.
        const LargeMask cut = maskLarge(table, size - 2);
        ASSERT_EQ(cut.result, 1);
        EXPECT_TRUE(cut.text == maskLargeByStep(table, size - 2));
    }
}

// Every character keeps its length in the first two tables: translated where it stands.
TEST(Translation, LargeRangesWhoseCharactersKeepTheirLengthsAreTranslatedWhereTheyStand) {
    const std::string& text = largeText();
    const int32_t size = int32_t(text.size());
    const struct {
        Table table;
        bool keeps;
    } cases[] = {
        {kUpper, true},
        {{{"a", "A"}, {"\xC3\xA9", "\xC3\x89"}, {"\xE2\x82\xAC", "\xE2\x82\xAD"}}, true},
        // The euro sign near the end becomes a 1-byte character.
        {{{"a", "A"}, {"\xE2\x82\xAC", "e"}}, false},
    };
    for (const auto& [table, keeps] : cases) {
        SCOPED_TRACE(table.count());
        RmHandle block = makeText(text);
        int32_t done = -1;
        EXPECT_EQ(utf8_MaskStringInPlace(block, kLargeStart, size, table.from.data(),
                                         table.to.data(), table.count(), &done, 0, nullptr),
                  keeps ? 1 : 0);
        const std::string result = take(block);
        EXPECT_TRUE(result ==
                    (keeps ? text.substr(0, kLargeStart) + maskLargeByStep(table, size) : text));
        if (keeps) {
            EXPECT_EQ(done, size);
        }
    }
}

TEST(Translation, AStoppedLargeRangeKeepsATranslatedPrefixAndTheRestAsItWas) {
    const std::string rest = largeText().substr(kLargeStart);
    const std::string all = maskLargeByStep(kUpper, int32_t(largeText().size()));
    YieldEvery every(1000);
    YieldProbe stop;
    stop.stopAtCall = 3;
    const LargeMask masked = maskLarge(kUpper, int32_t(largeText().size()), &stop);
    ASSERT_EQ(masked.result, 1);
    EXPECT_EQ(stop.calls(), 3);
    ASSERT_EQ(masked.text.size(), rest.size());
    const size_t translated =
        size_t(std::mismatch(masked.text.begin(), masked.text.end(), all.begin()).first -
               masked.text.begin());
    EXPECT_LT(translated, rest.size());
    EXPECT_TRUE(masked.text.compare(translated, std::string::npos, rest, translated) == 0);

    // Where it stands, the stop leaves the same: a translated prefix up to where it ended (the
    // blocks that other threads had begun are finished).
    RmHandle block = makeText(largeText());
    YieldProbe stopInPlace;
    stopInPlace.stopAtCall = 3;
    int32_t done = -1;
    ASSERT_EQ(utf8_MaskStringInPlace(block, kLargeStart, int32_t(largeText().size()),
                                     kUpper.from.data(), kUpper.to.data(), kUpper.count(), &done,
                                     stopInPlace.context(), YieldProbe::callback),
              1);
    EXPECT_EQ(stopInPlace.calls(), 3);
    const std::string inPlace = take(block).substr(kLargeStart);
    const size_t end = size_t(done - kLargeStart);
    EXPECT_GT(end, 0u);
    EXPECT_LE(end, rest.size());
    EXPECT_TRUE(inPlace.compare(0, end, all, 0, end) == 0);
    EXPECT_TRUE(inPlace.compare(end, std::string::npos, rest, end) == 0);
}
