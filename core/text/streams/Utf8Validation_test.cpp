/*
 * Exercises isWellFormedUtf8 in two ways. The first test sets short sequences of known validity
 * between runs of ASCII letters, so that a sequence meets different block offsets and endings. The
 * second joins pieces at random and takes Qt's validator as the reference for the whole text.
 */
#include "core/text/streams/Utf8Validation.h"

#include <QByteArrayView>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

bool valid(const std::string& bytes) {
    return isWellFormedUtf8(bytes.data(), bytes.size());
}

} // namespace

// Every kind of ill-formed sequence, at every place of a 32-byte block and across blocks.
TEST(Utf8Validation, FindsEveryIllFormedSequenceAnywhere) {
    struct Case {
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        {"", true},
        {"a", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xED\x9F\xBF", true},      // U+D7FF
        {"\xEE\x80\x80", true},      // U+E000
        {"\x80", false},             // a lone continuation
        {"\xC3", false},             // cut
        {"\xE2\x82", false},         // cut
        {"\xF0\x9F\x98", false},     // cut
        {"\xC3\xA9\xA9", false},     // one continuation too many
        {"\xC0\x80", false},         // overlong
        {"\xC1\xBF", false},         // overlong
        {"\xE0\x9F\xBF", false},     // overlong
        {"\xF0\x8F\xBF\xBF", false}, // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xED\xBF\xBF", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xFE", false},
        {"\xE2\x82"
         "a",
         false},
        {"\xC3\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        // At 31 a two-byte sequence has its lead as the last byte of one 32-byte block and its
        // continuation as the first of the next; 61 and 63 do the same around byte 64.
        for (size_t before : {0, 1, 29, 30, 31, 32, 61, 63, 100}) {
            // With 0 a cut sequence is the last thing in the text; otherwise a letter stands where
            // its continuation should be.
            for (size_t after : {0, 1, 2, 40}) {
                const std::string bytes =
                    std::string(before, 'x') + c.bytes + std::string(after, 'y');
                EXPECT_EQ(valid(bytes), c.wellFormed) << before << " " << after << " " << c.bytes;
            }
        }
    }
}

// Random texts of likely and unlikely bytes agree with Qt's validation.
TEST(Utf8Validation, AgreesWithQtOnRandomText) {
    // The first six pieces must stay the well-formed ones: the draw below picks them by index.
    const std::string pieces[] = {"a",
                                  " ",
                                  "\n",
                                  "é",
                                  "€",
                                  "😀",
                                  "\x80",
                                  "\xC3",
                                  "\xE2\x82",
                                  "\xF0\x9F",
                                  "\xED\xA0\x80",
                                  "\xC0\xAF",
                                  "\xF4\x90\x80\x80"};
    // The fixed seed makes a failing round come back on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const int length = int(random() % 80);
        for (int i = 0; i < length; ++i) {
            // An ill-formed piece comes up in about 3% times 7/13, or 1.6%, of draws, so many
            // texts stay valid and both answers are tested.
            const size_t piece = random() % 100 < 97 ? random() % 6 : random() % std::size(pieces);
            bytes += pieces[piece];
        }
        ASSERT_EQ(valid(bytes), QByteArrayView(bytes).isValidUtf8()) << round;
    }
}
