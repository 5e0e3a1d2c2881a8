/*
 * Checks that splitting keeps malformed bytes as single pieces, and that encoding and decoding
 * undo each other.
 */
#include "common/Utf8Text.h"

#include <gtest/gtest.h>

TEST(Utf8Text, SplitKeepsEveryByte) {
    struct Case {
        std::string text;
        std::vector<std::string> characters;
    } cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {"A", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        {"\xC3", {"\xC3"}},                         // truncated sequence
        {"\xC0\xAF", {"\xC0", "\xAF"}},             // overlong form
        {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}}, // surrogate
        {"\xFFx", {"\xFF", "x"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> split;
        // The views are copied into strings so that the result compares directly with the expected
        // vector.
        for (auto character : Utf8Text::Split(c.text))
            split.emplace_back(character);
        EXPECT_EQ(split, c.characters) << c.text;
    }
}

TEST(Utf8Text, AppendEncodesWhatDecodeReads) {
    // The codes cover encoded lengths of one to four bytes, with zero and the highest code point
    // as the limits.
    for (char32_t code : {U'\0', U'A', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
        std::string text;
        Utf8Text::Append(text, code);
        char32_t back = 0;
        EXPECT_EQ(Utf8Text::Decode(text, back), text.size());
        EXPECT_EQ(back, code);
    }
}
