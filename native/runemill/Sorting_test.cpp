#include "YieldProbe_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A text built from pieces, each remembered as the range it occupies.
struct Pieces {
    std::string text;
    std::vector<int32_t> ranges; // start, end per piece

    int32_t add(const std::string& piece) {
        ranges.push_back(int32_t(text.size()));
        text += piece;
        ranges.push_back(int32_t(text.size()));
        text += ' ';
        return int32_t(ranges.size() / 2 - 1);
    }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(text.data()); }
    const int32_t* range(int32_t i) const { return &ranges[size_t(i) * 2]; }
};

constexpr int32_t kE = 0xA9C3; // é packed

int sign(int32_t v) {
    return (v > 0) - (v < 0);
}

struct Table {
    std::vector<int32_t> from, to;
    int32_t count() const { return int32_t(from.size()); }
};

// The heapsort of the sorting rules, step by step over records numbered 1 to n, exchanging
// whole records, with CompareSelections: the order every sort of the library must leave.
void referenceHeapSort(std::vector<int32_t>& list, int32_t recordValues, const std::string& text,
                       const Table& table) {
    const int64_t n = int64_t(list.size()) / recordValues;
    auto record = [&](int64_t k) { return list.data() + (k - 1) * recordValues; };
    auto compare = [&](int64_t a, int64_t b) {
        return CompareSelections(record(a), record(b),
                                 reinterpret_cast<const uint8_t*>(text.data()), table.from.data(),
                                 table.to.data(), table.count());
    };
    auto exchange = [&](int64_t a, int64_t b) {
        std::swap_ranges(record(a), record(a) + recordValues, record(b));
    };
    if (n < 2)
        return;
    int64_t l = n / 2 + 1;
    int64_t r = n;
    for (;;) {
        int64_t i;
        if (l > 1) {
            l = l - 1;
            i = l;
        } else {
            exchange(1, r);
            r = r - 1;
            if (r == 1)
                return;
            i = 1;
        }
        for (int64_t j = 2 * i; j <= r; j = 2 * i) {
            if (j < r && compare(j, j + 1) < 0)
                j = j + 1;
            if (compare(i, j) >= 0)
                break;
            exchange(i, j);
            i = j;
        }
    }
}

// What a sorted list says to whoever reads it: the text of every range, record by record.
std::vector<std::string> textsOf(const std::vector<int32_t>& list, const std::string& text) {
    std::vector<std::string> texts;
    for (size_t v = 0; v + 1 < list.size(); v += 2)
        texts.push_back(text.substr(size_t(list[v]), size_t(list[v + 1] - list[v])));
    return texts;
}

// A block holding values.
RmHandle blockOf(const std::vector<int32_t>& values) {
    const auto bytes = int32_t(values.size() * sizeof(int32_t));
    RmHandle block = NewBlock(bytes);
    std::memcpy(LockBlock(block), values.data(), size_t(bytes));
    UnlockBlock(block);
    return block;
}

// Whether a block holds values, or nothing.
bool holds(RmHandle block, const std::vector<int32_t>& values) {
    if (GetBlockSize(block) != int32_t(values.size() * sizeof(int32_t)))
        return false;
    const bool same =
        values.empty() || std::memcmp(LockBlock(block), values.data(), values.size() * 4) == 0;
    if (!values.empty())
        UnlockBlock(block);
    return same;
}

// utf8_PlaceFollowingInText over starts (and packed keys, unless none) copied into blocks of
// their own, which must come back empty after a sort and as they were after a refusal.
RmBool placeFollowing(const std::string& text, const std::vector<int32_t>& starts,
                      const std::vector<int32_t>* keys, int32_t count, const int32_t* from,
                      const int32_t* to, int32_t tableCount, std::vector<int32_t>& places,
                      intptr_t context = 0, RmYieldCallback callback = nullptr) {
    RmHandle startsBlock = blockOf(starts);
    RmHandle keysBlock = keys ? blockOf(*keys) : nullptr;
    const RmBool result = utf8_PlaceFollowingInText(
        reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), &startsBlock,
        keys ? &keysBlock : nullptr, count, from, to, tableCount, places.data(), context, callback);
    if (result) {
        EXPECT_TRUE(holds(startsBlock, {}) && (!keys || holds(keysBlock, {})))
            << "the blocks are the work's memory";
    } else if (!callback) {
        EXPECT_TRUE(holds(startsBlock, starts) && (!keys || holds(keysBlock, *keys)));
    }
    DisposeBlock(startsBlock);
    DisposeBlock(keysBlock);
    return result;
}

// The places an order gives records of the lengths given: each one's offset once they stand one
// after the other in that order.
std::vector<int32_t> placesOf(const std::vector<int32_t>& order,
                              const std::vector<int32_t>& lengths) {
    std::vector<int32_t> places(order.size(), -1);
    int32_t place = 0;
    for (const int32_t record : order) {
        places[size_t(record)] = place;
        place += lengths[size_t(record)];
    }
    return places;
}

} // namespace

TEST(CompareSelections, OrdersByCodePointThenByteLength) {
    struct Case {
        const char* name;
        std::string a, b;
        int expected;
        std::vector<int32_t> from, to;
    } cases[] = {
        {"first character decides", "b", "ab", 1, {}, {}},
        {"shorter prefix first", "a", "ab", -1, {}, {}},
        {"empty first", "", "a", -1, {}, {}},
        {"two empties equal", "", "", 0, {}, {}},
        {"code points, not letters", "A", "a", -1, {}, {}},
        {"a table maps before comparing", "A", "a", 0, {'a'}, {'A'}},
        {"code point, not packed value", "\xF0\x9F\x98\x80", "z", 1, {}, {}},
        {"two-byte after one-byte", "\xC3\xA9", "z", 1, {}, {}},
        {"translated to a longer character", "a", "f", 1, {'a'}, {kE}},
        {"equal characters, byte lengths decide", "\xC1\x81", "A", 1, {}, {}},
        {"a truncated lead is compared by its byte", "\xC3", "b", 1, {}, {}},
        {"a difference before the truncated lead decides", "a\xC3", "b", -1, {}, {}},
        {"a stray byte is compared, not passed over",
         "a\x80"
         "b",
         "ab",
         1,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces p;
        p.add(c.a);
        p.add(c.b);
        const int32_t count = int32_t(c.from.size());
        EXPECT_EQ(sign(CompareSelections(p.range(0), p.range(1), p.bytes(), c.from.data(),
                                         c.to.data(), count)),
                  c.expected);
        EXPECT_EQ(sign(CompareSelections(p.range(1), p.range(0), p.bytes(), c.from.data(),
                                         c.to.data(), count)),
                  -c.expected);
    }
}

TEST(SortSelections, KeysOrderRecordsAndEqualKeysKeepTheHeapsortOrder) {
    Pieces p;
    const char* keys[] = {"b", "a", "b", "a", "b", "c", "a"};
    std::vector<int32_t> records;
    for (const char* key : keys) {
        const int32_t k = p.add(key);
        const int32_t r = p.add(std::string(key) + "-record-" + std::to_string(records.size()));
        records.insert(records.end(), {p.range(k)[0], p.range(k)[1], p.range(r)[0], p.range(r)[1]});
    }
    std::vector<int32_t> sorted = records;
    ASSERT_EQ(utf8_SortKeySelections(p.bytes(), sorted.data(), int32_t(sorted.size() * 4), nullptr,
                                     nullptr, 0),
              1);
    // Records numbered 1 to 7 in text order; the three a's and the three b's come out in the
    // order the heapsort leaves equal keys in.
    const int expectedOrder[] = {7, 2, 4, 1, 3, 5, 6};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const int32_t* expected = &records[size_t(expectedOrder[i] - 1) * 4];
        EXPECT_TRUE(std::equal(expected, expected + 4, &sorted[size_t(i) * 4]));
    }

    // Three equal selections: the heapsort moves the first to the end, where it can be seen.
    // Selections of the very same bytes read the same in any order and keep their list order.
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<int32_t> sorted;
    } cases[] = {
        {"equal through the table", {"x", "X", "x"}, {2, 3, 4, 5, 0, 1}},
        {"the same bytes", {"x", "x", "x"}, {0, 1, 2, 3, 4, 5}},
    };
    const int32_t from[] = {'X'};
    const int32_t to[] = {'x'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces same;
        for (const std::string& text : c.texts)
            same.add(text);
        std::vector<int32_t> list = same.ranges;
        ASSERT_EQ(utf8_SortSelections(same.bytes(), list.data(), 24, from, to, 1), 1);
        EXPECT_EQ(list, c.sorted);
    }
}

TEST(SortSelections, RefusesBadListsAndLeavesThemUntouched) {
    Pieces p;
    p.add("b");
    p.add("a");
    const std::vector<int32_t> original = p.ranges;
    struct Case {
        const char* name;
        std::vector<int32_t> list;
        int32_t bytes;
        int32_t tableCount;
        RmBool expected;
    } cases[] = {
        {"not a whole number of records", original, 12, 0, 0},
        {"a negative size", original, -8, 0, 0},
        {"a range ending before its start", {2, 1, 0, 1}, 16, 0, 0},
        {"a range starting below 0", {-1, 1, 0, 1}, 16, 0, 0},
        {"a table count without arrays", original, 16, 1, 0},
        {"one record", {2, 3}, 8, 0, 1},
        {"no record", {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> list = c.list;
        EXPECT_EQ(
            utf8_SortSelections(p.bytes(), list.data(), c.bytes, nullptr, nullptr, c.tableCount),
            c.expected);
        EXPECT_EQ(list, c.list);
    }
}

// The list sorts must leave what the heapsort of the sorting rules leaves, ties included, as
// far as the texts show: over clean text with and without a table, with many equal keys and
// records and with none, over text whose byte lengths or unreadable bytes make the comparison
// irregular, and over lists long enough to be sorted on several threads. A key selection's
// record is its key and a tail, so equal keys come with equal and with different records.
TEST(SortSelections, MatchesTheHeapsortWithCompareSelections) {
    struct Case {
        const char* name;
        std::vector<std::string> alphabet;
        int minLength, maxLength;
        Table table;
        int32_t records;
    } cases[] = {
        {"clean text, many ties", {"a", "b", "A", "\xC3\xA9", "\xF0\x9F\x98\x80"}, 0, 4, {}, 3000},
        {"clean text, no ties", {"a", "b", "c", "d", "\xC3\xA9", "\xE2\x82\xAC"}, 12, 40, {}, 3000},
        {"a table that keeps byte lengths",
         {"a", "b", "A", "B", "\xC3\xA9", "\xC3\x89"},
         0,
         4,
         {{'A', 'B', 0x89C3}, {'a', 'b', kE}},
         3000},
        {"a table that changes byte lengths",
         {"a", "e", "\xC3\xA9", "x"},
         0,
         4,
         {{kE}, {'e'}},
         3000},
        {"overlong and unreadable bytes",
         {"a", "A", "\xC1\x81", "\x80", "\xC3", " "},
         0,
         5,
         {},
         3000},
        // Standard UTF-8 is its own key; each of the other forms makes the sort read it.
        {"standard forms of three and four bytes",
         {"a", "\xE0\xA0\x80", "\xEF\xBF\xBF", "\xED\xA0\x80", "\xF0\x90\x80\x80",
          "\xF4\x90\x80\x80", "\xF7\xBF\xBF\xBF"},
         0,
         4,
         {},
         3000},
        {"an overlong form of three bytes", {"a", "A", "\xE0\x81\x81"}, 0, 4, {}, 3000},
        {"an overlong form of four bytes", {"a", "A", "\xF0\x80\x81\x81"}, 0, 4, {}, 3000},
        {"a lead byte from F8", {"a", "\xF8\x80\x80\x80"}, 0, 4, {}, 3000},
        {"a long list, duplicate lines", {"a", "b", "c", "\xC3\xA9"}, 0, 9, {}, 140'000},
        {"a long list of one key", {"a"}, 1, 1, {}, 140'000},
        {"a long list, equal through a table",
         {"a", "b", "A", "B", "\xC3\xA9", "\xC3\x89"},
         3,
         9,
         {{'A', 'B', 0x89C3}, {'a', 'b', kE}},
         140'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        auto randomText = [&](int minLength, int maxLength) {
            std::string s;
            const int length = minLength + int(random() % unsigned(maxLength - minLength + 1));
            for (int k = 0; k < length; ++k)
                s += c.alphabet[random() % c.alphabet.size()];
            return s;
        };
        std::string text;
        std::vector<int32_t> selections, keySelections;
        for (int32_t i = 0; i < c.records; ++i) {
            const int32_t start = int32_t(text.size());
            text += randomText(c.minLength, c.maxLength);
            const int32_t end = int32_t(text.size());
            text += random() % 2 ? "-" : randomText(0, 2);
            selections.insert(selections.end(), {start, end});
            keySelections.insert(keySelections.end(), {start, end, start, int32_t(text.size())});
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        for (std::vector<int32_t>* list : {&selections, &keySelections}) {
            const int32_t recordValues = list == &selections ? 2 : 4;
            std::vector<int32_t> expected = *list, sorted = *list;
            referenceHeapSort(expected, recordValues, text, c.table);
            const auto sort = recordValues == 2 ? utf8_SortSelections : utf8_SortKeySelections;
            ASSERT_EQ(sort(bytes, sorted.data(), int32_t(sorted.size() * 4), c.table.from.data(),
                           c.table.to.data(), c.table.count()),
                      1);
            EXPECT_EQ(textsOf(sorted, text), textsOf(expected, text));
            // The order of the records is the sort's, record for record, and the list stays.
            // Key selections are ordered through their keys alone.
            const std::vector<int32_t> unsorted = *list;
            std::vector<int32_t> ranges;
            for (size_t i = 0; i < unsorted.size(); i += size_t(recordValues))
                ranges.insert(ranges.end(), {unsorted[i], unsorted[i + 1]});
            const std::vector<int32_t> unordered = ranges;
            std::vector<int32_t> order(ranges.size() / 2, -1);
            const auto orderOf =
                recordValues == 2 ? utf8_OrderSelectionsInText : utf8_OrderKeysInText;
            ASSERT_EQ(orderOf(bytes, int32_t(text.size()), ranges.data(),
                              int32_t(ranges.size() * 4), c.table.from.data(), c.table.to.data(),
                              c.table.count(), order.data(), 0, nullptr),
                      1);
            EXPECT_EQ(ranges, unordered);
            std::vector<int32_t> ordered;
            for (const int32_t index : order)
                ordered.insert(ordered.end(), unsorted.begin() + index * recordValues,
                               unsorted.begin() + (index + 1) * recordValues);
            EXPECT_EQ(ordered, sorted);
            std::sort(expected.begin(), expected.end());
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, expected) << "every record once";
        }
        // The key selections' records follow one another: given by their starts alone, they
        // take the order they take as a list of selections, and the heapsort's texts.
        std::vector<int32_t> starts, records;
        for (size_t i = 0; i < keySelections.size(); i += 4) {
            starts.push_back(keySelections[i + 2]);
            records.insert(records.end(), {keySelections[i + 2], keySelections[i + 3]});
        }
        starts.push_back(int32_t(text.size()));
        std::vector<int32_t> places(size_t(c.records), -1), bySelections(size_t(c.records), -1);
        ASSERT_EQ(placeFollowing(text, starts, nullptr, c.records, c.table.from.data(),
                                 c.table.to.data(), c.table.count(), places),
                  1);
        ASSERT_EQ(utf8_OrderSelectionsInText(bytes, int32_t(text.size()), records.data(),
                                             int32_t(records.size() * 4), c.table.from.data(),
                                             c.table.to.data(), c.table.count(),
                                             bySelections.data(), 0, nullptr),
                  1);
        std::vector<int32_t> lengths;
        for (size_t i = 0; i + 1 < starts.size(); ++i)
            lengths.push_back(starts[i + 1] - starts[i]);
        EXPECT_EQ(places, placesOf(bySelections, lengths));
        // Their keys, each at the start of its record, take the keys' order.
        std::vector<int32_t> keys, keyRanges;
        std::vector<int32_t> byKeys(size_t(c.records), -1), keyPlaces(size_t(c.records), -1);
        for (size_t i = 0; i < keySelections.size(); i += 4) {
            keys.push_back(keySelections[i + 1] - keySelections[i]);
            keyRanges.insert(keyRanges.end(), {keySelections[i], keySelections[i + 1]});
        }
        ASSERT_EQ(placeFollowing(text, starts, &keys, c.records, c.table.from.data(),
                                 c.table.to.data(), c.table.count(), keyPlaces),
                  1);
        ASSERT_EQ(utf8_OrderKeysInText(bytes, int32_t(text.size()), keyRanges.data(),
                                       int32_t(keyRanges.size() * 4), c.table.from.data(),
                                       c.table.to.data(), c.table.count(), byKeys.data(), 0,
                                       nullptr),
                  1);
        EXPECT_EQ(keyPlaces, placesOf(byKeys, lengths));
        std::vector<int32_t> expected = records, ordered;
        referenceHeapSort(expected, 2, text, c.table);
        for (const int32_t index : bySelections)
            ordered.insert(ordered.end(),
                           {records[size_t(index) * 2], records[size_t(index) * 2 + 1]});
        EXPECT_EQ(textsOf(ordered, text), textsOf(expected, text));
    }
}

TEST(PlaceFollowing, RefusesStartsThatDoNotFollowOneAnother) {
    const std::string text = "b\na\n";
    const int32_t kA = 'a';
    struct Case {
        const char* name;
        std::vector<int32_t> starts;
        int32_t count;
        int32_t tableCount;
        RmBool expected;
        std::vector<int32_t> places;
        std::vector<int32_t> keys = {}; // packed, none for lines alone
    } cases[] = {
        {"two lines", {0, 2, 4}, 2, 0, 1, {2, 0}},
        {"one line", {2, 4}, 1, 0, 1, {0}},
        {"no line", {4}, 0, 0, 1, {}},
        {"an empty record between", {0, 2, 2, 4}, 3, 0, 1, {2, 0, 0}},
        {"a start below the one before", {2, 0, 4}, 2, 0, 0, {-1, -1}},
        {"a first start below 0", {-1, 2, 4}, 2, 0, 0, {-1, -1}},
        {"an end past the text", {0, 2, 5}, 2, 0, 0, {-1, -1}},
        {"a block without the end", {0, 2}, 2, 0, 0, {-1, -1}},
        {"a negative count", {0}, -1, 0, 0, {}},
        {"a table count without arrays", {0, 2, 4}, 2, 1, 0, {-1, -1}},
        // Keys of one byte at the start of each line, and after it.
        {"keys", {0, 2, 4}, 2, 0, 1, {2, 0}, {1, 1}},
        {"a key past its line", {0, 2, 4}, 2, 0, 0, {-1, -1}, {1, 2 << 16 | 1}},
        {"a key for each line but one", {0, 2, 4}, 2, 0, 0, {-1, -1}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> places(c.places.size(), -1);
        EXPECT_EQ(placeFollowing(text, c.starts, c.keys.empty() ? nullptr : &c.keys, c.count,
                                 c.tableCount > 0 ? nullptr : &kA, nullptr, c.tableCount, places),
                  c.expected);
        EXPECT_EQ(places, c.places);
    }
}

TEST(QSortV, IsTheHeapsortOfTheSortingRulesRecordForRecord) {
    // Equal and irregular ranges, where any other procedure would leave another order.
    std::mt19937 random(11);
    const char* const alphabet[] = {"a", "A", "\xC1\x81", "\x80", "\xC3", "\xC3\xA9"};
    std::string text;
    std::vector<int32_t> list;
    for (int i = 0; i < 3000; ++i) {
        const int32_t start = int32_t(text.size());
        for (unsigned k = random() % 4; k > 0; --k)
            text += alphabet[random() % 6];
        list.insert(list.end(), {start, int32_t(text.size()), i});
    }
    const Table table{{'A'}, {'a'}};
    std::vector<int32_t> expected = list;
    referenceHeapSort(expected, 3, text, table);
    qSortV(list.data(), 3000, 12, CompareSelections, reinterpret_cast<const uint8_t*>(text.data()),
           table.from.data(), table.to.data(), table.count());
    EXPECT_EQ(list, expected);
}

TEST(QSortV, SortsRecordsOfAnySizeWithTheCallersComparison) {
    // Three-value records ordered by their last value, descending; the context arguments
    // arrive unchanged.
    static const uint8_t* const kText = reinterpret_cast<const uint8_t*>("t");
    static const int32_t kFrom[] = {1};
    auto descendingByThird = [](const int32_t* a, const int32_t* b, const uint8_t* text,
                                const int32_t* from, const int32_t* to, int32_t count) {
        EXPECT_EQ(text, kText);
        EXPECT_EQ(from, kFrom);
        EXPECT_EQ(to, nullptr);
        EXPECT_EQ(count, 5);
        return b[2] - a[2];
    };
    std::vector<int32_t> records = {1, 1, 3, 2, 2, 9, 3, 3, 1, 4, 4, 7};
    qSortV(records.data(), 4, 12, descendingByThird, kText, kFrom, nullptr, 5);
    EXPECT_EQ(records, (std::vector<int32_t>{2, 2, 9, 4, 4, 7, 1, 1, 3, 3, 3, 1}));
}

TEST(SortPattern, ReportsWhereTheSearchStoppedAndChangesNothing) {
    const std::string text = "12 ab 345 c 6";
    RmHandle block = NewBlock(int32_t(text.size()));
    std::memcpy(LockBlock(block), text.data(), text.size());
    UnlockBlock(block);
    const int32_t digits[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const PatternPartRecord part{digits, 10, 1, 0, 1};
    const PatternPartRecord* parts[] = {&part};

    int32_t stop = -1;
    EXPECT_EQ(utf8_SortPattern(&block, 0, 13, parts, 1, &stop, 0, nullptr), 1);
    EXPECT_EQ(stop, 13);

    stop = -1;
    EXPECT_EQ(utf8_SortPattern(&block, 5, 5, parts, 1, &stop, 0, nullptr), 1);
    EXPECT_EQ(utf8_SortPattern(&block, 0, 13, parts, 0, &stop, 0, nullptr), 1);
    EXPECT_EQ(stop, -1);
    EXPECT_EQ(utf8_SortPattern(&block, 0, 14, parts, 1, &stop, 0, nullptr), 0);

    struct Stopper {
        static RmBool stop(intptr_t, int32_t) { return 0; }
    };
    const int32_t saved = YieldMax;
    YieldMax = 1;
    EXPECT_EQ(utf8_SortPattern(&block, 0, 13, parts, 1, &stop, 0, Stopper::stop), 1);
    YieldMax = saved;
    EXPECT_LT(stop, 13);

    EXPECT_EQ(GetBlockSize(block), 13);
    EXPECT_EQ(std::memcmp(LockBlock(block), text.data(), text.size()), 0);
    UnlockBlock(block);
    DisposeBlock(block);
}

// Only the keys are read: a key selection's record range may lie anywhere, even far outside
// the text, and the sort still orders by the keys exactly as qSortV with CompareSelections
// does, equal keys included.
TEST(SortSelections, KeySortsReadOnlyTheKeys) {
    const std::string text = "aab";
    const std::vector<int32_t> records = {2, 3, 2147483000, 2147483010, //
                                          0, 1, 2147483100, 2147483110, //
                                          1, 2, -5,         2147483647};
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::vector<int32_t> sorted = records;
    ASSERT_EQ(utf8_SortKeySelections(bytes, sorted.data(), int32_t(sorted.size() * 4), nullptr,
                                     nullptr, 0),
              1);
    std::vector<int32_t> byHeap = records;
    qSortV(byHeap.data(), 3, 16, CompareSelections, bytes, nullptr, nullptr, 0);
    EXPECT_EQ(sorted, byHeap);
    EXPECT_EQ(std::vector<int32_t>(sorted.begin() + 8, sorted.end()),
              std::vector<int32_t>(records.begin(), records.begin() + 4));
}

namespace {

// A callback that counts its calls, notes whether one came from another thread than the test's
// and where each stood, and answers 0 at a chosen call.
struct SortProbe {
    std::thread::id caller = std::this_thread::get_id();
    int stopAtCall = 0; // 0: never stop
    int calls = 0;
    bool fromAnotherThread = false;
    int32_t lowest = INT32_MAX, highest = INT32_MIN;

    static RmBool callback(intptr_t context, int32_t position) {
        auto* probe = reinterpret_cast<SortProbe*>(context);
        probe->fromAnotherThread |= std::this_thread::get_id() != probe->caller;
        probe->lowest = std::min(probe->lowest, position);
        probe->highest = std::max(probe->highest, position);
        return ++probe->calls == probe->stopAtCall ? 0 : 1;
    }
};

} // namespace

// The sorts that take a callback call it all through their work, on the calling thread alone,
// with a position in the text, and stop at once when it answers 0: they answer false, call back
// no more, and a list sorted in place still holds each of its records once. Called back or not,
// they give the same order. Long lists of clean text take the ranked road on several threads,
// with equal lines of the same bytes or, through a table, of different bytes; a table that
// changes byte lengths makes them sort over the text.
TEST(SortSelections, YieldAllThroughTheirWorkAndStopAtOnce) {
    const struct {
        const char* name;
        std::vector<std::string> alphabet;
        Table table;
        int32_t records;
    } cases[] = {
        {"clean lines", {"a", "b", "c", "\xC3\xA9"}, {}, 140'000},
        {"lines equal through a table", {"a", "b", "A", "B"}, {{'A', 'B'}, {'a', 'b'}}, 140'000},
        {"a table that changes byte lengths", {"a", "e", "\xC3\xA9"}, {{kE}, {'e'}}, 20'000},
    };
    for (const auto& c : cases) {
        std::mt19937 random(11);
        std::string text;
        std::vector<int32_t> starts, selections, keySelections;
        for (int32_t i = 0; i < c.records; ++i) {
            starts.push_back(int32_t(text.size()));
            for (int k = int(random() % 6); k > 0; --k)
                text += c.alphabet[random() % c.alphabet.size()];
            text += '\n';
            selections.insert(selections.end(), {starts.back(), int32_t(text.size())});
            keySelections.insert(keySelections.end(),
                                 {starts.back(), int32_t(text.size()), 0, int32_t(text.size())});
        }
        starts.push_back(int32_t(text.size()));
        // Each line's key: the line without its line break.
        std::vector<int32_t> keys;
        for (size_t i = 0; i + 1 < starts.size(); ++i)
            keys.push_back(starts[i + 1] - starts[i] - 1);
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const auto size = int32_t(text.size());
        const int32_t* from = c.table.from.data();
        const int32_t* to = c.table.to.data();
        const int32_t count = c.table.count();
        // Each export over the records, its result in out: an order, or the list sorted.
        const struct {
            const char* name;
            std::function<RmBool(std::vector<int32_t>&, intptr_t, RmYieldCallback)> run;
            bool sortsInPlace;
        } exports[] = {
            {"PlaceFollowingInText",
             [&](std::vector<int32_t>& out, intptr_t context, RmYieldCallback callback) {
                 out.assign(size_t(c.records), -1);
                 return placeFollowing(text, starts, nullptr, c.records, from, to, count, out,
                                       context, callback);
             },
             false},
            {"PlaceFollowingInText with keys",
             [&](std::vector<int32_t>& out, intptr_t context, RmYieldCallback callback) {
                 out.assign(size_t(c.records), -1);
                 return placeFollowing(text, starts, &keys, c.records, from, to, count, out,
                                       context, callback);
             },
             false},
            {"OrderSelectionsInText",
             [&](std::vector<int32_t>& out, intptr_t context, RmYieldCallback callback) {
                 out.assign(size_t(c.records), -1);
                 return utf8_OrderSelectionsInText(bytes, size, selections.data(),
                                                   int32_t(selections.size() * 4), from, to, count,
                                                   out.data(), context, callback);
             },
             false},
            {"OrderKeysInText",
             [&](std::vector<int32_t>& out, intptr_t context, RmYieldCallback callback) {
                 out.assign(size_t(c.records), -1);
                 return utf8_OrderKeysInText(bytes, size, selections.data(),
                                             int32_t(selections.size() * 4), from, to, count,
                                             out.data(), context, callback);
             },
             false},
            {"SortSelectionsInText",
             [&](std::vector<int32_t>& out, intptr_t context, RmYieldCallback callback) {
                 out = selections;
                 return utf8_SortSelectionsInText(bytes, size, out.data(), int32_t(out.size() * 4),
                                                  from, to, count, context, callback);
             },
             true},
            {"SortKeySelectionsInText",
             [&](std::vector<int32_t>& out, intptr_t context, RmYieldCallback callback) {
                 out = keySelections;
                 return utf8_SortKeySelectionsInText(bytes, size, out.data(),
                                                     int32_t(out.size() * 4), from, to, count,
                                                     context, callback);
             },
             true},
        };
        for (const auto& e : exports) {
            SCOPED_TRACE(std::string(c.name) + ", " + e.name);
            std::vector<int32_t> quiet, called;
            ASSERT_EQ(e.run(quiet, 0, nullptr), 1);
            const YieldEvery every(10);
            SortProbe whole;
            ASSERT_EQ(e.run(called, reinterpret_cast<intptr_t>(&whole), SortProbe::callback), 1);
            EXPECT_EQ(called, quiet);
            EXPECT_GE(whole.calls, c.records / 1000) << "a call every 1,000 records at least";
            EXPECT_FALSE(whole.fromAnotherThread);
            EXPECT_GE(whole.lowest, 0);
            EXPECT_LE(whole.highest, size);
            // How many calls come from the calling thread depends on how the threads share the
            // work: a call a record of one pass always does.
            for (const int stopAt : {1, c.records / 2000, c.records / 1000}) {
                SCOPED_TRACE(stopAt);
                SortProbe probe;
                probe.stopAtCall = stopAt;
                std::vector<int32_t> stopped;
                EXPECT_EQ(e.run(stopped, reinterpret_cast<intptr_t>(&probe), SortProbe::callback),
                          0);
                EXPECT_EQ(probe.calls, stopAt);
                if (e.sortsInPlace) {
                    std::sort(stopped.begin(), stopped.end());
                    std::sort(called.begin(), called.end());
                    EXPECT_EQ(stopped, called) << "every record once";
                }
            }
        }
    }
}
