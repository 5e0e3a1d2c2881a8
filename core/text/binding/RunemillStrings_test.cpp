/*
 * Checks the two steps that prepare a string for the library, decoding wildcards and escapes into
 * a mask and packing each UTF-8 character into one 32-bit value, and then cExtString, which runs
 * both in its constructor. The function tests reuse their output arguments between calls, so they
 * also show that old contents are replaced.
 */
#include "core/text/binding/RunemillStrings.h"
#include "core/text/binding/cExtString.h"

#include <gtest/gtest.h>

namespace {

// "1" literal, "0" wildcard, one per character; "" for no mask.
std::string maskText(const std::vector<bool>& mask) {
    std::string text;
    for (bool literal : mask)
        text += literal ? '1' : '0';
    return text;
}

} // namespace

TEST(DecodeStringMask, WildcardsAndEscapes) {
    struct Case {
        const char* text;
        const char* decoded;
        const char* mask;
    } cases[] = {
        {"a*c", "a*c", "101"},
        {"a\\*c", "a*c", "111"},
        {"\\\\", "\\", "1"},
        {"ab\\", "ab\\", "111"},
        {"\\a", "a", "1"},
        {"*", "*", ""},
        {"**", "**", "00"},
        {"", "", ""},
        {"\xC3\xA9*\\\xC3\xA9", "\xC3\xA9*\xC3\xA9", "101"},
        {"\\\xE2\x82\xAC*", "\xE2\x82\xAC*", "10"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::vector<bool> mask;
        // Decodes text in place and fills one mask entry per character, not per byte: the five
        // bytes of "é*é" give three entries, 101. A lone "*" comes back without a mask, while "**"
        // gets 00.
        Runemill::DecodeStringMask(text, mask);
        EXPECT_EQ(text, c.decoded) << c.text;
        EXPECT_EQ(maskText(mask), c.mask) << c.text;
    }
}

TEST(StringToLongArray, PacksCharactersFirstByteLowest) {
    std::vector<int32_t> block;
    int32_t count = -1;
    // The literal is split because a hex escape takes every hex digit that follows, so "\xA9cd"
    // would be read as one escape.
    ASSERT_TRUE(Runemill::StringToLongArray("ab\xC3\xA9"
                                            "cd",
                                            block, count, false));
    EXPECT_EQ(count, 5);
    // The bytes C3 A9 pack as 0xC3 + (0xA9 << 8) = 0xA9C3.
    EXPECT_EQ(block, (std::vector<int32_t>{0x61, 0x62, 0xA9C3, 0x63, 0x64}));

    // Sorted as signed values: a 4-byte character packs negative and comes first.
    ASSERT_TRUE(Runemill::StringToLongArray(". ,\xF0\x9F\x98\x80", block, count, true));
    EXPECT_EQ(block, (std::vector<int32_t>{int32_t(0x80989FF0), 0x20, 0x2C, 0x2E}));

    // An empty string returns false and still clears the four values left by the call before.
    EXPECT_FALSE(Runemill::StringToLongArray("", block, count, false));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(count, 0);
}

TEST(cExtString, PreparesEachRole) {
    const cExtString find("a*\xC3\xA9", true, false);
    EXPECT_EQ(find.GetText(), "a*\xC3\xA9");
    // Size counts bytes and count counts characters: "é" adds 2 to the first and 1 to the second.
    EXPECT_EQ(find.GetTextSize(), 4);
    EXPECT_EQ(find.GetTextCount(), 3);
    ASSERT_NE(find.GetMaskAddr(), nullptr);
    EXPECT_EQ(find.GetMaskAddr()[1], 0);
    EXPECT_EQ(find.GetArrayAddr()[2], 0xA9C3);

    const cExtString breaks(". ,", false, true);
    EXPECT_EQ(breaks.GetMaskAddr(), nullptr);
    EXPECT_EQ(std::vector<int32_t>(breaks.GetArrayAddr(), breaks.GetArrayAddr() + 3),
              (std::vector<int32_t>{0x20, 0x2C, 0x2E}));

    // Without decoding, escapes and asterisks are plain characters.
    const cExtString plain("a\\*", false, false);
    EXPECT_EQ(plain.GetText(), "a\\*");
    EXPECT_EQ(plain.GetMaskAddr(), nullptr);

    const cExtString empty("", true, true);
    EXPECT_EQ(empty.GetTextSize(), 0);
    EXPECT_EQ(empty.GetTextCount(), 0);
    EXPECT_EQ(empty.GetMaskAddr(), nullptr);
    EXPECT_EQ(empty.GetArrayAddr(), nullptr);
}
