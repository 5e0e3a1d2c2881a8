#include "filters/composite/regex/Utf8Check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The first byte that starts no well-formed sequence, decoding one code point at a time.
int32_t referenceFirstInvalid(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t p = 0; p < size;) {
        const unsigned lead = bytes[p];
        const size_t length = lead < 0x80   ? 1
                              : lead < 0xC0 ? 0
                              : lead < 0xE0 ? 2
                              : lead < 0xF0 ? 3
                              : lead < 0xF8 ? 4
                                            : 0;
        if (length == 0 || size - p < length)
            return int32_t(p);
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool continued = true;
        for (size_t i = 1; i < length; ++i) {
            continued = continued && (bytes[p + i] & 0xC0) == 0x80;
            code = code << 6 | (bytes[p + i] & 0x3F);
        }
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!continued || code < least[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return int32_t(p);
        p += length;
    }
    return -1;
}

} // namespace

TEST(Utf8Check, LongTextsAnswerAsADecoderDoes) {
    // Texts longer than the fast check's windows, with characters of every length across their
    // edges and now and then a bad byte put in.
    const std::string pieces[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " "};
    const char bad[] = {'\x80', '\xC3', '\xED', '\xF5', '\xC0', '\xE0'};
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const size_t size = 100'000 + random() % 200'000;
        while (text.size() < size)
            text += pieces[random() % std::size(pieces)];
        for (int errors = int(random() % 3); errors > 0; --errors)
            text[random() % text.size()] = bad[random() % std::size(bad)];
        SCOPED_TRACE(round);
        EXPECT_EQ(regex::firstInvalidUtf8(text.data(), int32_t(text.size())),
                  referenceFirstInvalid(text));
    }
}

TEST(Utf8Check, TextsCheckedInSharesAnswerAsADecoderDoes) {
    // Large enough for two shares of 8 MiB; the characters of every length keep falling across
    // the cut in the middle, where each case also puts its bad bytes.
    std::string valid;
    while (valid.size() < (size_t(17) << 20))
        valid += "\xF0\x9F\x98\x80"
                 "a\xC3\xA9\xE2\x82\xAC";
    const size_t middle = valid.size() / 2;
    const struct {
        const char* name;
        std::vector<std::pair<size_t, std::string>> bad;
    } cases[] = {
        {"valid", {}},
        {"second share", {{middle + middle / 2, "\xC3"}}},
        {"both shares", {{middle / 2, "\xED"}, {middle + middle / 2, "\x80"}}},
        {"continuations across the cut", {{middle - 2, "\x80\x80\x80\x80"}}},
        {"cut short at the end", {{valid.size() - 2, "\xE2\x82"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = valid;
        for (const auto& [at, bytes] : c.bad)
            text.replace(at, bytes.size(), bytes);
        EXPECT_EQ(regex::firstInvalidUtf8(text.data(), int32_t(text.size())),
                  referenceFirstInvalid(text));
    }
}
