// The packed records that the string library reads: pattern parts, compiled text patterns and
// word-table entries.
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cStringPair.h"
#include "filters/model/cTextPattern.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// Copies a record's raw array into a vector so that a test can compare it whole; the array must
// hold at least count values.
std::vector<int32_t> values(const int32_t* first, int32_t count) {
    return std::vector<int32_t>(first, first + count);
}

} // namespace

// The characters come out sorted by value with repeats kept: "cab" gives 97, 98, 99 and "aa" gives
// 97 twice. A two-byte character packs with its first byte lowest, so C3 A9 becomes 0xA9C3 and
// sorts after z, which is 122.
TEST(NativePacking, PatternPartRecords) {
    struct Case {
        std::string table;
        int32_t min, max;
        bool match;
        std::vector<int32_t> characters;
    } cases[] = {
        {"cab", 1, 3, true, {97, 98, 99}},
        {"aa", 0, 0, false, {97, 97}},
        {"*\\", 2, 0, true, {42, 92}},
        {"\xC3\xA9z", 0, 5, true, {122, 0xA9C3}},
    };
    for (const auto& c : cases) {
        NativeBlocks blocks;
        const PatternPartRecord* record =
            MakePart(c.table, c.min, c.max, c.match)->GetAsCStructure(blocks);
        ASSERT_NE(record, nullptr) << c.table;
        EXPECT_EQ(values(record->table, record->count), c.characters);
        EXPECT_EQ(record->minimum, c.min);
        EXPECT_EQ(record->maximum, c.max);
        EXPECT_EQ(record->match, c.match ? 1 : 0);
        // One block is the record and the other its character array; the record must come first.
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[0].get(), record);
    }
}

TEST(NativePacking, APartWithoutCharactersPacksToNothing) {
    NativeBlocks blocks;
    EXPECT_EQ(cPatternPart().GetAsCStructure(blocks), nullptr);
    EXPECT_TRUE(blocks.empty());
}

TEST(NativePacking, CompiledPatternIsAnArrayOfRecordAddresses) {
    cTextPattern pattern;
    NativeBlocks blocks;
    int32_t count = -1;
    // A pattern without parts answers null and leaves both the count and the list untouched, which
    // the starting value of -1 makes visible.
    EXPECT_EQ(pattern.GetAsCStructure(count, blocks), nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(blocks.empty());

    pattern.SetPattern(cTextPattern::Parts{MakePart("a", 1, 0, true), MakePart("b", 0, 2, false),
                                           MakePart("c", 1, 1, true)});
    const RmPattern compiled = pattern.GetAsCStructure(count, blocks);
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(count, 3);
    // Three parts take two blocks each and the array of addresses takes one, so 2 * 3 + 1 = 7. The
    // records therefore sit at 0, 2 and 4.
    ASSERT_EQ(blocks.size(), 7u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(compiled[i], blocks[size_t(2 * i)].get());
        EXPECT_EQ(compiled[i]->table[0], 'a' + i);
    }

    // A snapshot: changing the pattern afterwards changes nothing compiled.
    pattern.GetPattern()[0]->SetTable("z");
    EXPECT_EQ(compiled[0]->table[0], 'a');
}

TEST(NativePacking, APatternWithAnEmptyPartIsRefused) {
    cTextPattern pattern;
    pattern.SetPattern(cTextPattern::Parts{MakePart("a", 1, 0, true), MakePart("", 1, 0, true)});
    NativeBlocks blocks;
    int32_t count = -1;
    // One empty part refuses the whole pattern though the part before it is good, and the count
    // stays -1.
    EXPECT_THROW(pattern.GetAsCStructure(count, blocks), RuntimeException);
    EXPECT_EQ(count, -1);
}

// Unlike a part's table, the text to find keeps its order, so "ba" packs as 98, 97. The blocks are
// the entry, its characters and the replacement; an empty replacement makes none, which leaves 2.
TEST(NativePacking, WordTableEntries) {
    struct Case {
        std::string find, replace;
        std::vector<int32_t> characters;
        size_t blocks;
    } cases[] = {
        {"ab", "xyz", {97, 98}, 3},
        {"ba", "q", {98, 97}, 3},
        {"\xC3\xA9", "e", {43459}, 3},
        {"w", "", {119}, 2},
    };
    for (const auto& c : cases) {
        cStringPair pair;
        pair.Setup(c.find, c.replace);
        NativeBlocks blocks;
        const LookupEntry* entry = pair.GetAsCLookupEntry(blocks);
        ASSERT_NE(entry, nullptr) << c.find;
        EXPECT_EQ(values(entry->find, entry->count), c.characters);
        EXPECT_EQ(entry->length, int32_t(c.replace.size()));
        // For "w" the pointer is null and the length 0, so no byte is read through it.
        EXPECT_EQ(
            std::string(reinterpret_cast<const char*>(entry->replacement), size_t(entry->length)),
            c.replace);
        EXPECT_EQ(entry->replacement == nullptr, c.replace.empty());
        EXPECT_EQ(blocks.size(), c.blocks);
        EXPECT_EQ(blocks[0].get(), entry);
    }
    NativeBlocks blocks;
    EXPECT_EQ(cStringPair().GetAsCLookupEntry(blocks), nullptr);
    EXPECT_TRUE(blocks.empty());
}
