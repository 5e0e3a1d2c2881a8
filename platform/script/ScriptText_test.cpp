// The script's text operations on raw bytes: where a search that ignores case matches (in bytes
// of the text), how texts order, and that the case functions keep bytes that are not UTF-8.
#include "platform/script/ScriptText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScriptText, FindsIgnoringCaseAtTheBytesOfTheText) {
    constexpr size_t kNone = std::string_view::npos;
    struct Case {
        const char* text;
        const char* needle;
        size_t from;
        size_t at;
        size_t length;
    } cases[] = {
        {"a\u00DFb", "SSB", 0, 1, 3},    // the sharp s matches "ss"
        {"STRASSE", "\u00DF", 0, 4, 2},  // and "ss" matches it
        {"x\uFB01ney", "FINE", 0, 1, 5}, // the ligature fi
        {"a\u00DFb", "s", 0, kNone, 0},  // no match inside a character's folding
        {"\u00DF\u00DF", "ss", 1, 2, 2}, // from a byte inside a character
        {"\u039F\u0394\u039F\u03A3", "\u03BF\u03C2", 0, 4, 4}, // final sigma
        {"xa\x80s", "A\x80S", 0, 1, 3},                        // a stray byte matches itself
        {"a\xC3s", "\xC3S", 0, 1, 2},                          // so does a cut-off lead
        {"\xFF", "\xFE", 0, kNone, 0},
        {"\xC1\x81", "a", 0, kNone, 0},  // an overlong "A" is no letter
        {"\xED\xA0\x80x", "X", 0, 3, 1}, // nor is a surrogate's encoding
        {"abc", "", 2, 2, 0},
    };
    for (const auto& c : cases) {
        const ScriptText::Match match = ScriptText::FindIgnoringCase(c.text, c.needle, c.from);
        EXPECT_EQ(match.At, c.at) << c.text << " / " << c.needle;
        EXPECT_EQ(match.Found() ? match.Length : 0, c.length) << c.text << " / " << c.needle;
    }
}

// ASCII is told four words at a time: one byte beyond ASCII at every place of texts of every
// length around a word and four words.
TEST(ScriptText, TellsAsciiWhereverTheFirstOtherByteIs) {
    for (size_t length = 0; length <= 70; ++length) {
        const std::string plain(length, 'a');
        EXPECT_TRUE(ScriptText::IsAscii(plain)) << length;
        for (size_t at = 0; at < length; ++at) {
            std::string text = plain;
            text[at] = char(at % 2 ? 0x80 : 0xFF);
            EXPECT_FALSE(ScriptText::IsAscii(text)) << length << " at " << at;
        }
    }
}

// Counts and skips take eight bytes at a time: texts of every length around a word, with
// characters and stray continuation bytes across the words' edges.
TEST(ScriptText, CountsAndSkipsCharactersAcrossWords) {
    const std::string nine = "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9";
    const std::string stray = "a" + std::string(9, '\x80') + "b";
    const std::string mixed = "a\u00E9\u20AC\U0001F600b";
    struct Case {
        std::string text;
        size_t from;
        int64_t count;
        size_t forward, backward;
    } cases[] = {
        {nine, 0, 8, 16, 0},
        {nine, 18, 8, 18, 2},
        {nine, 17, 1, 18, 16},
        {nine, 0, 9, 18, 0},
        {stray, 0, 1, 10, 0},
        {stray, 11, 1, 11, 10},
        {stray, 10, 1, 11, 0},
        {mixed + mixed, 0, 6, 12, 0},
        {mixed + mixed, 22, 5, 22, 11},
        {"0123456789", 0, 10, 10, 0},
        {"", 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptText::SkipForward(c.text, c.from, c.count), c.forward) << c.text;
        EXPECT_EQ(ScriptText::SkipBackward(c.text, c.from, c.count), c.backward) << c.text;
    }
    EXPECT_EQ(ScriptText::CharCount(nine), 9);
    EXPECT_EQ(ScriptText::CharCount(stray), 2);
    EXPECT_EQ(ScriptText::CharCount(mixed + mixed + mixed), 15);
}

TEST(ScriptText, OrdersByFullCaseFolding) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"stra\u00DFe", "STRASSE", 0}, {"\u01C5", "\u01C6", 0}, // title case and small letter dz
        {"\u00DF", "st", -1},                                   // "ss" before "st"
        {"\uFB01", "FI", 0},           {"a\x80", "A\x80", 0},
        {"\xFF", "\xFE", 1},       // bytes that are no characters order by their value
        {"\xFF", "\U0010FFFF", 1}, // after every character
        {"ab", "AB\u00E9", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptText::CompareIgnoringCase(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(ScriptText::CompareIgnoringCase(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}

TEST(ScriptText, CaseFunctionsKeepBytesThatAreNoCharacters) {
    EXPECT_EQ(ScriptText::Uppercase("a\x80\u00DF\xC3"), "A\x80SS\xC3");
    EXPECT_EQ(ScriptText::Lowercase("\xFF\u0391\u03A3"), "\xFF\u03B1\u03C2");
    EXPECT_EQ(ScriptText::Titlecase("\x80zeta D\u00C9F"), "\x80Zeta D\u00E9f");
}

} // namespace
