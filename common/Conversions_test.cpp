/*
 * Checks the conversions mostly through tables of inputs and expected texts, with rows on both
 * sides of each limit: the 32-bit range, 17 fraction digits, four folders, the edges of a
 * rectangle. A failing row prints its input or its expected text. The current time cannot be
 * foretold, so only the form of its text is checked.
 */
#include "common/Conversions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <clocale>
#include <limits>

TEST(Conversions, ToStrOfIntegers) {
    const std::pair<int32_t, const char*> cases[] = {
        {-42, "-42"},
        {1234567, "1234567"},
        {0, "0"},
        {2147483647, "2147483647"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Universals::ToStr(value), text) << value;
}

TEST(Conversions, ToStrOfDoublesIgnoresTheLocale) {
    // A locale with a decimal comma, where one is installed, must not change the text.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Where this locale is not installed the call changes nothing, and the table is checked under
    // the earlier one. The earlier name was copied into a string because a later setlocale may
    // overwrite the text it returned.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The small values show the rounding: 1.25e-18 vanishes at 17 digits, while 7.6e-17 rounds up
    // to 8 in the last place. In the last row the literal lies above 2^53, where doubles are 2
    // apart, so it is already stored as 12345678901234568.
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"},
        {3.0, "3"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.25, "1234567.25"},
        {0.1, "0.1"},
        {1e-20, "0"},
        {-1e-20, "0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1.25e-18, "0"},
        {7.6e-17, "0.00000000000000008"},
        {12345678901234567.0, "12345678901234568"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Universals::ToStr(value), text) << value;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(Conversions, ToUTFCodeString) {
    // The bytes C3 A9 are one character, U+00E9, hence the single code 233.
    EXPECT_EQ(Universals::ToUTFCodeString("A\xC3\xA9"), "65 233 ");
    EXPECT_EQ(Universals::ToUTFCodeString(""), "");
    // Four bytes make U+1F600, which is 128512; the byte FF begins no character and counts as
    // itself, 255.
    EXPECT_EQ(Universals::ToUTFCodeString("\xF0\x9F\x98\x80\xFF"), "128512 255 ");
}

TEST(Conversions, PointInRectLeavesRightAndBottomOutside) {
    // The rectangle has top 20, left 10, bottom 200 and right 100, so x from 10 to 99 and y from
    // 20 to 199 are inside. Each outside row breaks just one of the four edges.
    struct Case {
        int32_t x, y;
        bool inside;
    } cases[] = {{10, 20, true},   {99, 199, true}, {100, 50, false},
                 {50, 200, false}, {9, 50, false},  {50, 19, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Universals::PointInRect(c.x, c.y, 20, 10, 200, 100), c.inside)
            << c.x << "," << c.y;
}

TEST(Conversions, CurrentFileSafeDateTimeHasNoColons) {
    const std::string text = Universals::CurrentFileSafeDateTime();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}$")
                    .match(QString::fromStdString(text))
                    .hasMatch())
        << text;
}

TEST(Conversions, GetShortLocationShortensMoreThanFourFolders) {
    // The part after the last "/" is not a folder, so "/a/b/c/d/f.txt" has four and is not
    // shortened. A path ending in "/" counts its last name as a folder and gives the same text as
    // one with a file there.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c/d/e/f.txt", "/a/b/.../e/"},
        {"/home/user/Documents/Work/2024/Letters/note.txt", "/home/user/.../Letters/"},
        {"/a/b/c/d/f.txt", "/a/b/c/d/"},
        {"/a/f.txt", "/a/"},
        {"/f.txt", "/"},
        {"a/b/c/d/e/f", "a/b/.../e/"},
        {"a/b/f", "a/b/"},
        {"file.txt", "file.txt"},
        {"/a/b/c/d/e/", "/a/b/.../e/"},
    };
    for (const auto& [path, shortened] : cases)
        EXPECT_EQ(Universals::GetShortLocation(path), shortened) << path;
}

TEST(Conversions, VersionString) {
    // A Fix of 0 is left out, but a NonRelease of 0 is shown with the stage, as in "3.1f0".
    struct Case {
        Universals::AppVersion version;
        bool withStage;
        const char* text;
    } cases[] = {
        {{3, 1, 0, 'f', 0}, false, "3.1"},      {{3, 1, 2, 'f', 0}, false, "3.1.2"},
        {{3, 1, 0, 'b', 4}, true, "3.1b4"},     {{3, 1, 0, 'f', 0}, true, "3.1f0"},
        {{3, 1, 5, 'd', 12}, true, "3.1.5d12"}, {{3, 1, 0, 'x', 7}, true, "3.17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Universals::VersionString(c.version, c.withStage), c.text) << c.text;
}

TEST(Conversions, ReadWholeNumberTakesSignedDecimalIntegersOnly) {
    // 2147483648 is refused although the same digits pass with a minus. The row of twenty nines
    // would not fit in 64 bits and must be refused while its digits are still being read. "1 2"
    // shows that blanks are skipped only at the ends.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"0", 0},
        {" -3 ", -3},
        {"+12", 12},
        {"\t7\t", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Universals::ReadWholeNumber(text), value) << text;
}
