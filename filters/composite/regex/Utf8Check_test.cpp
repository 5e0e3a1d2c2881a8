#include "Utf8Check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(Utf8Check, FindsTheFirstByteThatStartsNoValidSequence) {
    const struct {
        std::string text;
        int32_t invalid;
    } cases[] = {
        {"", -1},
        {"plain ASCII text longer than eight bytes", -1},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", -1},
        {"abcdefgh\x80", 8},         // a lone continuation byte after a fast-path word
        {"ab\xC3", 2},               // cut short at the end
        {"ab\xC3z", 2},              // second byte not a continuation
        {"\xC0\xAF", 0},             // overlong
        {"\xE0\x80\xAF", 0},         // overlong
        {"\xF0\x80\x80\xAF", 0},     // overlong
        {"x\xED\xA0\x80", 1},        // surrogate
        {"\xF4\x90\x80\x80", 0},     // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0}, // five-byte form
        {"\xE2\x82\xAC\xE2\x82", 3}, // the last character cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(regex::firstInvalidUtf8(c.text.data(), int32_t(c.text.size())), c.invalid);
    }
}

TEST(Utf8Check, RememberedStateAnswersAsTheFullCheck) {
    // Each text gets generations of its own, as a text buffer's writes give them.
    uint64_t generation = 0xF000'0000'0000'0000u;
    const std::string texts[] = {
        "a\xC3\xA9z\xE2\x82\xAC\xF0\x9F\x98\x80!",
        "ab\xC3\xA9\x80 cd",
        "\xE2\x82",
    };
    for (const std::string& text : texts) {
        const int32_t size = int32_t(text.size());
        // Ranges that grow, shrink, end inside characters and grow again, all on one state.
        const int32_t finishes[] = {0, 2, 1, 3, size, 4, 5, size, 6, size - 1};
        ++generation;
        for (const int32_t wanted : finishes) {
            const int32_t finish = std::clamp(wanted, 0, size);
            SCOPED_TRACE(text + " to " + std::to_string(finish));
            EXPECT_EQ(regex::firstInvalidUtf8(text, finish, generation),
                      regex::firstInvalidUtf8(text.data(), finish));
        }
    }
}
