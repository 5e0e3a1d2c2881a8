#include "Utf8Check.h"

#include <gtest/gtest.h>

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
